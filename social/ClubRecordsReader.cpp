/*
 * Turns JSON from the server into plain club records. The record builders read their fields
 * through Integer, Text and Flag, which replace what they cannot read with a neutral value, so a
 * damaged entry still gives a record. Picture ids are then wrapped by the art database, which has
 * to be available before a record with pictures is read, and enumeration names are looked up from
 * their text. The date functions form a pair: ChatEntry stamps its entry with DateText, and
 * ParseDateText turns such text back into a time.
 */
#include "social/ClubRecordsReader.h"

#include <fmt/format.h>

#include <cstdio>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "services/ReplyFields.h"

namespace gridlark {
namespace {

using platform::Json;

// Lives as long as the program, so NodeOf can hand out a reference to it when there is no object
// to return.
const Json kEmpty = Json::object();

// The key's object, or an empty object.
const Json& NodeOf(const Json& p_node, const char* p_key) {
    // PresentNodeOf is asked only about objects. A "data" that is missing, a number or an array
    // ends as kEmpty, so callers can go on reading keys from the result without a check.
    const Json* node = p_node.is_object() ? PresentNodeOf(p_node, p_key) : nullptr;
    return node != nullptr && node->is_object() ? *node : kEmpty;
}

// The pointer is dereferenced unchecked: the database must exist before any avatar, background,
// emblem or icon is read.
const GameLocalDatabase& Art() { return *DataManager::GameLocalDatabase(); }
// A missing avatar reaches Wrap as id 0 and is treated like any other id. The three helpers below
// work the same way, each with the size of its own art table.
int32_t Avatar(const Json& p_node, const char* p_key) {
    return GameLocalDatabase::Wrap(ClubRecordsReader::Integer(p_node, p_key), Art().AvatarsMaxAmount());
}
int32_t Background(const Json& p_node, const char* p_key) {
    return GameLocalDatabase::Wrap(ClubRecordsReader::Integer(p_node, p_key),
                                   Art().AvatarBackgroundsMaxAmount());
}
int32_t Emblem(const Json& p_node) {
    return GameLocalDatabase::Wrap(ClubRecordsReader::Integer(p_node, "club_color"),
                                   Art().ClubColorsMaxAmount());
}
int32_t Icon(const Json& p_node) {
    return GameLocalDatabase::Wrap(ClubRecordsReader::Integer(p_node, "club_icon"),
                                   Art().ClubIconsMaxAmount());
}

// A missing or non-text value is looked up as empty text, so FromDescription alone decides what an
// unmatched name becomes.
template <class E>
E ByName(const Json& p_node, const char* p_key) {
    return EnumExtensionMethods::FromDescription<E>(ClubRecordsReader::Text(p_node, p_key));
}

}  // namespace

// A result of 0 can mean a real 0, a missing key or a node that is no object; callers that must
// tell these apart have to test for the key themselves, as ActivityClub does.
int32_t ClubRecordsReader::Integer(const Json& p_node, const char* p_key) {
    return p_node.is_object() ? PresentIntegerOf(p_node, p_key).value_or(0) : 0;
}

std::string ClubRecordsReader::Text(const Json& p_node, const char* p_key) {
    return p_node.is_object() ? PresentTextOf(p_node, p_key).value_or(std::string()) : std::string();
}

bool ClubRecordsReader::Flag(const Json& p_node, const char* p_key) { return Integer(p_node, p_key) == 1; }

ClubMemberData ClubRecordsReader::Member(const Json& p_member) {
    ClubMemberData member;
    member.username = Text(p_member, "username");
    member.userId = Integer(p_member, "user_id");
    member.avatar = Avatar(p_member, "avatar");
    member.avatarBackground = Background(p_member, "avatar_background");
    member.role = ByName<E_ClubPlayerRoleType>(p_member, "role");
    member.isSelf = Flag(p_member, "self");
    member.helps = Integer(p_member, "helps");
    member.experience = Integer(p_member, "experience");
    return member;
}

// membersCount is the server's own figure and is not derived from membersList, so the two may
// differ.
ClubData ClubRecordsReader::Profile(const Json& p_reply, int32_t p_clubId) {
    ClubData club;
    club.clubId = p_clubId;
    club.name = Text(p_reply, "club_name");
    club.description = Text(p_reply, "club_description");
    club.clubColor = Emblem(p_reply);
    club.clubIcon = Icon(p_reply);
    club.membersCount = Integer(p_reply, "member_count");
    club.experienceRequired = Integer(p_reply, "experience_required");
    club.autoLeave = Integer(p_reply, "auto_leave");
    club.clubExperience = Integer(p_reply, "club_experience");
    club.helps = Integer(p_reply, "helps");
    club.kickedRecently = Flag(p_reply, "kicked_recently");
    club.joinType = ByName<E_ClubJoinType>(p_reply, "join_type");
    // Without a readable "members" node the list stays empty. Members keep the order of the reply,
    // and an element that is no object still adds a member with empty text and zero figures.
    if (const Json* members = p_reply.is_object() ? PresentNodeOf(p_reply, "members", true) : nullptr) {
        for (const Json& member : *members) club.membersList.push_back(Member(member));
    }
    return club;
}

ClubListData ClubRecordsReader::ListEntry(const Json& p_entry) {
    ClubListData entry;
    entry.clubId = Integer(p_entry, "club_id");
    entry.name = Text(p_entry, "club_name");
    entry.clubColor = Emblem(p_entry);
    entry.clubIcon = Icon(p_entry);
    entry.joinType = ByName<E_ClubJoinType>(p_entry, "join_type");
    entry.experienceRequired = Integer(p_entry, "experience_required");
    entry.membersCount = Integer(p_entry, "member_count");
    entry.pending = Flag(p_entry, "pending");
    return entry;
}

// The entry's own text and help state sit one level deeper, under "data"; the sender and the age
// are read from the entry itself.
ClubChatMessageData ClubRecordsReader::ChatEntry(const Json& p_entry, platform::DateTime p_now) {
    ClubChatMessageData entry;
    entry.id = Integer(p_entry, "chat_id");
    entry.username = Text(p_entry, "username");
    entry.userId = Integer(p_entry, "user_id");
    entry.self = Flag(p_entry, "self");
    entry.avatar = Avatar(p_entry, "avatar");
    entry.avatarBackground = Background(p_entry, "avatar_background");
    entry.chatType = ByName<E_ClubChatType>(p_entry, "chat_type");
    const Json& data = NodeOf(p_entry, "data");
    entry.chatTextData.textData = Text(data, "data");
    entry.chatTextData.received = Integer(data, "received");
    entry.chatTextData.alreadyHelped = Flag(data, "already_helped");
    entry.timeAgo = Integer(p_entry, "time_ago");
    // The server sends an age, not a date, so the date is only as right as p_now. With "time_ago"
    // 90 and p_now 14:01:00 the text shows 13:59:30; a missing age gives p_now itself.
    entry.dateTimeAgoString = DateText(p_now.AddSeconds(-entry.timeAgo));
    return entry;
}

ClubChatPendingData ClubRecordsReader::Pending(const Json& p_entry) {
    // The values are positional: their order has to follow that of ClubChatPendingData.
    return {Text(p_entry, "username"), Integer(p_entry, "user_id"), Avatar(p_entry, "avatar"),
            Background(p_entry, "avatar_background")};
}

std::optional<ClubData> ClubRecordsReader::ActivityClub(const Json& p_activity) {
    const Json& data = NodeOf(p_activity, "data");
    // Only the presence of the key is tested, because Integer would give 0 for a missing one.
    // NodeOf returns an object in every case, so contains can be asked directly.
    if (!data.contains("club_id")) return std::nullopt;
    ClubData club;
    club.clubId = Integer(data, "club_id");
    club.name = Text(data, "club_name");
    club.clubColor = Emblem(data);
    club.clubIcon = Icon(data);
    return club;
}

// Zero padding gives each part a fixed width, as in 03/05/2024 07:08:09. Fractions of a second are
// dropped. ParseDateText expects the same order of parts, so the two must change together.
std::string ClubRecordsReader::DateText(platform::DateTime p_local) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", p_local.Month(), p_local.Day(), p_local.Year(),
                       p_local.Hour(), p_local.Minute(), p_local.Second());
}

std::optional<platform::DateTime> ClubRecordsReader::ParseDateText(const std::string& p_text) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The final %c detects leftovers: exactly 6 conversions means six numbers and nothing after
    // them. "03/05/2024 07:08" stops at 5 and "03/05/2024 07:08:09x" reaches 7, so both are
    // refused.
    if (std::sscanf(p_text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%c", &month, &day, &year, &hour, &minute, &second,
                    &tail) != 6)
        return std::nullopt;
    // Month and year are checked before DaysInMonth is called with them. 02/30/2024 fails because
    // that month has 29 days. The tests below zero are needed since %2d also accepts a sign, as in
    // "-1".
    if (month < 1 || month > 12 || year < 1 || day < 1 ||
        day > platform::DateTime::DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59 ||
        hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    // The text carries no time zone, so the local kind has to be set here to match what DateText
    // writes.
    return platform::DateTime(year, month, day, hour, minute, second, 0, platform::DateTimeKind::Local);
}

}  // namespace gridlark
