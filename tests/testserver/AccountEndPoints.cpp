/*
 * Answers the requests that register, sign in and reload a player's account or acknowledge a
 * recovered one, and gives the server world its account creation and lookup. Registration creates
 * an account with its token, and signing in checks id and token before tying the connection to the
 * account. The other two handlers work on the account that the context already holds. Each handler
 * returns a payload, with an error code when it refuses, and the table at the end joins request
 * names to their keys and handlers.
 */
#include <fmt/format.h>
#include <openssl/rand.h>

#include <charconv>

#include "ServerClock.h"
#include "ServerWorld.h"

namespace gridlark::testserver {

namespace {

// Sixteen random bytes become 32 hex digits grouped 8-4-4-4-12. The two-digit format keeps leading
// zeros (10 gives "0a"), without which the fixed cuts would fall in the wrong places.
std::string NewAccessToken() {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    std::string hex;
    for (unsigned char b : bytes) hex += fmt::format("{:02x}", b);
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4),
                       hex.substr(16, 4), hex.substr(20));
}

// Copies the profile fields as they stand at the call, so Register must fill them first.
Json DefaultSettings(const Account& p_account) {
    Json settings = Json::object();
    settings["language"] = p_account.language;
    settings["username"] = p_account.username;
    settings["avatar"] = p_account.avatar;
    settings["avatar_background"] = p_account.avatarBackground;
    settings["dark_mode"] = 0;
    for (const char* option : {"sound_fx", "vibrations", "show_time", "lightning_mode", "magic_note",
                               "show_scores", "limit_mistakes", "hide_candidates", "highlight_cells",
                               "highlight_numbers", "autoremove_notes", "push_notifications"}) {
        settings[option] = 1;
    }
    return settings;
}

EndPointOutcome Register(EndPointContext& p_context) {
    const Json& request = p_context.request;
    Account& account = p_context.world.CreateAccount();
    account.accessToken = NewAccessToken();
    account.platform = request.value("platform", "");
    account.deviceId = request.value("device_id", "");
    account.language = request.value("language", "en");
    account.appVersion = request.value("app_version", "");
    account.username = request.value("username", "");
    // Avatar numbers arrive as text, so "12" has to be turned into 12 here.
    account.avatar = IntegerOf(request["avatar"]);
    account.avatarBackground = IntegerOf(request["avatar_background"]);
    account.friendCode = fmt::format("GL{}", account.userId);
    account.settings = DefaultSettings(account);

    EndPointOutcome outcome;
    outcome.payload["user_id"] = account.userId;
    outcome.payload["access_token"] = account.accessToken;
    // The earlier account is merely offered here; the offer stands until UseRecoverableAccount
    // removes it.
    auto offered = p_context.world.recoverableByDevice.find(account.deviceId);
    if (offered != p_context.world.recoverableByDevice.end()) {
        outcome.payload["recoverable_account"] = offered->second;
    }
    return outcome;
}

EndPointOutcome Authenticate(EndPointContext& p_context) {
    const Json& request = p_context.request;
    Account* account = p_context.world.Find(request["user_id"].get<int64_t>());
    // An unknown id and a wrong token give the same error code.
    if (account == nullptr || account->accessToken != request["access_token"].get<std::string>()) {
        return {Json::object(), "authentication_failure"};
    }
    account->appVersion = request["app_version"].get<std::string>();
    p_context.connection.userId = account->userId;
    p_context.world.changed.insert(account->userId);
    const AuthReplyFlags& flags = p_context.world.auth;
    EndPointOutcome outcome;
    outcome.payload["update_available"] = flags.updateAvailable;
    outcome.payload["cmp"] = flags.cmp;
    // Left out of the reply when unset, so that a missing key differs from false.
    if (flags.cmpPersonalized) outcome.payload["cmp_personalized"] = *flags.cmpPersonalized;
    return outcome;
}

EndPointOutcome Reload(EndPointContext& p_context) {
    const Account& account = *p_context.account;
    EndPointOutcome outcome;
    Json& reply = outcome.payload;
    reply["coins"] = account.coins;
    reply["experience"] = account.experience;
    reply["country"] = account.country;
    reply["ads_removed"] = account.adsRemoved ? 1 : 0;
    reply["inventory"] = Json{{"booster_hint", account.hints},
                              {"booster_bomb", account.bombs},
                              {"booster_magic_note", account.magicNotes}};
    reply["settings"] = account.settings;
    reply["friend_code"] = account.friendCode;
    reply["friend_rewards"] = FriendRewardsOf(p_context.world, account);
    // With true the role is written as well. A player in no club still gets the keys, as 0 or
    // empty text.
    WriteClubKeys(p_context.world, account.userId, reply, true);
    reply["roadmap_event"] = RoadmapEventTimes(p_context.world.now);
    reply["win_streak_event"] = WinStreakTimesOf(p_context.world);
    return outcome;
}

// The device's earlier account was taken over: it is acknowledged and no longer offered to this device.
EndPointOutcome UseRecoverableAccount(EndPointContext& p_context) {
    Account& account = *p_context.account;
    account.reports.push_back(p_context.request);
    // A repeated request finds nothing to erase and still succeeds.
    p_context.world.recoverableByDevice.erase(account.deviceId);
    return {};
}

}  // namespace

// Text is read by its leading digits: "12" gives 12, while "abc", an empty text or a number too
// big for 64 bits gives 0, because from_chars then leaves the value alone. JSON values of other
// kinds, fractions included, also give 0.
int64_t IntegerOf(const Json& p_value) {
    if (p_value.is_number_integer()) return p_value.get<int64_t>();
    if (!p_value.is_string()) return 0;
    const std::string& text = p_value.get_ref<const std::string&>();
    int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The counter must stay above the ids in use: for an id already present, the lookup would return
// the existing account and not a new one.
Account& ServerWorld::CreateAccount() {
    int64_t id = nextUserId++;
    Account& account = accounts[id];
    account.userId = id;
    account.createdAt = now;
    changed.insert(id);
    return account;
}

// Null for an unknown id; otherwise the stored account itself, so a caller's changes stay in the
// world.
Account* ServerWorld::Find(int64_t p_userId) {
    auto found = accounts.find(p_userId);
    return found == accounts.end() ? nullptr : &found->second;
}

void AddAccountEndPoints(EndPointTable& io_table) {
    using F = E_KeyForm;
    io_table["user_register"] = {{{"platform", F::Text},
                                  {"device_id", F::Text},
                                  {"language", F::Text},
                                  {"app_version", F::Text},
                                  {"username", F::Text},
                                  {"avatar", F::Text, false, WholeRange{0, 9999}},
                                  {"avatar_background", F::Text, false, WholeRange{0, 9999}}},
                                 true,
                                 Register};
    // Authenticate reads these three keys without defaults, so they must stay in this list with
    // these forms.
    io_table["user_auth"] = {{{"user_id", F::Number, false, WholeRange{1, INT64_MAX}},
                              {"access_token", F::Text},
                              {"app_version", F::Text}},
                             true,
                             Authenticate};
    io_table["user_reload"] = {{}, false, Reload};
    io_table["recoverable_account_used"] = {{}, false, UseRecoverableAccount};
}

}  // namespace gridlark::testserver
