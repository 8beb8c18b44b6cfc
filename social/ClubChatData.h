#pragma once
// The chat of the own club: its entries (oldest first), the join requests waiting for the leader and
// the wait between two help requests of the player.
#include <cstdint>
#include <string>
#include <vector>

#include "social/E_ClubChatType.h"

namespace gridlark {

// The body of a chat entry and the counts of a help request.
struct ClubChatTextData {
    int32_t received = 0;        // helps a help request has received
    bool alreadyHelped = false;  // the player has helped this request
    std::string textData;        // the message; for an auto-kick line a JSON object with "days"

    void Fields(auto& v) {
        v("received", received);
        v("alreadyHelped", alreadyHelped);
        v("textData", textData);
    }
};

struct ClubChatMessageData {
    int32_t id = 0;  // the server's chat id; -1 for a local entry the server has not listed yet
    std::string username;
    int32_t userId = 0;
    bool self = false;
    int32_t avatar = -1;
    int32_t avatarBackground = -1;
    E_ClubChatType chatType = E_ClubChatType::text;
    ClubChatTextData chatTextData;
    int32_t timeAgo = 0;            // seconds between the entry and the server's answer
    std::string dateTimeAgoString;  // when the entry was made, local date text

    void Fields(auto& v) {
        v("id", id);
        v("username", username);
        v("userId", userId);
        v("self", self);
        v("avatar", avatar);
        v("avatarBackground", avatarBackground);
        v("chatType", chatType);
        v("chatTextData", chatTextData);
        v("timeAgo", timeAgo);
        v("dateTimeAgoString", dateTimeAgoString);
    }
};

// A join request waiting for the leader.
struct ClubChatPendingData {
    std::string username;
    int32_t userId = 0;
    int32_t avatarId = -1;
    int32_t avatarBackgroundId = -1;

    void Fields(auto& v) {
        v("username", username);
        v("userId", userId);
        v("avatarId", avatarId);
        v("avatarBackgroundId", avatarBackgroundId);
    }
};

struct ClubChatData {
    int32_t memberCount = 0;
    int32_t memberOnline = 0;
    std::vector<ClubChatMessageData> chatsMessagesData;
    std::vector<ClubChatPendingData> requestPendingData;
    int32_t helpRequestWaitTime = 0;
    // Local date text from which a new help request is allowed; empty before the first chat or request.
    std::string help_request_available_again_date;

    void Fields(auto& v) {
        v("memberCount", memberCount);
        v("memberOnline", memberOnline);
        v("chatsMessagesData", chatsMessagesData);
        v("requestPendingData", requestPendingData);
        v("helpRequestWaitTime", helpRequestWaitTime);
        v("help_request_available_again_date", help_request_available_again_date);
    }
};

}  // namespace gridlark
