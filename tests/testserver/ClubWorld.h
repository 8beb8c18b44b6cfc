#pragma once
// The server's clubs: clubs with their members and pending join requests, and one chat log whose ids
// are never reused, also across a restart. Held in memory under the server's one lock and kept in the
// world store's club tables (ClubStore.cpp) with every change.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RequestCheck.h"

namespace gridlark::testserver {

struct ServerClub {
    int64_t clubId = 0;
    std::string name, description;
    int64_t clubColor = 0, clubIcon = 0, experienceRequired = 0, autoLeave = 7;
    std::string joinType = "anyone";
    int64_t leader = 0;
    std::vector<int64_t> members;  // in the order they joined
    std::vector<int64_t> pending;  // join requests waiting for the leader
    std::set<int64_t> kicked;      // may not join again
    int64_t helps = 0;
};

struct ServerChatEntry {
    int64_t chatId = 0;
    int64_t clubId = 0;
    std::string chatType;
    int64_t userId = 0;
    int64_t time = 0;  // server clock, seconds since 1970
    std::string text;
    std::set<int64_t> helpers;  // a help request's helpers; 5 make it full
};

// A message for one connected player, by account.
using Push = std::pair<int64_t, Json>;

struct ClubWorld {
    static constexpr int64_t kMemberLimit = 50;
    static constexpr int64_t kFullHelp = 5;
    static constexpr int64_t kHelpRequestWait = 14400;

    std::map<int64_t, ServerClub> clubs;
    std::map<int64_t, int64_t> memberOf;         // account -> club
    std::map<int64_t, int64_t> lastHelpRequest;  // account -> server time of its last help request
    std::map<int64_t, int64_t> helpsGiven;       // account -> helps it gave
    std::vector<ServerChatEntry> chat;
    int64_t nextClubId = 1;
    int64_t nextChatId = 1;

    ServerClub* ClubOf(int64_t p_userId);

    // The rows last written to the world store, by table: a store writes only what changed since.
    std::map<std::string, std::map<int64_t, std::string>> storedRows;
};

class WorldStore;
// The clubs as stored; a row that cannot be read is left out with a line on the error output.
ClubWorld LoadClubWorld(WorldStore& io_store);
// Writes the rows that changed since the last load or store, inside the caller's transaction.
void StoreClubWorld(WorldStore& io_store, ClubWorld& io_clubs);

}  // namespace gridlark::testserver
