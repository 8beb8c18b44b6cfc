/*
 * Runs the Google sign-in and keeps the account store in line with it. SignIn keeps the caller's
 * callback and starts the service, whose result comes back to SignInResultHandler; only an Ok
 * result is stored and runs the callback. SignOut and Revoke both sign out and drop the stored
 * data, and Revoke also disconnects and asks the server to unlink.
 */
#include "services/GoogleManager.h"

#include <fmt/format.h>

#include <utility>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "services/AccountConnectAPI.h"
#include "services/AnalyticsManager.h"
#include "services/ApiManager.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

void SetCrashKey(const std::string& p_value) { AnalyticsManager::SetCustomKey("GoogleManager", p_value); }

}  // namespace

void GoogleManager::Awake() {
    _service.LoadOutcomes("google", AppSettings::StandInOutcomes());
    // The configuration: the web client id, no games sign-in, the e-mail and the id token.
    _configured = true;
}

void GoogleManager::SignIn(std::function<void()> p_OnSuccess) {
    // Set before the service is called, so that a result delivered at once already finds it; a
    // callback left from an earlier attempt is replaced.
    OnSignInSuccess = std::move(p_OnSuccess);
    _configured = true;
    _service.SignIn([this](const platform::SignInResult& p_result) { SignInResultHandler(p_result); });
}

void GoogleManager::SignInResultHandler(const platform::SignInResult& p_result) {
    using K = platform::SignInResultKind;
    // Error, exception and cancel return from inside the switch, so nothing is stored and the
    // callback does not run.
    switch (p_result.kind) {
        case K::Error:
            platform::Log::Errorf("[Google Manager] Sign in Error: {} - {}", p_result.errorCode,
                                  p_result.errorMessage);
            SetCrashKey(fmt::format("Sign in error: {} - {}", p_result.errorCode, p_result.errorMessage));
            return;
        case K::Exception:
            platform::Log::Errorf("[Google Manager] Sign in Exception: {}", p_result.errorMessage);
            SetCrashKey(fmt::format("Sign in exception: {}", p_result.errorMessage));
            return;
        case K::Cancel:
            platform::Log::Info("[Google Manager] Sign in Canceled]");
            return;
        case K::Ok:
            break;
    }
    // The e-mail is shown masked; the id token and the code never.
    const std::string who = p_result.accountId + " - " + platform::MaskEmail(p_result.email);
    SetCrashKey("SignIn as " + who);
    platform::Log::Info("[Google Manager] Signed in! " + who);
    DataManager::UserData()->SaveGoogleAuthData(p_result.accountId, p_result.idToken, p_result.email,
                                                p_result.authCode);
    // Emptied before the call, so the callback runs at most once and may start a new SignIn whose
    // own callback is not wiped afterwards.
    if (auto action = std::exchange(OnSignInSuccess, nullptr)) action();
}

void GoogleManager::SignOut() {
    _service.SignOut();
    DataManager::UserData()->RemoveGoogleAuthData();
}

void GoogleManager::Revoke() {
    _service.SignOut();
    _service.Disconnect();
    DataManager::UserData()->RemoveGoogleAuthData();
    ApiManager::AccountConnect()->AccountDisconnect(E_ConnectProvider::google);
}

}  // namespace gridlark
