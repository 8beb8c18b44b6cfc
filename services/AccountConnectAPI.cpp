/*
 * Sends the requests that link, unlink and recover an account, and acts on their replies, which
 * arrive later through the listeners set up in Start. The handlers do not read the provider from a
 * reply: each request stores it first, and the handler looks it up there. Linking and unlinking
 * share CachedProvider, so only one of them should be under way at a time, while a recovery has a
 * field of its own. A link that does not succeed opens the recovery popup, and a successful
 * recovery replaces the local account and restarts the game.
 */
#include "services/AccountConnectAPI.h"

#include "foundation/DataManager.h"
#include "foundation/E_ScreenName.h"
#include "foundation/GameManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "services/AppleManager.h"
#include "services/GoogleManager.h"
#include "services/ReplyFields.h"
#include "services/UserDataSO.h"

namespace gridlark {

// The returned view points at a string literal, so it stays valid for the whole run. The switch
// has no default, which lets a compiler warn about an unhandled provider; a value outside the enum
// ends up as "none" too.
std::string_view ConnectProviderName(E_ConnectProvider p_provider) {
    switch (p_provider) {
        case E_ConnectProvider::apple:
            return "apple";
        case E_ConnectProvider::google:
            return "google";
        case E_ConnectProvider::none:
            break;
    }
    return "none";
}

// Has to run before the first request, or its reply finds no handler. The listeners capture this,
// so the module must live as long as they can be called.
void AccountConnectAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::account_connect,
                        [this](const platform::Json& p_reply) { ConnectReplyHandler(p_reply); });
    RegisterAPIListener(E_WssEndPoint::account_disconnect,
                        [this](const platform::Json& p_reply) { DisconnectReplyHandler(p_reply); });
    RegisterAPIListener(E_WssEndPoint::account_recover,
                        [this](const platform::Json& p_reply) { RecoverReplyHandler(p_reply); });
}

namespace {

// The provider by name, the platform account's id, then its token and e-mail in the order the end point
// takes them.
WssContent AccountContent(E_ConnectProvider p_provider, const std::string& p_id,
                          std::initializer_list<std::pair<const char*, std::string>> p_then) {
    WssContent content;
    content.emplace_back("provider", std::string(ConnectProviderName(p_provider)));
    content.emplace_back("id", p_id);
    for (const auto& [key, value] : p_then) content.emplace_back(key, value);
    return content;
}

}  // namespace

void AccountConnectAPI::AccountConnect(E_ConnectProvider p_ConnectProvider, const std::string& p_UserId,
                                       const std::string& p_Token, const std::string& p_Email) {
    // Stored before sending, so the handler finds the right provider however soon the reply comes.
    CachedProvider = p_ConnectProvider;
    // The e-mail goes before the token here and after it in AccountRecover. AccountContent keeps
    // the order it is given, so do not align the two calls.
    SendAPIRequest(E_WssEndPoint::account_connect,
                   AccountContent(p_ConnectProvider, p_UserId, {{"email", p_Email}, {"token", p_Token}}));
}

void AccountConnectAPI::AccountRecover(E_ConnectProvider p_RecoverProvider, const std::string& p_UserId,
                                       const std::string& p_Token, const std::string& p_Email) {
    RecoverProvider = p_RecoverProvider;
    SendAPIRequest(E_WssEndPoint::account_recover,
                   AccountContent(p_RecoverProvider, p_UserId, {{"token", p_Token}, {"email", p_Email}}));
}

// Only the provider is sent; no id or token goes along.
void AccountConnectAPI::AccountDisconnect(E_ConnectProvider p_ConnectProvider) {
    CachedProvider = p_ConnectProvider;
    WssContent content;
    content.emplace_back("provider", std::string(ConnectProviderName(p_ConnectProvider)));
    SendAPIRequest(E_WssEndPoint::account_disconnect, content);
}

// True means that a request was passed on, not that the account was recovered; that is known only
// in RecoverReplyHandler.
bool AccountConnectAPI::RecoverWithStored(E_ConnectProvider p_provider) {
    const UserDataSO& user = *DataManager::UserData();
    switch (p_provider) {
        case E_ConnectProvider::apple:
            AccountRecover(p_provider, user.appleId, user.appleToken, user.appleEmail);
            return true;
        case E_ConnectProvider::google:
            AccountRecover(p_provider, user.googleId, user.googleToken, user.googleEmail);
            return true;
        case E_ConnectProvider::none:
            break;
    }
    return false;
}

// Acts only on the sign-in that belongs to the running platform, and only if SetSignIns supplied
// it. On Android, a recovery through Apple signs Google out, while one through Google leaves it
// alone.
void AccountConnectAPI::LeavePlatformSignIn(E_ConnectProvider p_keep) {
    const platform::PlatformKind kind = platform::Device::Platform();
    if (kind == platform::PlatformKind::Android && p_keep != E_ConnectProvider::google && _google)
        _google->SignOut();
    if (kind == platform::PlatformKind::IOS && p_keep != E_ConnectProvider::apple && _apple)
        _apple->FakeSignOut();
}

// Any status other than "connected", a missing one included, counts as a duplicate. Listeners hear
// the outcome before the recovery popup is shown.
void AccountConnectAPI::ConnectReplyHandler(const platform::Json& p_reply) {
    const bool connected = PresentTextOf(p_reply, "status").value_or("") == "connected";
    const E_ConnectStatus status = connected ? E_ConnectStatus::connected : E_ConnectStatus::duplicate;
    if (CachedProvider == E_ConnectProvider::apple) OnAppleSignIn.Raise(status);
    if (CachedProvider == E_ConnectProvider::google) OnGoogleSignIn.Raise(status);
    if (connected) return;
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_RecoverAccount);
}

// The reply's content is not read: its arrival is the signal, and CachedProvider picks the popup
// and the event. With no provider stored, nothing happens.
void AccountConnectAPI::DisconnectReplyHandler(const platform::Json&) {
    if (CachedProvider == E_ConnectProvider::google) {
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_GoogleRevoke);
        OnGoogleRevoke.Raise();
    } else if (CachedProvider == E_ConnectProvider::apple) {
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_AppleRevoke);
        OnAppleRevoke.Raise();
    }
}

// The recovered account replaces this device's: its stores go, the server's copy of its progress comes in,
// and the game starts again with it.
void AccountConnectAPI::RecoverReplyHandler(const platform::Json& p_reply) {
    const std::optional<int32_t> userId = PresentIntegerOf(p_reply, "user_id");
    const std::optional<std::string> token = PresentTextOf(p_reply, "access_token");
    // Checked before anything is changed, so a rejected reply leaves the current account, its
    // files and its sign-in as they were.
    if (!userId || *userId <= 0 || !token || token->empty()) {
        platform::Log::Error(
            "[AccountConnectAPI] account_recover reply without a usable account; kept this one");
        return;
    }
    UserDataSO& user = *DataManager::UserData();
    user.SaveUserAuthData(*userId, *token);
    LeavePlatformSignIn(RecoverProvider);
    DataManager::DeleteFilesForAccountRecover();
    // Must follow the deletion above, which would otherwise come after the recovered progress and
    // could remove it.
    user.TakeOverAccountProgress(p_reply);
    platform::Log::Infof("[AccountConnectAPI] Recovered the account {} through {}", *userId,
                         ConnectProviderName(RecoverProvider));
    // Comes last, so the game starts again only once the new credentials and progress are in
    // place.
    GameManager::RestartGame();
}

}  // namespace gridlark
