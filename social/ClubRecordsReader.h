#pragma once
// Club records read from the server's keys. A missing key, or one of the wrong kind, reads as 0, false
// or empty text; picture ids are wrapped into the art tables; enumerations are matched by exact name.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/storage/JsonFields.h"
#include "social/ClubChatData.h"
#include "social/ClubData.h"
#include "social/ClubListData.h"

namespace gridlark {

class ClubRecordsReader {
  public:
    static int32_t Integer(const platform::Json& p_node, const char* p_key);
    static std::string Text(const platform::Json& p_node, const char* p_key);
    // True only when the value reads as the integer 1.
    static bool Flag(const platform::Json& p_node, const char* p_key);

    // A club_profile reply (the id is the caller's: the reply does not carry it).
    static ClubData Profile(const platform::Json& p_reply, int32_t p_clubId);
    static ClubMemberData Member(const platform::Json& p_member);
    static ClubListData ListEntry(const platform::Json& p_entry);
    // A chat entry of club_chats or a pushed club_activity, dated p_now less its "time_ago".
    static ClubChatMessageData ChatEntry(const platform::Json& p_entry, platform::DateTime p_now);
    static ClubChatPendingData Pending(const platform::Json& p_entry);
    // The club a pushed join names under "data", or nothing when it names none.
    static std::optional<ClubData> ActivityClub(const platform::Json& p_activity);

    // Local date text: month/day/year, a blank, then 24-hour hours:minutes:seconds.
    static std::string DateText(platform::DateTime p_local);
    static std::optional<platform::DateTime> ParseDateText(const std::string& p_text);
};

}  // namespace gridlark
