/*
 * Keeps the player's Apple link in step with the platform's sign-in service. A successful login
 * writes the account data to the user store, and the service's answers and revocations update a
 * cached state together with the store's authorized flag. The service answers through callbacks,
 * so the cached state is what callers get in the meantime. Unlinking clears the store first and
 * then tells the server through the hub.
 */
#include "services/AppleManager.h"

#include <fmt/format.h>

#include <string>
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

void SetCrashKey(const std::string& p_value) { AnalyticsManager::SetCustomKey("AppleManager", p_value); }

}  // namespace

void AppleManager::Start() {
    _service.LoadOutcomes("apple", AppSettings::StandInOutcomes());
    if (!_service.IsSupported()) return;
    _clientCreated = true;
    // A revocation changes only the state and the flag; the Apple ID stays stored, so a later
    // check still has an ID to ask about.
    _service.SetRevokedHandler([this](std::string_view p_result) {
        platform::Log::Info("[AppleManager] CredentialsRevokedCallback - Result: " + std::string(p_result));
        _credentialState = platform::CredentialState::Revoked;
        DataManager::UserData()->appleCredentialAuthorized = false;
    });
    platform::Log::Info("[AppleManager] Getting Credentials at game start...");
    if (!DataManager::UserData()->appleId.empty()) CredentialState();
}

// The action is held until a login succeeds: a failed or unsupported attempt leaves it in place,
// and a second call replaces it.
void AppleManager::SignInWithApple(std::function<void()> p_OnSuccess) {
    OnSignInSuccess = std::move(p_OnSuccess);
    Login();
}

void AppleManager::Login() {
    if (!_service.IsSupported()) {
        platform::Log::Info("[AppleManager] NOT SUPPORTED PLATFORM");
        return;
    }
    _service.SignIn([this](const platform::SignInResult& p_result) {
        if (p_result.kind != platform::SignInResultKind::Ok) {
            platform::Log::Errorf(
                "[AppleManager] Login Failed \nerror.GetAuthorizationErrorCode(): {} \nerror.Code: {} \n"
                "error.Domain: AuthorizationError \nerror.Description: {} \nerror.LocalizedFailureReason: {} "
                "\nerror.LocalizedRecoverySuggestion: ",
                p_result.errorCode, p_result.errorCode, p_result.errorMessage, p_result.errorMessage);
            SetCrashKey(fmt::format("Sign in error: {} - {} - {}", p_result.errorCode, p_result.errorMessage,
                                    p_result.errorMessage));
            return;
        }
        // An Ok result without an account ID counts as a failure, so the stored data stays
        // untouched.
        if (p_result.accountId.empty()) {
            platform::Log::Error("[AppleManager] Apple Id Credential == NULL");
            return;
        }
        const std::string who = p_result.accountId + " - " + platform::MaskEmail(p_result.email);
        platform::Log::Info("[AppleManager] Successful login! " + who);
        SetCrashKey("Sign in success: " + who);
        UserDataSO& user = *DataManager::UserData();
        user.SaveAppleAuthData(p_result.accountId, p_result.idToken, p_result.email, p_result.authCode);
        _credentialState = platform::CredentialState::Authorized;
        user.appleCredentialAuthorized = true;
        // The member is emptied before the call, so the action runs once and may itself start
        // another sign-in without losing the new action. It runs last, when the account data and
        // flag are already set.
        if (auto action = std::exchange(OnSignInSuccess, nullptr)) action();
    });
}

// Needs a running hub, since the module is reached through its instance. The request names only
// the provider, so the ID can be forgotten first.
void AppleManager::Revoke() {
    FakeSignOut();
    ApiManager::AccountConnect()->AccountDisconnect(E_ConnectProvider::apple);
}

void AppleManager::FakeSignOut() { DataManager::UserData()->RemoveAppleAuthData(); }

// Without a stored ID the answer is NotFound and the platform is not asked. Otherwise the cached
// value is returned: if the platform answers later, the first call after a start gives NotFound,
// and a call after an Authorized answer gives Authorized.
platform::CredentialState AppleManager::CredentialState() {
    UserDataSO& user = *DataManager::UserData();
    if (user.appleId.empty()) {
        _credentialState = platform::CredentialState::NotFound;
        user.appleCredentialAuthorized = false;
        return _credentialState;
    }
    _service.GetCredentialState(user.appleId, [this](platform::CredentialState p_state, bool p_ok) {
        // A failed query counts as NotFound, so it also clears the authorized flag.
        if (!p_ok) {
            platform::Log::Error("[AppleManager] Something went wrong when trying to get CredentialsState");
            p_state = platform::CredentialState::NotFound;
        } else {
            platform::Log::Infof("[AppleManager] Credentials State: {}", static_cast<int32_t>(p_state));
        }
        _credentialState = p_state;
        DataManager::UserData()->appleCredentialAuthorized = p_state == platform::CredentialState::Authorized;
    });
    return _credentialState;
}

}  // namespace gridlark
