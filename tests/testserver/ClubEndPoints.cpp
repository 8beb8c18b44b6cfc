// Clubs, their chat and help requests. Only a club's leader may edit it, remove a member or answer a
// join request; a club holds at most 50 members; a search matches the name literally. Every change the
// members should see is pushed to them as club_activity, with "self" set for each recipient.
#include <algorithm>

#include "ServerWorld.h"

namespace gridlark::testserver {

namespace {

using F = E_KeyForm;

// A missing key or a value that is not a whole number gives 0, which is no valid id, since the
// table asks for ids from 1.
int64_t WholeField(const Json& p_request, const char* p_key) {
    return WholeOf(p_request.value(p_key, Json())).value_or(0);
}
std::string TextField(const Json& p_request, const char* p_key) {
    // The lookup returns a copy, and the const reference keeps it alive to the end of the
    // function. A value that is not text gives an empty string where a direct read would throw.
    const Json& value = p_request.value(p_key, Json());
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A refusal carries an empty payload and no pushes, so nobody else hears of it.
EndPointOutcome Refused(const char* p_code) { return {Json::object(), p_code, {}}; }

// Does for a const world what Find does for a changeable one. The result is null for an unknown
// account, and the replies then show an empty name and zeros.
const Account* AccountOf(const ServerWorld& p_world, int64_t p_userId) {
    auto found = p_world.accounts.find(p_userId);
    return found == p_world.accounts.end() ? nullptr : &found->second;
}

bool Contains(const std::vector<int64_t>& p_list, int64_t p_id) {
    return std::find(p_list.begin(), p_list.end(), p_id) != p_list.end();
}

// The club's data as a pushed join gives it to the admitted player.
Json ClubKeys(const ServerClub& p_club, int64_t p_userId) {
    return {{"club_id", p_club.clubId},
            {"club_name", p_club.name},
            {"club_color", p_club.clubColor},
            {"club_icon", p_club.clubIcon},
            {"club_role", p_club.leader == p_userId ? "leader" : "member"}};
}

// One chat entry as p_viewer sees it, in a chat reply or a push.
Json EntryFor(const ServerWorld& p_world, const ServerChatEntry& p_entry, int64_t p_viewer) {
    const Account* author = AccountOf(p_world, p_entry.userId);
    // Help also records helpers who came too late, so the set can outgrow the limit: with a limit
    // of 5 and 6 helpers, the entry still shows 5 received.
    Json data{{"data", p_entry.text},
              {"received", std::min(static_cast<int64_t>(p_entry.helpers.size()), ClubWorld::kFullHelp)},
              {"already_helped", p_entry.helpers.contains(p_viewer) ? 1 : 0}};
    // Whether the entry is the viewer's own, and whether the viewer has helped, differ by
    // recipient, so an entry is built anew for each. The age is held at 0 or above in case the
    // world's clock stands before the entry's time.
    return {{"chat_id", p_entry.chatId},
            {"chat_type", p_entry.chatType},
            {"user_id", p_entry.userId},
            {"username", author ? author->username : std::string()},
            {"avatar", author ? author->avatar : 0},
            {"avatar_background", author ? author->avatarBackground : 0},
            {"self", p_entry.userId == p_viewer ? 1 : 0},
            {"time_ago", std::max<int64_t>(0, p_world.now - p_entry.time)},
            {"data", data}};
}

Json Activity(const ServerWorld& p_world, const ServerChatEntry& p_entry, int64_t p_viewer) {
    Json message{{"response", "club_activity"}};
    // The entry needs a name of its own: items() refers to the object it walks, and a temporary
    // one would be gone before the loop ran. Its keys go beside "response" at the top level, so a
    // push has the same fields as an entry in a chat reply.
    const Json entry = EntryFor(p_world, p_entry, p_viewer);
    for (auto& [key, value] : entry.items()) message[key] = value;
    return message;
}

// A new line of the club's chat log.
ServerChatEntry& NewEntry(ServerWorld& io_world, const ServerClub& p_club, const char* p_type,
                          int64_t p_userId, std::string p_text = {}) {
    // The returned reference points into the log, so callers must finish with it before the log
    // changes again. Kick, for one, pushes the entry before it calls RemoveMember, which erases
    // from the log.
    ClubWorld& clubs = io_world.clubs;
    clubs.chat.push_back(
        {clubs.nextChatId++, p_club.clubId, p_type, p_userId, io_world.now, std::move(p_text), {}});
    return clubs.chat.back();
}

// The entry pushed to every member of the club (and to p_also when given, who is no member any more).
void PushToMembers(const ServerWorld& p_world, const ServerClub& p_club, const ServerChatEntry& p_entry,
                   std::vector<Push>& o_pushes, int64_t p_also = 0) {
    for (int64_t member : p_club.members) o_pushes.push_back({member, Activity(p_world, p_entry, member)});
    if (p_also != 0 && !Contains(p_club.members, p_also))
        o_pushes.push_back({p_also, Activity(p_world, p_entry, p_also)});
}

// The club's member list and the memberOf index must agree, so both are changed here. When the
// last member goes, the club itself is erased and io_club refers to nothing on return; a caller
// that needs the club afterwards must know that others remain.
void RemoveMember(ServerWorld& io_world, ServerClub& io_club, int64_t p_userId) {
    std::erase(io_club.members, p_userId);
    io_world.clubs.memberOf.erase(p_userId);
    // The player's open help request goes with the player.
    std::erase_if(io_world.clubs.chat, [&](const ServerChatEntry& e) {
        return e.clubId == io_club.clubId && e.userId == p_userId && e.chatType == "help";
    });
    // The player has already left the list, so its front is someone else. As AddMember appends,
    // the lead passes to the member who has been in the club longest.
    if (io_club.leader == p_userId) io_club.leader = io_club.members.empty() ? 0 : io_club.members.front();
    if (io_club.members.empty()) io_world.clubs.clubs.erase(io_club.clubId);
}

// Checks neither the member limit nor whether the player already has a club; callers do that
// first. A player belongs to one club at a time, so requests still waiting in any club, this one
// included, are dropped.
void AddMember(ServerWorld& io_world, ServerClub& io_club, int64_t p_userId) {
    io_club.members.push_back(p_userId);
    io_world.clubs.memberOf[p_userId] = io_club.clubId;
    for (auto& [id, other] : io_world.clubs.clubs) std::erase(other.pending, p_userId);
}

// The form keys of a founding or an edit, applied to the club.
void ApplyForm(const Json& p_request, ServerClub& io_club) {
    // Each field is replaced, so a key missing from an edit clears the old value to empty or 0 and
    // does not keep it.
    io_club.name = TextField(p_request, "club_name");
    io_club.description = TextField(p_request, "club_description");
    io_club.clubColor = WholeField(p_request, "club_color");
    io_club.clubIcon = WholeField(p_request, "club_icon");
    io_club.experienceRequired = WholeField(p_request, "experience_required");
    // A join type other than "by_request" is stored as "anyone", so Join has just two cases to
    // tell apart.
    io_club.joinType = TextField(p_request, "join_type") == "by_request" ? "by_request" : "anyone";
    io_club.autoLeave = WholeField(p_request, "auto_leave");
}

// The club the player leads, or nothing (the request is then refused).
ServerClub* LedClub(EndPointContext& p_context) {
    // Null covers both a player without a club and a member who is not the leader, so callers
    // refuse both in the same way.
    ServerClub* club = p_context.world.clubs.ClubOf(p_context.account->userId);
    return club != nullptr && club->leader == p_context.account->userId ? club : nullptr;
}

// Added up afresh from the current members on each call, so the total moves at once when someone
// joins or leaves. Members without an account add nothing.
int64_t ClubExperience(const ServerWorld& p_world, const ServerClub& p_club) {
    int64_t total = 0;
    for (int64_t member : p_club.members) {
        if (const Account* account = AccountOf(p_world, member)) total += account->experience;
    }
    return total;
}

EndPointOutcome Create(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    const int64_t userId = p_context.account->userId;
    if (world.clubs.ClubOf(userId) != nullptr) return Refused("invalid_value");
    // Indexing creates the club under the counter's current value, and the next line stores that
    // value and raises the counter, so the map key and clubId are the same.
    ServerClub& club = world.clubs.clubs[world.clubs.nextClubId];
    club.clubId = world.clubs.nextClubId++;
    ApplyForm(p_context.request, club);
    club.leader = userId;
    // Going through AddMember also withdraws the founder's waiting requests to other clubs.
    AddMember(world, club, userId);
    EndPointOutcome outcome;
    outcome.payload["club_id"] = club.clubId;
    return outcome;
}

EndPointOutcome Edit(EndPointContext& p_context) {
    ServerClub* club = LedClub(p_context);
    if (club == nullptr) return Refused("invalid_value");
    // The new terms count for later joins: present members stay even if their experience is below
    // the new requirement, and waiting requests go on waiting.
    ApplyForm(p_context.request, *club);
    return {};
}

EndPointOutcome Profile(EndPointContext& p_context) {
    const ServerWorld& world = p_context.world;
    const int64_t viewer = p_context.account->userId;
    // The club is looked up by id alone, so a player who is not a member can view it too.
    auto found = world.clubs.clubs.find(WholeField(p_context.request, "club_id"));
    if (found == world.clubs.clubs.end()) return Refused("invalid_value");
    const ServerClub& club = found->second;
    Json members = Json::array();
    for (int64_t member : club.members) {
        const Account* account = AccountOf(world, member);
        // Helps are counted per player and not per club, so a member's number can include help
        // given in an earlier club and need not add up to the club's own count.
        auto helps = world.clubs.helpsGiven.find(member);
        members.push_back({{"username", account ? account->username : std::string()},
                           {"user_id", member},
                           {"avatar", account ? account->avatar : 0},
                           {"avatar_background", account ? account->avatarBackground : 0},
                           {"role", club.leader == member ? "leader" : "member"},
                           {"self", member == viewer ? 1 : 0},
                           {"helps", helps == world.clubs.helpsGiven.end() ? 0 : helps->second},
                           {"experience", account ? account->experience : 0}});
    }
    EndPointOutcome outcome;
    outcome.payload = {{"club_name", club.name},
                       {"club_description", club.description},
                       {"club_color", club.clubColor},
                       {"club_icon", club.clubIcon},
                       {"member_count", static_cast<int64_t>(club.members.size())},
                       {"experience_required", club.experienceRequired},
                       {"auto_leave", club.autoLeave},
                       {"club_experience", ClubExperience(world, club)},
                       {"helps", club.helps},
                       {"kicked_recently", club.kicked.contains(viewer) ? 1 : 0},
                       {"join_type", club.joinType},
                       {"members", members}};
    return outcome;
}

// The club list, or the clubs whose name holds the search text as it is (no pattern).
EndPointOutcome ListOf(EndPointContext& p_context, const std::string* p_search) {
    const int64_t viewer = p_context.account->userId;
    Json clubs = Json::array();
    for (const auto& [id, club] : p_context.world.clubs.clubs) {
        // The match respects upper and lower case, and an empty search text is found in each name,
        // so it lists all clubs just as a null pointer does.
        if (p_search != nullptr && club.name.find(*p_search) == std::string::npos) continue;
        clubs.push_back({{"club_id", club.clubId},
                         {"club_name", club.name},
                         {"club_color", club.clubColor},
                         {"club_icon", club.clubIcon},
                         {"join_type", club.joinType},
                         {"experience_required", club.experienceRequired},
                         {"member_count", static_cast<int64_t>(club.members.size())},
                         {"pending", Contains(club.pending, viewer) ? 1 : 0}});
    }
    EndPointOutcome outcome;
    outcome.payload["clubs"] = clubs;
    return outcome;
}

EndPointOutcome List(EndPointContext& p_context) { return ListOf(p_context, nullptr); }

EndPointOutcome Search(EndPointContext& p_context) {
    const std::string text = TextField(p_context.request, "club_name");
    return ListOf(p_context, &text);
}

EndPointOutcome Join(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    Account& account = *p_context.account;
    auto found = world.clubs.clubs.find(WholeField(p_context.request, "club_id"));
    if (found == world.clubs.clubs.end() || world.clubs.ClubOf(account.userId) != nullptr)
        return Refused("invalid_value");
    ServerClub& club = found->second;
    // These tests come before the join type is looked at, so a player who was kicked, lacks the
    // experience or finds the club full cannot leave a request either.
    if (club.kicked.contains(account.userId) || account.experience < club.experienceRequired ||
        static_cast<int64_t>(club.members.size()) >= ClubWorld::kMemberLimit)
        return Refused("invalid_value");
    EndPointOutcome outcome;
    outcome.payload["club_id"] = club.clubId;
    if (club.joinType == "by_request") {
        // Asking again adds no second request and gets the same reply. The club id is returned
        // both for a waiting request and for a completed join.
        if (!Contains(club.pending, account.userId)) club.pending.push_back(account.userId);
        return outcome;
    }
    // The push goes out before the player is added, so it reaches the members already there and
    // not the newcomer, who learns of the join from the reply. Answer works the other way round.
    const ServerChatEntry& entry = NewEntry(world, club, "join", account.userId);
    PushToMembers(world, club, entry, outcome.pushes);
    AddMember(world, club, account.userId);
    return outcome;
}

EndPointOutcome Cancel(EndPointContext& p_context) {
    // Withdraws the player's requests from all clubs at once; having none is no error.
    for (auto& [id, club] : p_context.world.clubs.clubs) std::erase(club.pending, p_context.account->userId);
    return {};
}

EndPointOutcome Leave(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    const int64_t userId = p_context.account->userId;
    ServerClub* club = world.clubs.ClubOf(userId);
    // Leaving without a club succeeds, so a repeated request does no harm.
    if (club == nullptr) return {};
    // The last member's leave ends the club.
    const bool last = club->members.size() == 1;
    // The member count had to be read before this call, because removing the last member erases
    // the club and the pointer with it. When others remain, the player is already off the list, so
    // the push below goes to them alone.
    RemoveMember(world, *club, userId);
    EndPointOutcome outcome;
    if (last) return outcome;
    const ServerChatEntry& entry = NewEntry(world, *club, "leave", userId);
    PushToMembers(world, *club, entry, outcome.pushes);
    return outcome;
}

EndPointOutcome Kick(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    ServerClub* club = LedClub(p_context);
    const int64_t member = WholeField(p_context.request, "user_id");
    // Leaders cannot remove themselves this way; Leave is the path that hands the lead on.
    if (club == nullptr || member == p_context.account->userId || !Contains(club->members, member))
        return Refused("invalid_value");
    EndPointOutcome outcome;
    const ServerChatEntry& entry = NewEntry(world, *club, "kick", member);
    // Pushed while the player is still on the list, so the one removed is told as well.
    PushToMembers(world, *club, entry, outcome.pushes);
    // Join looks in this set and turns the player away from now on.
    club->kicked.insert(member);
    RemoveMember(world, *club, member);
    return outcome;
}

// The leader's answer to a join request; an accept is refused while the club is full.
EndPointOutcome Answer(EndPointContext& p_context, bool p_accept) {
    ServerWorld& world = p_context.world;
    ServerClub* club = LedClub(p_context);
    const int64_t applicant = WholeField(p_context.request, "user_id");
    if (club == nullptr || !Contains(club->pending, applicant)) return Refused("invalid_value");
    // Tested before the request is erased, so an applicant refused for lack of room stays on the
    // list and can be accepted once a place is free.
    if (p_accept && static_cast<int64_t>(club->members.size()) >= ClubWorld::kMemberLimit)
        return Refused("invalid_value");
    std::erase(club->pending, applicant);
    EndPointOutcome outcome;
    // The request is settled by now whichever way the leader chose. An applicant who has a club in
    // the meantime is not added, and the leader still gets a plain success.
    if (!p_accept || world.clubs.ClubOf(applicant) != nullptr) return outcome;
    // Added before the push, unlike in Join, so the applicant is among the recipients: the
    // leader's request causes this join, and the applicant has no reply of its own to learn from.
    AddMember(world, *club, applicant);
    const ServerChatEntry& entry = NewEntry(world, *club, "join", applicant);
    PushToMembers(world, *club, entry, outcome.pushes);
    // The admitted player learns the club it is now in.
    const Json keys = ClubKeys(*club, applicant);
    // The club's keys go into the inner "data" object of the applicant's message, beside the help
    // counts; the other members' messages stay as they are.
    for (Push& push : outcome.pushes) {
        if (push.first == applicant) {
            for (auto& [key, value] : keys.items()) push.second["data"][key] = value;
        }
    }
    return outcome;
}

EndPointOutcome Accept(EndPointContext& p_context) { return Answer(p_context, true); }
EndPointOutcome Reject(EndPointContext& p_context) { return Answer(p_context, false); }

EndPointOutcome Chats(EndPointContext& p_context) {
    const ServerWorld& world = p_context.world;
    const int64_t viewer = p_context.account->userId;
    const ServerClub* club = p_context.world.clubs.ClubOf(viewer);
    EndPointOutcome outcome;
    Json chats = Json::array(), pending = Json::array();
    if (club != nullptr) {
        // All clubs share one log, so the entries of other clubs are passed over here.
        for (const ServerChatEntry& entry : world.clubs.chat) {
            if (entry.clubId == club->clubId) chats.push_back(EntryFor(world, entry, viewer));
        }
        // Only the leader can answer requests, so other members get an empty list.
        for (int64_t applicant : club->leader == viewer ? club->pending : std::vector<int64_t>{}) {
            const Account* account = AccountOf(world, applicant);
            pending.push_back({{"username", account ? account->username : std::string()},
                               {"user_id", applicant},
                               {"avatar", account ? account->avatar : 0},
                               {"avatar_background", account ? account->avatarBackground : 0}});
        }
    }
    auto last = world.clubs.lastHelpRequest.find(viewer);
    // What is left of the wait, or 0 for a player who has never asked. With a wait of 14400 and a
    // request made 3600 ago, 10800 remains; a wait that has run out also gives 0.
    const int64_t wait = last == world.clubs.lastHelpRequest.end()
                             ? 0
                             : std::max<int64_t>(0, last->second + ClubWorld::kHelpRequestWait - world.now);
    // A player without a club gets a normal reply with zero counts and empty lists, not a refusal.
    // All members are counted as online.
    outcome.payload = {{"member_count", club ? static_cast<int64_t>(club->members.size()) : 0},
                       {"online_count", club ? static_cast<int64_t>(club->members.size()) : 0},
                       {"help_request_wait", wait},
                       {"chats", chats},
                       {"pending", pending}};
    return outcome;
}

EndPointOutcome Chat(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    ServerClub* club = world.clubs.ClubOf(p_context.account->userId);
    if (club == nullptr) return Refused("invalid_value");
    EndPointOutcome outcome;
    const ServerChatEntry& entry =
        NewEntry(world, *club, "text", p_context.account->userId, TextField(p_context.request, "text"));
    // The sender is a member too and gets the line back as a push marked "self"; the reply itself
    // carries nothing.
    PushToMembers(world, *club, entry, outcome.pushes);
    return outcome;
}

// A new help request replaces the player's older one; one is allowed every 4 hours.
EndPointOutcome HelpRequest(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    const int64_t userId = p_context.account->userId;
    ServerClub* club = world.clubs.ClubOf(userId);
    if (club == nullptr) return Refused("invalid_value");
    auto last = world.clubs.lastHelpRequest.find(userId);
    // The wait belongs to the player and not to the club, so changing clubs does not shorten it. A
    // request is allowed again at the very moment when Chats reports a wait of 0.
    if (last != world.clubs.lastHelpRequest.end() && world.now < last->second + ClubWorld::kHelpRequestWait)
        return Refused("invalid_value");
    world.clubs.lastHelpRequest[userId] = world.now;
    std::set<int64_t> helpers;
    for (auto it = world.clubs.chat.begin(); it != world.clubs.chat.end(); ++it) {
        if (it->clubId == club->clubId && it->userId == userId && it->chatType == "help") {
            // The helpers are carried over before the old entry goes: a request with 3 helps
            // continues at 3, and those players cannot help a second time. The loop must stop
            // right after the erase, which makes its iterator unusable.
            helpers = it->helpers;
            world.clubs.chat.erase(it);
            break;
        }
    }
    EndPointOutcome outcome;
    ServerChatEntry& entry = NewEntry(world, *club, "help", userId);
    // Must be set before the push, since the messages read the number of helps from this set.
    entry.helpers = std::move(helpers);
    PushToMembers(world, *club, entry, outcome.pushes);
    return outcome;
}

// A player has at most one open request in a club, because HelpRequest removes the old one before
// adding another, so the first match is the one. The pointer leads into the log and is good until
// the log changes.
ServerChatEntry* HelpRequestOf(ServerWorld& io_world, int64_t p_clubId, int64_t p_userId) {
    for (ServerChatEntry& entry : io_world.clubs.chat) {
        if (entry.clubId == p_clubId && entry.userId == p_userId && entry.chatType == "help") return &entry;
    }
    return nullptr;
}

// One coin for the helper; the fifth help tells the requester that the request is full.
EndPointOutcome Help(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    Account& helper = *p_context.account;
    ServerClub* club = world.clubs.ClubOf(helper.userId);
    const int64_t requester = WholeField(p_context.request, "user_id");
    ServerChatEntry* request = club ? HelpRequestOf(world, club->clubId, requester) : nullptr;
    // The request is looked up in the helper's own club, so a requester from elsewhere is not
    // found. One's own request and a second help for the same request are refused with the same
    // code.
    if (request == nullptr || requester == helper.userId || request->helpers.contains(helper.userId))
        return Refused("help_not_found");
    // Recorded before the limit is tested, so that a late helper who taps again is stopped by the
    // check above and is paid only once. With a limit of 5, the sixth helper makes the set 6 and
    // takes the refusal branch below.
    request->helpers.insert(helper.userId);
    // A help that comes too late is refused, but the helper's game has paid its coin on the tap: the
    // balance keeps it (once per request), so the reload after the refusal agrees with the game.
    if (static_cast<int64_t>(request->helpers.size()) > ClubWorld::kFullHelp) {
        helper.coins = std::min(kMaxBalance, helper.coins + 1);
        return Refused("help_is_full");
    }
    helper.coins = std::min(kMaxBalance, helper.coins + 1);
    // Reached only by helps within the limit, so late ones earn their coin but raise neither the
    // player's count nor the club's.
    ++world.clubs.helpsGiven[helper.userId];
    ++club->helps;
    EndPointOutcome outcome;
    // The test is for equality so that the notice goes out once, with the help that fills the
    // request; later ones have been refused above.
    if (static_cast<int64_t>(request->helpers.size()) == ClubWorld::kFullHelp) {
        // A notice for the requester only; it takes a chat id of its own and stays out of the log.
        ServerChatEntry notice{
            world.clubs.nextChatId++, club->clubId, "help_is_full", requester, world.now, {}, {}};
        outcome.pushes.push_back({requester, Activity(world, notice, requester)});
    }
    return outcome;
}

EndPointOutcome Collect(EndPointContext& p_context) {
    ServerWorld& world = p_context.world;
    Account& account = *p_context.account;
    ServerClub* club = world.clubs.ClubOf(account.userId);
    ServerChatEntry* request = club ? HelpRequestOf(world, club->clubId, account.userId) : nullptr;
    // No club, no request and a request not yet full all give the same code.
    if (request == nullptr || static_cast<int64_t>(request->helpers.size()) < ClubWorld::kFullHelp)
        return Refused("help_not_found");
    // The id is copied because the pointer leads into the log that the next line erases from.
    const int64_t chatId = request->chatId;
    std::erase_if(world.clubs.chat, [chatId](const ServerChatEntry& e) { return e.chatId == chatId; });
    // The request is gone by now, so its hint is paid once. The time of the last request is left
    // alone, so collecting early does not allow a new one sooner.
    account.hints = std::min(kMaxBalance, account.hints + 1);
    return {};
}

// An id travels as text but must be a whole number from 1 up, which the handlers then read through
// WholeField.
KeySpec Id(const char* p_name) { return {p_name, F::Text, false, WholeRange{1, INT64_MAX}}; }

// Founding and editing share this list because both go through ApplyForm; a key added to one of
// the two functions belongs in the other as well.
std::vector<KeySpec> FormKeys() {
    return {{"club_name", F::Text},
            {"club_description", F::Text},
            {"club_color", F::Text, false, WholeRange{0, 9999}},
            {"club_icon", F::Text, false, WholeRange{0, 9999}},
            {"experience_required", F::Text, false, WholeRange{0, kMaxBalance}},
            {"join_type", F::Text},
            {"auto_leave", F::Text, false, WholeRange{0, 365}}};
}

}  // namespace

// Goes from player to club id to club, and gives null if either step finds nothing. The pointer
// leads to the stored club, so changes made through it last, and it must not be used once the club
// is erased.
ServerClub* ClubWorld::ClubOf(int64_t p_userId) {
    auto member = memberOf.find(p_userId);
    if (member == memberOf.end()) return nullptr;
    auto club = clubs.find(member->second);
    return club == clubs.end() ? nullptr : &club->second;
}

// Repeats the lookup of ClubOf because that method cannot be called on a const world. The keys are
// written for a player without a club too, as 0 or empty text, so that the receiver can replace
// older values.
void WriteClubKeys(const ServerWorld& p_world, int64_t p_userId, Json& o_reply, bool p_withRole) {
    auto member = p_world.clubs.memberOf.find(p_userId);
    auto club = member == p_world.clubs.memberOf.end() ? p_world.clubs.clubs.end()
                                                       : p_world.clubs.clubs.find(member->second);
    const bool inClub = club != p_world.clubs.clubs.end();
    o_reply["club_id"] = inClub ? club->second.clubId : 0;
    o_reply["club_name"] = inClub ? club->second.name : std::string();
    o_reply["club_color"] = inClub ? club->second.clubColor : 0;
    o_reply["club_icon"] = inClub ? club->second.clubIcon : 0;
    if (p_withRole)
        o_reply["club_role"] = !inClub ? "" : club->second.leader == p_userId ? "leader" : "member";
}

std::vector<Push> AutoKick(ServerWorld& io_world, int64_t p_userId, int64_t p_days) {
    std::vector<Push> pushes;
    ServerClub* club = io_world.clubs.ClubOf(p_userId);
    if (club == nullptr) return pushes;
    // The number of days travels as JSON text inside the entry's text, so 7 days give {"days":7}.
    const ServerChatEntry& entry =
        NewEntry(io_world, *club, "auto_kick", p_userId, Json{{"days", p_days}}.dump());
    // Pushed before the removal so that the player concerned is told too. Unlike Kick, this leaves
    // the club's kicked set alone, so the player may join again.
    PushToMembers(io_world, *club, entry, pushes);
    RemoveMember(io_world, *club, p_userId);
    return pushes;
}

// The handlers here use the context's account without testing for null, so it must be set before
// one of them is called.
void AddClubEndPoints(EndPointTable& io_table) {
    io_table["club_create"] = {FormKeys(), false, Create};
    io_table["club_edit"] = {FormKeys(), false, Edit};
    io_table["club_profile"] = {{Id("club_id")}, false, Profile};
    io_table["club_leave"] = {{}, false, Leave};
    io_table["club_list"] = {{}, false, List};
    io_table["club_search"] = {{{"club_name", F::Text}}, false, Search};
    io_table["club_join"] = {{Id("club_id")}, false, Join};
    io_table["club_cancel"] = {{}, false, Cancel};
    io_table["club_kick"] = {{Id("user_id")}, false, Kick};
    io_table["club_chats"] = {{}, false, Chats};
    io_table["club_accept"] = {{Id("user_id")}, false, Accept};
    io_table["club_reject"] = {{Id("user_id")}, false, Reject};
    io_table["club_chat"] = {{{"text", F::Text}}, false, Chat};
    io_table["club_help"] = {{Id("user_id")}, false, Help};
    io_table["club_help_request"] = {{}, false, HelpRequest};
    io_table["club_help_collect"] = {{}, false, Collect};
}

}  // namespace gridlark::testserver
