// The clubs in the world store: one table of clubs (with their members, join requests and kicked
// players), one of chat lines, one of each player's help counts and one of the id counters, each row a
// JSON text by its id. The counters keep the next ids ever given, so no club or chat id comes twice.
#include <iostream>

#include "ClubWorld.h"
#include "ServerWorld.h"
#include "WorldStore.h"

namespace gridlark::testserver {

namespace {

using Rows = std::map<int64_t, std::string>;

// The table names also key the row maps in RowsOf and storedRows and are joined into the SQL text,
// so all uses have to stay on these constants. Rows saved under an old name are not found after a
// rename.
constexpr const char* kClubs = "club_clubs";
constexpr const char* kChat = "club_chat";
constexpr const char* kPlayers = "club_players";
constexpr const char* kCounters = "club_counters";
// Row ids inside the counters table. Swapping them would load the next chat id as the next club id
// in stores already written.
constexpr int64_t kNextClubId = 1, kNextChatId = 2;

// Names and chat text can hold bytes that are not valid UTF-8. The replace handler swaps them for
// the replacement character, where the default one would throw and stop the whole store.
std::string Text(const Json& p_json) { return p_json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// A missing key or a value of another type gives an empty string. The row must be an object, since
// value() throws on anything else; LoadClubWorld checks that first.
std::string TextOf(const Json& p_row, const char* p_key) {
    const Json& value = p_row.value(p_key, Json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

template <class Container>
Container IdsOf(const Json& p_row, const char* p_key) {
    Container ids;
    const Json& list = p_row.value(p_key, Json());
    if (!list.is_array()) return ids;
    // Inserting at the end works for both containers: a vector keeps the stored order, which for
    // members is the order of joining, while a set takes the position as a hint and drops
    // duplicates.
    for (const Json& id : list) ids.insert(ids.end(), IntegerOf(id));
    return ids;
}

// The club's id is not in the body, because it is the row's id. The keys must match those in
// ReadClub, or a field is lost on the next load.
Json ClubRow(const ServerClub& p_club) {
    return {{"name", p_club.name},
            {"description", p_club.description},
            {"club_color", p_club.clubColor},
            {"club_icon", p_club.clubIcon},
            {"experience_required", p_club.experienceRequired},
            {"auto_leave", p_club.autoLeave},
            {"join_type", p_club.joinType},
            {"leader", p_club.leader},
            {"members", p_club.members},
            {"pending", p_club.pending},
            {"kicked", p_club.kicked},
            {"helps", p_club.helps}};
}

ServerClub ReadClub(int64_t p_id, const Json& p_row) {
    ServerClub club;
    club.clubId = p_id;
    club.name = TextOf(p_row, "name");
    club.description = TextOf(p_row, "description");
    club.clubColor = IntegerOf(p_row.value("club_color", Json()));
    club.clubIcon = IntegerOf(p_row.value("club_icon", Json()));
    club.experienceRequired = IntegerOf(p_row.value("experience_required", Json()));
    club.autoLeave = IntegerOf(p_row.value("auto_leave", Json()));
    // Any text but "by_request", also a missing one, becomes "anyone", so no other join type gets
    // into memory.
    club.joinType = TextOf(p_row, "join_type") == "by_request" ? "by_request" : "anyone";
    club.leader = IntegerOf(p_row.value("leader", Json()));
    club.members = IdsOf<std::vector<int64_t>>(p_row, "members");
    club.pending = IdsOf<std::vector<int64_t>>(p_row, "pending");
    club.kicked = IdsOf<std::set<int64_t>>(p_row, "kicked");
    club.helps = IntegerOf(p_row.value("helps", Json()));
    return club;
}

Json ChatRow(const ServerChatEntry& p_entry) {
    return {{"club_id", p_entry.clubId}, {"chat_type", p_entry.chatType}, {"user_id", p_entry.userId},
            {"time", p_entry.time},      {"text", p_entry.text},          {"helpers", p_entry.helpers}};
}

ServerChatEntry ReadChat(int64_t p_id, const Json& p_row) {
    // The values are matched to the fields by position, so their order must follow the declaration
    // in ServerChatEntry.
    return {p_id,
            IntegerOf(p_row.value("club_id", Json())),
            TextOf(p_row, "chat_type"),
            IntegerOf(p_row.value("user_id", Json())),
            IntegerOf(p_row.value("time", Json())),
            TextOf(p_row, "text"),
            IdsOf<std::set<int64_t>>(p_row, "helpers")};
}

// Every table's rows as the clubs hold them now.
std::map<std::string, Rows> RowsOf(const ClubWorld& p_clubs) {
    std::map<std::string, Rows> rows;
    for (const auto& [id, club] : p_clubs.clubs) rows[kClubs][id] = Text(ClubRow(club));
    for (const ServerChatEntry& entry : p_clubs.chat) rows[kChat][entry.chatId] = Text(ChatRow(entry));
    // Two maps are merged into one row per player. A player found in just one of them gets a row
    // with that key alone, and loading leaves the other map without an entry.
    std::map<int64_t, Json> players;
    for (const auto& [userId, time] : p_clubs.lastHelpRequest) players[userId]["last_help_request"] = time;
    for (const auto& [userId, helps] : p_clubs.helpsGiven) players[userId]["helps_given"] = helps;
    for (const auto& [userId, row] : players) rows[kPlayers][userId] = Text(row);
    // A counter's body is a bare number: with 8 as the next id the text is "8". This is why
    // ReadTable accepts integers as well as objects.
    rows[kCounters][kNextClubId] = std::to_string(p_clubs.nextClubId);
    rows[kCounters][kNextChatId] = std::to_string(p_clubs.nextChatId);
    return rows;
}

// The rows of a table read as JSON; one that is not is reported and left out.
std::map<int64_t, Json> ReadTable(WorldStore& io_store, const char* p_table) {
    std::map<int64_t, Json> read;
    // The tables are made by the first store that has changes, so a new world store has none and
    // reads as empty.
    if (!io_store.HasFeatureTable(p_table)) return read;
    for (const auto& columns : io_store.FeatureRows(std::string("SELECT id, body FROM ") + p_table)) {
        const int64_t id = IntegerOf(Json::parse(columns[0], nullptr, false));
        // With exceptions turned off, broken text gives a discarded value, so one bad row does not
        // end the load.
        Json row = Json::parse(columns[1], nullptr, false);
        if (row.is_discarded() || (!row.is_object() && !row.is_number_integer())) {
            std::cerr << "gridlark-testserver: row " << id << " of " << p_table
                      << " cannot be read and is left out\n";
            continue;
        }
        read[id] = std::move(row);
    }
    return read;
}

void MakeTables(WorldStore& io_store) {
    // The primary key on id is what lets INSERT OR REPLACE overwrite a row instead of adding a
    // second one.
    for (const char* table : {kClubs, kChat, kPlayers, kCounters})
        io_store.FeatureTable(table, "id INTEGER PRIMARY KEY, body TEXT NOT NULL");
}

}  // namespace

ClubWorld LoadClubWorld(WorldStore& io_store) {
    ClubWorld clubs;
    for (auto& [id, row] : ReadTable(io_store, kClubs)) {
        // ReadTable lets bare integers through for the counters, so each of the other tables has
        // to refuse them here.
        if (!row.is_object()) continue;
        ServerClub club = ReadClub(id, row);
        // The account-to-club map is not stored but rebuilt from the member lists. Clubs come in
        // ascending id, so an account listed in two ends up with the higher one.
        for (int64_t member : club.members) clubs.memberOf[member] = id;
        clubs.clubs[id] = std::move(club);
        // Clubs 3 and 7 give 8 as the next id, even when the counter row is missing.
        clubs.nextClubId = std::max(clubs.nextClubId, id + 1);
    }
    for (auto& [id, row] : ReadTable(io_store, kChat)) {
        if (!row.is_object()) continue;
        // The rows come from a map ordered by id, so the chat log is filled in ascending chat id.
        clubs.chat.push_back(ReadChat(id, row));
        clubs.nextChatId = std::max(clubs.nextChatId, id + 1);
    }
    for (auto& [userId, row] : ReadTable(io_store, kPlayers)) {
        if (!row.is_object()) continue;
        if (row.contains("last_help_request"))
            clubs.lastHelpRequest[userId] = IntegerOf(row["last_help_request"]);
        if (row.contains("helps_given")) clubs.helpsGiven[userId] = IntegerOf(row["helps_given"]);
    }
    std::map<int64_t, Json> counters = ReadTable(io_store, kCounters);
    // If club 7 was deleted and 3 is now the highest, the rows give 4 but the counter still holds
    // 8. Taking the larger keeps 7 from being given out again.
    if (counters.contains(kNextClubId))
        clubs.nextClubId = std::max(clubs.nextClubId, IntegerOf(counters[kNextClubId]));
    if (counters.contains(kNextChatId))
        clubs.nextChatId = std::max(clubs.nextChatId, IntegerOf(counters[kNextChatId]));
    // The snapshot is built from the loaded clubs, not from the text read. A row that was left out
    // is therefore not in it, and the next store does not delete that row for being absent from
    // memory.
    clubs.storedRows = RowsOf(clubs);
    return clubs;
}

void StoreClubWorld(WorldStore& io_store, ClubWorld& io_clubs) {
    std::map<std::string, Rows> rows = RowsOf(io_clubs);
    // Without a change nothing is sent to the store, not even the creation of the tables.
    if (rows == io_clubs.storedRows) return;
    MakeTables(io_store);
    // With rows 1 and 2 stored before and 2 (changed) and 3 held now, this deletes 1, replaces 2
    // and inserts 3. An unchanged row costs only a text comparison.
    for (const char* table : {kClubs, kChat, kPlayers, kCounters}) {
        // Indexing makes an empty map for a table without rows, so removing the last chat line
        // still reaches the delete loop below.
        const Rows& now = rows[table];
        const Rows& before = io_clubs.storedRows[table];
        for (const auto& [id, body] : before) {
            if (!now.contains(id))
                io_store.FeatureWrite(std::string("DELETE FROM ") + table + " WHERE id = ?",
                                      {std::to_string(id)});
        }
        for (const auto& [id, body] : now) {
            auto stored = before.find(id);
            if (stored == before.end() || stored->second != body)
                io_store.FeatureWrite(
                    std::string("INSERT OR REPLACE INTO ") + table + " (id, body) VALUES (?, ?)",
                    {std::to_string(id), body});
        }
    }
    // Set only after every write, so an exception from one keeps the old snapshot and the next
    // call finds the same differences.
    io_clubs.storedRows = std::move(rows);
}

}  // namespace gridlark::testserver
