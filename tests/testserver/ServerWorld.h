#pragma once
// What the server remembers: accounts and the switches tests set. Guarded by the server's one lock.
// The accounts are kept in the world store (WorldStore.h) and held here as they were last stored.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ClubWorld.h"
#include "DailyWorld.h"
#include "EventEndPoints.h"
#include "ProfileEndPoints.h"
#include "RequestCheck.h"

namespace gridlark::testserver {

struct Account {
    int64_t userId = 0;
    std::string accessToken;
    std::string deviceId;
    std::string platform;
    std::string appVersion;
    std::string language = "en";
    std::string username;
    int64_t avatar = 0;
    int64_t avatarBackground = 0;
    // A new player's balances are the game's own for a player who has never been online.
    int64_t coins = 1000;
    int64_t experience = 0;
    std::string country = "US";
    bool adsRemoved = false;
    int64_t hints = 5;
    int64_t bombs = 3;
    int64_t magicNotes = 5;
    Json settings;  // the player's switches as integers, by their wire names
    std::string friendCode;
    int64_t createdAt = 0;  // server clock, seconds since 1970
    // Games started and won per statistics entry: normal easy..expert, then the daily challenge.
    std::array<int64_t, 5> gamesStarted{};
    std::array<int64_t, 5> gamesWon{};
    // The won games of the chapter under way, and the sum of their experience (its coins' base).
    int64_t chapterGames = 0;
    int64_t chapterExperience = 0;
    std::map<std::string, std::string> abTests;  // experiment -> group, as reported
    std::set<std::string> answeredSignatures;    // replays of these get "already_processed"
    std::vector<Json> reports;                   // the report requests applied, in the order applied
    size_t storedReports = 0;                    // how many of them the world store holds
};

struct AuthReplyFlags {
    int updateAvailable = 0;  // 0 none, 1 optional, 2 forced
    int cmp = 0;
    std::optional<int> cmpPersonalized;
};

struct ServerWorld {
    std::map<int64_t, Account> accounts;
    int64_t nextUserId = 100001;
    AuthReplyFlags auth;
    bool requireAuth = true;
    std::map<std::string, Json> recoverableByDevice;  // "recoverable_account" offered at registration
    int64_t now = 0;                                  // the server clock for the request in hand
    std::set<int64_t> changed;                        // accounts to store before the reply leaves
    std::map<std::string, int64_t> platformLinks;     // "provider:platform id" -> the linked account
    bool platformLinksChanged = false;                // to store before the reply leaves
    EventState events;                                // the live events as tests set them
    ClubWorld clubs;
    DailyWorld daily;
    std::map<int64_t, ProfileAwards> profileAwards;  // by user id

    Account& CreateAccount();
    Account* Find(int64_t p_userId);
};

// One connection's view: who has authenticated on it.
struct ConnectionState {
    std::optional<int64_t> userId;
};

// A whole number sent as a number or as a text of digits; 0 for anything else.
int64_t IntegerOf(const Json& p_value);

// The largest balance or counter the game holds (a 32-bit amount); amounts sent are at most this.
constexpr int64_t kMaxBalance = 2147483647;
// The statistics entry (0-4) of a wire type and difficulty; nothing for one the statistics do not list.
std::optional<size_t> StatisticsEntry(const Json& p_request);

struct EndPointContext {
    ServerWorld& world;
    ConnectionState& connection;
    const Json& request;
    Account* account;  // the connection's authenticated account, or nullptr
};

struct EndPointOutcome {
    Json payload = Json::object();  // keys after "response" and "request_id"
    std::string error;              // when set, an error reply with this code instead
    std::vector<Push> pushes;       // messages for other connected players, sent after the reply
};

struct EndPointDef {
    std::vector<KeySpec> keys;
    bool beforeAuth = false;  // served on a connection that has not authenticated
    std::function<EndPointOutcome(EndPointContext&)> handle;
};

using EndPointTable = std::map<std::string, EndPointDef>;

// user_register, user_auth, user_reload, recoverable_account_used.
void AddAccountEndPoints(EndPointTable& io_table);
// The queued reports: level_start, level_complete, booster_use, settings_update, ...
void AddReportEndPoints(EndPointTable& io_table);
// account_connect, account_recover, account_disconnect.
void AddAccountLinkEndPoints(EndPointTable& io_table);
// The live events' queries and claims: win_streak_event, win_streak_reward_claim.
void AddEventEndPoints(EndPointTable& io_table);
// The win-streak event's times in a reload: as the test set them, else a running week.
Json WinStreakTimesOf(const ServerWorld& p_world);
// roadmap_event: the running event's times, the player's progress in it, the players and the rank.
void AddRoadmapEndPoints(EndPointTable& io_table);
// "progress" (the roadmap games reported for the event's week) and "position" (0 before any).
Json RoadmapStanding(const ServerWorld& p_world, const Account& p_account, const std::string& p_week);
// club_create ... club_help_collect: clubs, their chat and help requests, with pushed club_activity.
void AddClubEndPoints(EndPointTable& io_table);
// daily_gift once per 12 hours (after AddReportEndPoints, whose credit it keeps).
void AddDailyEndPoints(EndPointTable& io_table);
// player_profile: statistics, trophies, medals and club of any account.
void AddProfileEndPoints(EndPointTable& io_table);
// The club keys of a reload or a profile: "club_id", "club_name", "club_color", "club_icon" and, with
// p_withRole, "club_role".
void WriteClubKeys(const ServerWorld& p_world, int64_t p_userId, Json& o_reply, bool p_withRole);
// leaderboards, friend_joined, friend_reward_claim.
void AddRankingEndPoints(EndPointTable& io_table);
// The made-up players of the rankings, as accounts with fixed ids, added when missing (marked changed).
void AddRankingPlayers(ServerWorld& io_world);
// The "friend_rewards" of the inviter's reload: every friend who joined with its code, in id order.
Json FriendRewardsOf(const ServerWorld& p_world, const Account& p_inviter);
// The inactive member leaves the club: an auto_kick line for the club, pushed to its members.
std::vector<Push> AutoKick(ServerWorld& io_world, int64_t p_userId, int64_t p_days);

}  // namespace gridlark::testserver
