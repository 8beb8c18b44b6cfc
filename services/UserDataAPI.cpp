/*
 * Sends the player data requests and routes the profile replies to the stores they belong to. Both
 * profile calls go through SendProfileRequest, which notes the request id together with the user
 * id it asked for; PlayerProfileCallback later looks that pair up to choose between the player's
 * own stores and the other-profile store. Start has to run before a reply can reach that callback.
 * The other requests are built and handed on here without any handling of an answer.
 */
#include "services/UserDataAPI.h"

#include <algorithm>

#include "foundation/DataManager.h"
#include "services/OtherUserProfileSO.h"
#include "services/ReplyFields.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

// Profile requests remembered for their replies; more are never out at once in the game.
constexpr size_t kRememberedProfileRequests = 32;

}  // namespace

void UserDataAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::player_profile,
                        [this](const platform::Json& p_reply) { PlayerProfileCallback(p_reply); });
}

WssContent UserDataAPI::ABTestContent(int32_t p_TestIndex, const std::string& p_Group) {
    WssContent content;
    content.emplace_back("test", std::to_string(p_TestIndex));
    content.emplace_back("group", p_Group);
    return content;
}

void UserDataAPI::PlayerProfile() {
    const int32_t self = DataManager::UserData()->userId;
    SendProfileRequest(self, std::to_string(self));
}

void UserDataAPI::OtherPlayerProfile(int32_t p_PlayerId) {
    // The store gets the id here because the reply handler passes it only the reply, not the user
    // id it was matched to.
    DataManager::OtherUserProfile()->userId = p_PlayerId;
    SendProfileRequest(p_PlayerId, p_PlayerId);
}

void UserDataAPI::SendProfileRequest(int32_t p_UserId, WssValue p_sentId) {
    RequestedProfileUserID = p_UserId;
    WssContent content;
    content.emplace_back("user_id", std::move(p_sentId));
    const int32_t requestId = SendAPIRequest(E_WssEndPoint::player_profile, content);
    // Dropping the front entry before adding keeps the list at 32 at most, so requests that are
    // never answered cannot make it grow.
    if (_profileRequests.size() == kRememberedProfileRequests) _profileRequests.pop_front();
    _profileRequests.emplace_back(requestId, p_UserId);
}

// Matching by request id keeps overlapping requests apart. If request 11 asked for user 5 and
// request 12 for user 8, the reply to 11 gives 5 although 8 was asked for last. A match is used
// up, so a second reply with the same id takes the fallback.
int32_t UserDataAPI::ProfileUserIdOf(const platform::Json& p_reply) {
    const int32_t requestId = RequestIdOf(p_reply);
    auto it = std::find_if(_profileRequests.begin(), _profileRequests.end(),
                           [requestId](const auto& p_request) { return p_request.first == requestId; });
    if (it == _profileRequests.end()) return RequestedProfileUserID;
    const int32_t userId = it->second;
    _profileRequests.erase(it);
    return userId;
}

void UserDataAPI::PlayerProfileCallback(const platform::Json& p_reply) {
    // The own id is read when the reply arrives, not when the request was sent.
    if (ProfileUserIdOf(p_reply) == DataManager::UserData()->userId) {
        OwnProfileCallback(p_reply);
    } else {
        DataManager::OtherUserProfile()->SetProfileData(p_reply);
    }
}

void UserDataAPI::OwnProfileCallback(const platform::Json& p_reply) {
    DataManager::UserProfile()->UpdateFromServer(p_reply);
    // Each part is applied only when the reply carries it, so a partial reply leaves the stored
    // experience, statistics or medals as they were.
    if (std::optional<int32_t> experience = PresentIntegerOf(p_reply, "experience"))
        DataManager::UserInventory()->SetExperienceValue(*experience);
    UserProgressSO& progress = *DataManager::UserProgress();
    if (const platform::Json* statistics = PresentNodeOf(p_reply, "statistics", true))
        progress.UpdateStatisticsFromServer(*statistics);
    if (const platform::Json* medals = PresentNodeOf(p_reply, "roadmap_medals", true))
        progress.UpdateRoadmapMedalsFromServer(*medals);
}

void UserDataAPI::StatisticsReset(E_SudokuDifficulty p_Difficulty) {
    WssContent content;
    content.emplace_back("type",
                         p_Difficulty == E_SudokuDifficulty::daily_challenge ? "daily_challenge" : "normal");
    // The enum value is shifted by one for the server: the enumerator with value 0 is sent as "1".
    content.emplace_back("difficulty", std::to_string(static_cast<int32_t>(p_Difficulty) + 1));
    SendAPIRequest(E_WssEndPoint::statistics_reset, content);
}

void UserDataAPI::PlayerProfileEdit(const std::string& p_Username, int32_t p_Avatar,
                                    int32_t p_AvatarBackground) {
    WssContent content;
    // Omitted fields are not sent at all, and 0 is a real avatar id. An empty name with avatar 3
    // and background -1 sends only "avatar" = "3".
    if (!p_Username.empty()) content.emplace_back("username", p_Username);
    if (p_Avatar >= 0) content.emplace_back("avatar", std::to_string(p_Avatar));
    if (p_AvatarBackground >= 0)
        content.emplace_back("avatar_background", std::to_string(p_AvatarBackground));
    SendAPIRequest(E_WssEndPoint::settings_update, content);
}

void UserDataAPI::SetABTestValue(int32_t p_TestIndex, const std::string& p_Group) {
    QueueApiRequest(E_WssEndPoint::ab_test, ABTestContent(p_TestIndex, p_Group));
}

void UserDataAPI::ForceABTestValue(int32_t p_TestIndex, const std::string& p_Group) {
    SendAPIRequest(E_WssEndPoint::ab_test, ABTestContent(p_TestIndex, p_Group));
}

}  // namespace gridlark
