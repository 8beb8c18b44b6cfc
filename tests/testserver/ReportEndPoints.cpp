// The reports the client queues (game, booster, settings, reward and event events) and the two event
// queries: each report is checked for its keys and ranges, applied once (a replay gets
// "already_processed" before it reaches here), with the same balance changes as the client, and kept on
// the account in the order applied. A report whose change would carry a balance past the largest amount
// is refused with "invalid_value" and changes nothing.
#include <algorithm>
#include <cmath>

#include "ServerClock.h"
#include "ServerWorld.h"

namespace gridlark::testserver {

namespace {

constexpr int64_t kBoosterHintPrice = 100;
constexpr int64_t kBoosterBombPrice = 300;
constexpr int64_t kMagicNotePrice = 300;
constexpr int64_t kSecondChancePrice = 100;
constexpr int64_t kFreeCoins = 50;
constexpr int64_t kChapterGameCoins = 5;  // a chapter pays this per game besides its average experience

using Balance = int64_t Account::*;
struct Change {
    Balance balance;
    int64_t delta;
};

// The changes of one request, all applied or, when one would pass the largest amount, none. A balance
// never goes below 0, as the game's own never does.
EndPointOutcome Apply(Account& io_account, std::initializer_list<Change> p_changes) {
    for (const Change& change : p_changes) {
        if (io_account.*change.balance + change.delta > kMaxBalance) return {Json::object(), "invalid_value"};
    }
    for (const Change& change : p_changes)
        io_account.*change.balance = std::max<int64_t>(0, io_account.*change.balance + change.delta);
    return {};
}

int64_t WholeField(const Json& p_request, const char* p_key) {
    return WholeOf(p_request.value(p_key, Json())).value_or(0);
}

EndPointOutcome Record(EndPointContext& p_context) {
    p_context.account->reports.push_back(p_context.request);
    return {};
}

// The outcome of a change, and the report recorded when it was applied.
EndPointOutcome Recorded(EndPointContext& p_context, EndPointOutcome p_outcome) {
    if (p_outcome.error.empty()) Record(p_context);
    return p_outcome;
}

EndPointOutcome LevelStart(EndPointContext& p_context) {
    Account& account = *p_context.account;
    if (std::optional<size_t> entry = StatisticsEntry(p_context.request))
        account.gamesStarted[*entry] = std::min(kMaxBalance, account.gamesStarted[*entry] + 1);
    EndPointOutcome outcome = Record(p_context);
    outcome.payload["ask_level_feedback"] = 0;
    return outcome;
}

// The chapter's coins as the game counts them: per game a fixed amount, plus the games' average
// experience (each game's whole experience, the average rounded down).
int64_t ChapterCoins(int64_t p_games, int64_t p_experience) {
    if (p_games == 0) return 0;
    const auto games = static_cast<float>(p_games);
    const double coins = std::floor(double{games * static_cast<float>(kChapterGameCoins)} +
                                    double{static_cast<float>(p_experience) / games});
    return static_cast<int64_t>(std::clamp<double>(coins, 0, static_cast<double>(kMaxBalance)));
}

// A win adds its experience; it counts towards the chapter (a daily challenge replayed, sent with no
// experience, does not); a claimed chapter pays its coins and a new chapter begins. A roadmap game's
// completion answers with the player's progress in the event.
EndPointOutcome LevelComplete(EndPointContext& p_context) {
    const Json& request = p_context.request;
    Account& account = *p_context.account;
    const int64_t experience = WholeField(request, "experience");
    const bool replay = request.value("type", "") == "daily_challenges" && experience == 0;
    const int64_t games = std::min(kMaxBalance, account.chapterGames + (replay ? 0 : 1));
    const int64_t chapterExperience = std::min(kMaxBalance, account.chapterExperience + experience);
    const bool claimed = WholeField(request, "reward_claimed") == 1;
    const int64_t coins = claimed ? ChapterCoins(games, chapterExperience) : 0;
    EndPointOutcome outcome = Apply(account, {{&Account::experience, experience}, {&Account::coins, coins}});
    if (!outcome.error.empty()) return outcome;
    account.chapterGames = claimed ? 0 : games;
    account.chapterExperience = claimed ? 0 : chapterExperience;
    if (std::optional<size_t> entry = StatisticsEntry(request); entry && !replay)
        account.gamesWon[*entry] = std::min(kMaxBalance, account.gamesWon[*entry] + 1);
    Record(p_context);
    if (!request.contains("event_week")) return outcome;
    outcome.payload["roadmap_event"] =
        RoadmapStanding(p_context.world, account, request.value("event_week", ""));
    return outcome;
}

// A booster comes from the stock, or was bought with coins when the stock was empty.
EndPointOutcome BoosterUse(EndPointContext& p_context) {
    const std::string type = p_context.request.value("type", "");
    const bool bought = p_context.request.value("currency", "") == "coins";
    Balance stock = nullptr;
    int64_t price = 0;
    if (type == "hint") {
        stock = &Account::hints;
        price = kBoosterHintPrice;
    } else if (type == "bomb") {
        stock = &Account::bombs;
        price = kBoosterBombPrice;
    } else if (type == "magic_note") {
        stock = &Account::magicNotes;
        price = kMagicNotePrice;
    } else {
        return {Json::object(), "invalid_value"};
    }
    Account& account = *p_context.account;
    return Recorded(p_context,
                    bought ? Apply(account, {{&Account::coins, -price}}) : Apply(account, {{stock, -1}}));
}

// A changed name, avatar, language or switch is kept on the account; name and avatar are echoed, the
// ids as numbers.
EndPointOutcome UpdateSettings(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    const Json& request = p_context.request;
    Account& account = *p_context.account;
    for (auto it = std::next(request.begin()); it != request.end(); ++it) {
        if (!account.settings.contains(it.key()) || it.key() == "username" || it.key() == "language" ||
            it.key().starts_with("avatar"))
            continue;
        account.settings[it.key()] = WholeOf(it.value()).value_or(0);
    }
    if (request.contains("language")) {
        account.language = request["language"].get<std::string>();
        account.settings["language"] = account.language;
    }
    if (request.contains("username")) {
        account.username = request["username"].get<std::string>();
        account.settings["username"] = account.username;
        outcome.payload["username"] = account.username;
    }
    if (request.contains("avatar")) {
        account.avatar = IntegerOf(request["avatar"]);
        if (request.contains("avatar_background"))
            account.avatarBackground = IntegerOf(request["avatar_background"]);
        account.settings["avatar"] = account.avatar;
        account.settings["avatar_background"] = account.avatarBackground;
        outcome.payload["avatar"] = account.avatar;
        outcome.payload["avatar_background"] = account.avatarBackground;
    }
    return outcome;
}

// A second chance (or a continued win streak) bought with coins costs 100 of them; the reply carries
// the balance after it.
EndPointOutcome SecondChance(EndPointContext& p_context) {
    Account& account = *p_context.account;
    const bool coins = p_context.request["currency"] == "coins";
    EndPointOutcome outcome =
        Recorded(p_context, Apply(account, {{&Account::coins, coins ? -kSecondChancePrice : 0}}));
    if (outcome.error.empty()) outcome.payload["coins"] = account.coins;
    return outcome;
}

// The balance a reward's item text names, of the items the game credits: coins, hints and bombs.
Balance CreditedBalance(const std::string& p_item) {
    if (p_item == "coins") return &Account::coins;
    if (p_item == "booster_hint") return &Account::hints;
    if (p_item == "booster_bomb") return &Account::bombs;
    return nullptr;
}

bool IsRewardItem(const std::string& p_item) {
    return CreditedBalance(p_item) != nullptr || p_item == "booster_magic_note";
}

// The request's "amount" times p_times goes to the balance its "item" names; an item the game only
// reports (magic notes) changes nothing; an unknown item is refused.
EndPointOutcome Credit(EndPointContext& p_context, int64_t p_times) {
    const std::string item = p_context.request.value("item", "");
    if (!IsRewardItem(item)) return {Json::object(), "invalid_value"};
    const Balance balance = CreditedBalance(item);
    const int64_t amount = WholeField(p_context.request, "amount") * p_times;
    if (balance == nullptr) return Record(p_context);
    return Recorded(p_context, Apply(*p_context.account, {{balance, amount}}));
}

EndPointOutcome DailyGift(EndPointContext& p_context) {
    return Credit(p_context, WholeField(p_context.request, "multiplier"));
}
// A chest claimed once more gives twice its amount besides the single claim's.
EndPointOutcome RoadmapReward(EndPointContext& p_context) { return Credit(p_context, 1); }
EndPointOutcome RoadmapTripleReward(EndPointContext& p_context) { return Credit(p_context, 2); }
// The daily streak counter's coins: a completed week pays them, a recovered streak costs them.
EndPointOutcome SpecialReward(EndPointContext& p_context) { return Credit(p_context, 1); }
EndPointOutcome SpecialConsume(EndPointContext& p_context) {
    if (p_context.request.value("item", "") != "coins") return {Json::object(), "invalid_value"};
    return Recorded(p_context,
                    Apply(*p_context.account, {{&Account::coins, -WholeField(p_context.request, "amount")}}));
}

// Boosters watched for: the pack's boosters are added; its coin value is only reported.
EndPointOutcome CollectHints(EndPointContext& p_context) {
    return Recorded(p_context,
                    Apply(*p_context.account, {{&Account::hints, WholeField(p_context.request, "amount")}}));
}
EndPointOutcome CollectBombs(EndPointContext& p_context) {
    return Recorded(p_context,
                    Apply(*p_context.account, {{&Account::bombs, WholeField(p_context.request, "amount")}}));
}

// The result screen's reward paid once more for an advertisement.
EndPointOutcome LevelRewardDouble(EndPointContext& p_context) {
    return Recorded(p_context,
                    Apply(*p_context.account, {{&Account::coins, WholeField(p_context.request, "amount")}}));
}

// The shop's free coins, as the client grants them.
EndPointOutcome FreeCoins(EndPointContext& p_context) {
    return Recorded(p_context, Apply(*p_context.account, {{&Account::coins, kFreeCoins}}));
}

// The experiment groups are kept for a recovered account.
EndPointOutcome AbTest(EndPointContext& p_context) {
    p_context.account->abTests[p_context.request.value("test", "")] = p_context.request.value("group", "");
    return Record(p_context);
}

EndPointOutcome StatisticsReset(EndPointContext& p_context) {
    if (std::optional<size_t> entry = StatisticsEntry(p_context.request)) {
        p_context.account->gamesStarted[*entry] = 0;
        p_context.account->gamesWon[*entry] = 0;
    }
    return Record(p_context);
}

KeySpec Whole(const char* p_name, int64_t p_least, int64_t p_most, E_KeyForm p_form = E_KeyForm::Text,
              bool p_optional = false) {
    return {p_name, p_form, p_optional, WholeRange{p_least, p_most}};
}
KeySpec Amount(const char* p_name, E_KeyForm p_form = E_KeyForm::Text) {
    return Whole(p_name, 0, kMaxBalance, p_form);
}
KeySpec Difficulty() { return Whole("difficulty", 1, 6); }

// The settings a request may change, one kind per request: a language, one switch ("0" or "1"), the
// push token, or the profile's looks.
std::vector<KeySpec> SettingsKeys() {
    std::vector<KeySpec> keys{{"language", E_KeyForm::Text, true}};
    for (const char* option : {"dark_mode", "sound_fx", "vibrations", "show_time", "show_scores",
                               "limit_mistakes", "hide_candidates", "highlight_cells", "highlight_numbers",
                               "autoremove_notes", "lightning_mode", "magic_note", "push_notifications"})
        keys.push_back(Whole(option, 0, 1, E_KeyForm::Text, true));
    keys.push_back({"firebase_token", E_KeyForm::Text, true});
    keys.push_back({"username", E_KeyForm::Text, true});
    keys.push_back(Whole("avatar", 0, 9999, E_KeyForm::Text, true));
    keys.push_back(Whole("avatar_background", 0, 9999, E_KeyForm::Text, true));
    return keys;
}

}  // namespace

std::optional<size_t> StatisticsEntry(const Json& p_request) {
    const int64_t difficulty = WholeField(p_request, "difficulty");
    const std::string type = p_request.value("type", "");
    if (type.starts_with("daily_challenge")) return 4;
    if (type == "normal" && difficulty >= 1 && difficulty <= 4) return static_cast<size_t>(difficulty - 1);
    return std::nullopt;
}

void AddReportEndPoints(EndPointTable& io_table) {
    using F = E_KeyForm;
    const KeySpec level = Whole("level", -1, kMaxBalance);
    io_table["level_start"] = {{{"type"}, Difficulty(), level, {"date", F::Text, true}}, false, LevelStart};
    io_table["level_complete"] = {{{"type"},
                                   Difficulty(),
                                   Amount("time"),
                                   Amount("experience"),
                                   Amount("mistakes"),
                                   {"event_week", F::Text, true},
                                   {"date", F::Text, true},
                                   Whole("day_streak", -1, kMaxBalance, F::Text, true),
                                   Whole("reward_claimed", 0, 1, F::Number, true)},
                                  false,
                                  LevelComplete};
    io_table["booster_use"] = {{{"type"}, {"currency"}}, false, BoosterUse};
    io_table["second_chance"] = {{{"currency"}}, false, SecondChance};
    io_table["level_reward_double"] = {{Amount("amount")}, false, LevelRewardDouble};
    io_table["level_feedback"] = {{level, Difficulty(), Whole("rating", 0, 10)}, false, Record};
    io_table["settings_update"] = {SettingsKeys(), false, UpdateSettings};
    io_table["collect_hints"] = {{Amount("amount", F::Number), Amount("coins")}, false, CollectHints};
    io_table["collect_bombs"] = {{Amount("amount", F::Number), Amount("coins")}, false, CollectBombs};
    io_table["statistics_reset"] = {{{"type"}, Difficulty()}, false, StatisticsReset};
    io_table["ab_test"] = {{{"test"}, {"group"}}, false, AbTest};
    io_table["user_identifier"] = {{{"idfa"}}, false, Record};
    io_table["daily_gift"] = {
        {{"item"}, Amount("amount", F::Number), Whole("multiplier", 0, 100, F::Number)}, false, DailyGift};
    io_table["special_reward"] = {{{"item"}, Amount("amount")}, false, SpecialReward};
    io_table["special_consume"] = {{{"item"}, Amount("amount")}, false, SpecialConsume};
    io_table["roadmap_reward_claim"] = {{{"item"}, Amount("amount", F::Number)}, false, RoadmapReward};
    io_table["roadmap_reward_triple"] = {{{"item"}, Amount("amount", F::Number)}, false, RoadmapTripleReward};
    io_table["roadmap_medal_claim"] = {{{"event_week"}, {"medal", F::Text, true}}, false, Record};
    io_table["win_streak_continue"] = {{{"currency"}}, false, SecondChance};
    io_table["free_coins"] = {{}, false, FreeCoins};
    io_table["ad_view"] = {{{"type"}, {"revenue"}}, false, Record};
}

}  // namespace gridlark::testserver
