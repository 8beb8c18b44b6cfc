/*
 * Takes a resolved link from the deep-link service, extracts the inviter's friend code and sends
 * it to the server. Start installs the handler, OnInviteLinkResolved picks the code,
 * SendFriendCode drops the player's own one, and a coroutine holds the rest back until the
 * dashboard scene is active.
 */
#include "social/InviteLinkListener.h"

#include "foundation/DataManager.h"
#include "foundation/E_SceneName.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/net/UrlCodec.h"
#include "platform/storage/JsonFields.h"
#include "services/FriendsInviteAPI.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

using platform::Log;

bool IsBlank(const std::string& p_text) { return p_text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void InviteLinkListener::InitInviteLinkListener() {
    _service.SetLinkHandler([this](const std::string& p_deepLink, const std::string& p_passthrough) {
        OnInviteLinkResolved(p_deepLink, p_passthrough);
    });
}

void InviteLinkListener::OnInviteLinkResolved(const std::string& p_deepLink,
                                              const std::string& p_passthrough) {
    Log::Info("[DeepLink] Resolved Link: " + p_deepLink);
    Log::Info("[DeepLink] Passtrough: " + p_passthrough);
    if (!IsBlank(p_passthrough)) {
        // With exceptions switched off, malformed text gives a discarded value, which is no object
        // and so ends at the warning below instead of throwing.
        const platform::Json data = platform::Json::parse(p_passthrough, nullptr, false);
        const auto code = data.is_object() ? data.find("friend_code") : data.end();
        if (!data.is_object()) {
            Log::Warning("[DeepLink] The passthrough is no JSON object: ignored");
            return;
        }
        // A passthrough that is an object but has no usable code ends the matter here; the link's
        // own query is not tried in its place.
        if (code == data.end() || !code->is_string() || IsBlank(code->get<std::string>())) return;
        return SendFriendCode(code->get<std::string>());
    }
    if (IsBlank(p_deepLink)) {
        Log::Info("[DeepLink] Passthrough empty and deeplink empty");
        return;
    }
    Log::Info("[DeepLink] Is not null " + p_deepLink);
    const size_t question = p_deepLink.find('?');
    // A link without '?' gives an empty query, which the next check turns away.
    const std::string query = question == std::string::npos ? std::string() : p_deepLink.substr(question + 1);
    if (query.find("friend_code=") == std::string::npos) {
        Log::Info("[DeepLink] Deeplink didn't contains friend code");
        return;
    }
    Log::Info("[DeepLink] Contains friend_code");
    // The check above only looks for the characters, which may also be the tail of a longer key. A
    // missing value therefore becomes an empty code and is stopped by the blank check.
    const std::string code = platform::QueryValue(query, "friend_code").value_or("");
    Log::Info("[DeepLink] Parsed friend_code " + code);
    if (IsBlank(code)) {
        Log::Info("[DeepLink] Friend Code Null");
        return;
    }
    SendFriendCode(code);
}

void InviteLinkListener::SendFriendCode(const std::string& p_code) {
    if (p_code == DataManager::UserData()->friendCode) {
        Log::Info("[DeepLink] The link carries the player's own friend code: nothing is sent");
        return;
    }
    platform::Scheduler::Current().Start(this, C_SendFriendCode(p_code));
}

// The code is taken by value because the coroutine outlives the call that started it; a reference
// could point to a string that is already gone.
platform::Routine InviteLinkListener::C_SendFriendCode(std::string p_code) {
    const std::string dashboard(SceneNameText(E_SceneName::Scene_Dashboard));
    // Looks once per frame with no time limit, and sends without waiting if the dashboard is
    // already active.
    while (platform::SceneManager::Current().ActiveSceneName() != dashboard)
        co_await platform::Wait::Frames(1);
    FriendsInviteAPI::FriendJoined(p_code);
    Log::Info("[DeepLink] Sent Friend Code to Server - CODE: " + p_code);
}

}  // namespace gridlark
