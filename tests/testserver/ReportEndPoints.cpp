// The reports the client queues (game, booster and settings events): each is checked for its keys,
// applied once (a replay gets "already_processed" before it reaches here) and kept on the account in
// the order applied. Their full replies are left to the end points that need them.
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
                                  Record};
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
}

}  // namespace gridlark::testserver
