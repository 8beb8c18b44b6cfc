// The reports the client queues (game, booster, settings, reward and event events) and the two event
// queries: each report is checked for its keys, applied once (a replay gets "already_processed" before
// it reaches here), with the same balance changes as the client, and kept on the account in the order
// applied. Their full replies are left to the end points that need them.
#include <algorithm>

#include "ServerWorld.h"

namespace gridlark::testserver {

namespace {

EndPointOutcome Record(EndPointContext& p_context) {
    p_context.account->reports.push_back(p_context.request);
    return {};
}

EndPointOutcome RecordLevelStart(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    outcome.payload["ask_level_feedback"] = 0;
    return outcome;
}

// A roadmap game's completion answers with the player's progress in the event: the roadmap games
// completed so far, and a rank.
EndPointOutcome RecordLevelComplete(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    if (!p_context.request.contains("event_week")) return outcome;
    const std::vector<Json>& reports = p_context.account->reports;
    const auto progress = std::count_if(reports.begin(), reports.end(), [](const Json& p_report) {
        return p_report.value("request", "") == "level_complete" && p_report.contains("event_week");
    });
    outcome.payload["roadmap_event"] = Json{{"progress", progress}, {"position", 1}};
    return outcome;
}

// A changed name and avatar are kept on the account and echoed, the ids as numbers.
EndPointOutcome UpdateSettings(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    const Json& request = p_context.request;
    Account& account = *p_context.account;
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

// A second chance bought with coins costs 100 of them; the reply carries the balance after it.
EndPointOutcome SecondChance(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    Account& account = *p_context.account;
    if (p_context.request["currency"] == "coins") account.coins -= 100;
    outcome.payload["coins"] = account.coins;
    return outcome;
}

// The balance a reward's item text names ("coins", "booster_hint", ...); null for another text.
int64_t* BalanceOf(Account& p_account, const std::string& p_item) {
    if (p_item == "coins") return &p_account.coins;
    if (p_item == "booster_hint") return &p_account.hints;
    if (p_item == "booster_bomb") return &p_account.bombs;
    if (p_item == "booster_magic_note") return &p_account.magicNotes;
    return nullptr;
}

// The request's "amount" times p_times goes to the balance its "item" names; an unknown item is refused.
EndPointOutcome Credit(EndPointContext& p_context, int64_t p_times) {
    const Json& request = p_context.request;
    int64_t* balance = BalanceOf(*p_context.account, request["item"].get<std::string>());
    if (balance == nullptr) return {Json::object(), "invalid_value"};
    *balance += IntegerOf(request["amount"]) * p_times;
    return Record(p_context);
}

// A gift's amount times its multiplier.
EndPointOutcome DailyGift(EndPointContext& p_context) {
    return Credit(p_context, IntegerOf(p_context.request["multiplier"]));
}
// A chest claimed once more gives twice its amount besides the single claim's.
EndPointOutcome RoadmapReward(EndPointContext& p_context) { return Credit(p_context, 1); }
EndPointOutcome RoadmapTripleReward(EndPointContext& p_context) { return Credit(p_context, 2); }

// The daily streak counter's coins: a completed week pays them, a recovered streak costs them (the
// balance never below 0).
EndPointOutcome SpecialReward(EndPointContext& p_context) { return Credit(p_context, 1); }
EndPointOutcome SpecialConsume(EndPointContext& p_context) {
    Account& account = *p_context.account;
    account.coins = std::max<int64_t>(0, account.coins - IntegerOf(p_context.request["amount"]));
    return Record(p_context);
}

// The running roadmap event as the player stands in it.
EndPointOutcome RoadmapEvent(EndPointContext&) {
    EndPointOutcome outcome;
    Json& reply = outcome.payload;
    reply["event_week"] = "2026.51";
    reply["event_starts"] = 0;
    reply["event_length"] = 14 * 24 * 3600;
    reply["event_ends"] = 11 * 24 * 3600;
    reply["progress"] = 0;
    reply["position"] = 1;
    reply["players"] = 1;
    return outcome;
}

// A tower of five levels with coins at each, none claimed yet; a claim answers with its position.
EndPointOutcome WinStreakEvent(EndPointContext&) {
    EndPointOutcome outcome;
    Json rewards = Json::array();
    for (int position = 1; position <= 5; ++position)
        rewards.push_back({{"position", position},
                           {"rewards", Json::array({{{"item", "coins"}, {"amount", 25 * position}}})}});
    outcome.payload["tree_height"] = 5;
    outcome.payload["rewards"] = rewards;
    outcome.payload["claimed"] = Json::array();
    return outcome;
}
EndPointOutcome WinStreakRewardClaim(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    outcome.payload["claimed"] = Json::array({IntegerOf(p_context.request["position"])});
    return outcome;
}

// The shop's free coins: 50, as the client grants them.
EndPointOutcome FreeCoins(EndPointContext& p_context) {
    EndPointOutcome outcome = Record(p_context);
    p_context.account->coins += 50;
    return outcome;
}

std::vector<KeySpec> Optional(std::initializer_list<const char*> p_names) {
    std::vector<KeySpec> keys;
    for (const char* name : p_names) keys.push_back({name, E_KeyForm::Text, true});
    return keys;
}

}  // namespace

void AddReportEndPoints(EndPointTable& io_table) {
    using F = E_KeyForm;
    io_table["level_start"] = {
        {{"type"}, {"difficulty"}, {"level"}, {"date", F::Text, true}}, false, RecordLevelStart};
    io_table["level_complete"] = {{{"type"},
                                   {"difficulty"},
                                   {"time"},
                                   {"experience"},
                                   {"mistakes"},
                                   {"event_week", F::Text, true},
                                   {"date", F::Text, true},
                                   {"day_streak", F::Text, true},
                                   {"reward_claimed", F::Number, true}},
                                  false,
                                  RecordLevelComplete};
    io_table["booster_use"] = {{{"type"}, {"currency"}}, false, Record};
    io_table["second_chance"] = {{{"currency"}}, false, SecondChance};
    io_table["level_reward_double"] = {{{"amount"}}, false, Record};
    io_table["level_feedback"] = {{{"level"}, {"difficulty"}, {"rating"}}, false, Record};
    // One kind of change per request: a language, one switch, the push token, or the profile's looks.
    io_table["settings_update"] = {
        Optional({"language", "dark_mode", "sound_fx", "vibrations", "show_time", "show_scores",
                  "limit_mistakes", "hide_candidates", "highlight_cells", "highlight_numbers",
                  "autoremove_notes", "lightning_mode", "magic_note", "push_notifications", "firebase_token",
                  "username", "avatar", "avatar_background"}),
        false, UpdateSettings};
    for (const char* collect : {"collect_hints", "collect_bombs"})
        io_table[collect] = {{{"amount", F::Number}, {"coins"}}, false, Record};
    io_table["statistics_reset"] = {{{"type"}, {"difficulty"}}, false, Record};
    io_table["ab_test"] = {{{"test"}, {"group"}}, false, Record};
    io_table["user_identifier"] = {{{"idfa"}}, false, Record};
    io_table["daily_gift"] = {{{"item"}, {"amount", F::Number}, {"multiplier", F::Number}}, false, DailyGift};
    io_table["special_reward"] = {{{"item"}, {"amount"}}, false, SpecialReward};
    io_table["special_consume"] = {{{"item"}, {"amount"}}, false, SpecialConsume};
    io_table["roadmap_event"] = {{}, false, RoadmapEvent};
    io_table["roadmap_reward_claim"] = {{{"item"}, {"amount", F::Number}}, false, RoadmapReward};
    io_table["roadmap_reward_triple"] = {{{"item"}, {"amount", F::Number}}, false, RoadmapTripleReward};
    io_table["roadmap_medal_claim"] = {{{"event_week"}, {"medal", F::Text, true}}, false, Record};
    io_table["win_streak_event"] = {{}, false, WinStreakEvent};
    io_table["win_streak_reward_claim"] = {{{"position"}}, false, WinStreakRewardClaim};
    io_table["win_streak_continue"] = {{{"currency"}}, false, SecondChance};
    io_table["free_coins"] = {{}, false, FreeCoins};
    io_table["ad_view"] = {{{"type"}, {"revenue"}}, false, Record};
}

}  // namespace gridlark::testserver
