// The rankings and friend invites. The leaderboards are computed from every account of the world, the
// made-up players among them: this month's lists rank the experience of this month's won games and hold
// only players who earned some (the month is the one of the asking device's request time, and a won
// game counts in the month of its own request time, so that one device's clock decides both); the all-time
// lists rank the accounts' experience and always hold the asking player. Each list holds the best 100,
// and the asking player's row below them when it ranks lower.
// An invite is a friend_joined report kept on the friend's account; its reward is claimed once with a
// friend_reward_claim report kept on the inviter's, so both survive the server.
#include <fmt/format.h>
#include <openssl/rand.h>

#include <algorithm>

#include "ServerWorld.h"

namespace gridlark::testserver {

namespace {

using F = E_KeyForm;

constexpr size_t kListLength = 100;
constexpr int64_t kFriendReward = 500;

// The made-up players: fixed ids below the first real one, names, countries and experience.
constexpr int64_t kFirstMadeUpId = 1001;
constexpr int64_t kMadeUpPlayers = 110;
constexpr const char* kFirstNames[] = {"Mira",  "Tomas", "Aiko",  "Lena", "Omar", "Sofia", "Ravi",  "Nora",
                                       "Jonas", "Elif",  "Mateo", "Yuki", "Ines", "Karl",  "Priya", "Luca",
                                       "Hana",  "Diego", "Freya", "Amir", "Zoe",  "Ivan"};
constexpr const char* kInitials[] = {"A.", "K.", "M.", "S.", "T."};
constexpr const char* kCountries[] = {"US", "DE", "FR", "ES", "BR", "IN", "JP", "GB"};

struct MadeUpPlayer {
    int64_t userId;
    std::string username;
    std::string country;
    int64_t monthExperience;
    int64_t experience;
};

MadeUpPlayer MadeUp(int64_t p_index) {
    const auto names = static_cast<int64_t>(std::size(kFirstNames));
    const int64_t month = 3000 - p_index * 27;  // from 3000 down to 57
    return {kFirstMadeUpId + p_index,
            fmt::format("{} {}", kFirstNames[p_index % names], kInitials[p_index / names]),
            kCountries[p_index % static_cast<int64_t>(std::size(kCountries))], month,
            month * 6 + (p_index * 37) % 500};
}

bool IsMadeUp(int64_t p_userId) {
    return p_userId >= kFirstMadeUpId && p_userId < kFirstMadeUpId + kMadeUpPlayers;
}

std::string UnusableToken() {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    std::string hex = "made-up-";
    for (unsigned char b : bytes) hex += fmt::format("{:02x}", b);
    return hex;
}

// "yyyy-MM" of a request's "request_time" ("yyyy-MM-dd HH:mm:ss").
std::string MonthOf(const Json& p_request) { return p_request.value("request_time", "").substr(0, 7); }

int64_t MonthExperience(const Account& p_account, const std::string& p_month) {
    if (IsMadeUp(p_account.userId)) return MadeUp(p_account.userId - kFirstMadeUpId).monthExperience;
    int64_t total = 0;
    for (const Json& report : p_account.reports) {
        if (report.value("request", "") != "level_complete") continue;
        if (MonthOf(report) != p_month) continue;
        total = std::min(kMaxBalance,
                         total + std::max<int64_t>(0, IntegerOf(report.value("experience", Json()))));
    }
    return total;
}

struct Ranked {
    const Account* account;
    int64_t experience;
};

Json Rows(const ServerWorld& p_world, const Account& p_self, const std::string& p_month, bool p_country) {
    const bool monthly = !p_month.empty();
    std::vector<Ranked> ranked;
    for (const auto& [userId, account] : p_world.accounts) {
        if (p_country && account.country != p_self.country) continue;
        const int64_t experience = monthly ? MonthExperience(account, p_month) : account.experience;
        if (experience > 0 || (!monthly && userId == p_self.userId)) ranked.push_back({&account, experience});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& p_a, const Ranked& p_b) { return p_a.experience > p_b.experience; });
    Json rows = Json::array();
    for (size_t i = 0; i < ranked.size(); ++i) {
        const Account& account = *ranked[i].account;
        const bool self = account.userId == p_self.userId;
        if (i >= kListLength && !self) continue;
        rows.push_back({{"user_id", account.userId},
                        {"username", account.username},
                        {"avatar", account.avatar},
                        {"avatar_background", account.avatarBackground},
                        {"avatar_url", ""},
                        {"experience", ranked[i].experience},
                        {"position", i + 1},
                        {"is_self", self ? 1 : 0}});
    }
    return rows;
}

EndPointOutcome Leaderboards(EndPointContext& p_context) {
    const ServerWorld& world = p_context.world;
    const Account& self = *p_context.account;
    EndPointOutcome outcome;
    Json& reply = outcome.payload;
    reply["country"] = self.country;
    // A request without its time has a month that no game falls in.
    const std::string month = MonthOf(p_context.request).empty() ? "-" : MonthOf(p_context.request);
    reply["month_experience"] = MonthExperience(self, month);
    reply["month_world"] = Rows(world, self, month, false);
    reply["month_country"] = Rows(world, self, month, true);
    reply["alltime_world"] = Rows(world, self, {}, false);
    reply["alltime_country"] = Rows(world, self, {}, true);
    return outcome;
}

bool HasReport(const Account& p_account, const char* p_endPoint, const char* p_key,
               const std::string& p_value) {
    return std::any_of(p_account.reports.begin(), p_account.reports.end(), [&](const Json& p_report) {
        return p_report.value("request", "") == p_endPoint && p_report.value(p_key, "") == p_value;
    });
}

bool HasJoined(const Account& p_account) {
    return std::any_of(p_account.reports.begin(), p_account.reports.end(),
                       [](const Json& p_report) { return p_report.value("request", "") == "friend_joined"; });
}

// A player joins through one inviter, never their own code, and only once.
EndPointOutcome FriendJoined(EndPointContext& p_context) {
    Account& self = *p_context.account;
    const std::string code = p_context.request.value("friend_code", "");
    const bool known = std::any_of(
        p_context.world.accounts.begin(), p_context.world.accounts.end(), [&](const auto& p_entry) {
            return p_entry.second.friendCode == code && p_entry.first != self.userId;
        });
    if (!known || HasJoined(self)) return {Json::object(), "invalid_value", {}};
    self.reports.push_back(p_context.request);
    p_context.world.changed.insert(self.userId);
    return {};
}

// Each friend's reward is paid once.
EndPointOutcome FriendRewardClaim(EndPointContext& p_context) {
    Account& self = *p_context.account;
    const std::string friendId = p_context.request.value("friend_id", "");
    const Json rewards = FriendRewardsOf(p_context.world, self);
    const bool available = std::any_of(rewards.begin(), rewards.end(), [&](const Json& p_reward) {
        return p_reward["friend_id"] == friendId && p_reward["reward"] == "available";
    });
    if (!available || self.coins + kFriendReward > kMaxBalance) return {Json::object(), "invalid_value", {}};
    self.coins += kFriendReward;
    self.reports.push_back(p_context.request);
    p_context.world.changed.insert(self.userId);
    return {};
}

}  // namespace

Json FriendRewardsOf(const ServerWorld& p_world, const Account& p_inviter) {
    Json rewards = Json::array();
    if (p_inviter.friendCode.empty()) return rewards;
    for (const auto& [userId, account] : p_world.accounts) {
        if (!HasReport(account, "friend_joined", "friend_code", p_inviter.friendCode)) continue;
        const std::string id = std::to_string(userId);
        rewards.push_back(
            {{"friend_id", id},
             {"reward",
              HasReport(p_inviter, "friend_reward_claim", "friend_id", id) ? "claimed" : "available"}});
    }
    return rewards;
}

void AddRankingPlayers(ServerWorld& io_world) {
    for (int64_t index = 0; index < kMadeUpPlayers; ++index) {
        const MadeUpPlayer player = MadeUp(index);
        if (io_world.Find(player.userId)) continue;
        Account& account = io_world.accounts[player.userId];
        account.userId = player.userId;
        account.accessToken = UnusableToken();
        account.deviceId = fmt::format("made-up-{}", player.userId);
        account.username = player.username;
        account.country = player.country;
        account.avatar = index % 12;
        account.avatarBackground = index % 9;
        account.experience = player.experience;
        account.friendCode = fmt::format("GL{}", player.userId);
        account.createdAt = io_world.now - (index + 1) * 86400;
        io_world.changed.insert(player.userId);
    }
}

void AddRankingEndPoints(EndPointTable& io_table) {
    io_table["leaderboards"] = {{}, false, Leaderboards};
    io_table["friend_joined"] = {{{"friend_code", F::Text}}, false, FriendJoined};
    io_table["friend_reward_claim"] = {{{"friend_id", F::Text}}, false, FriendRewardClaim};
}

}  // namespace gridlark::testserver
