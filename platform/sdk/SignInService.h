#pragma once
// The local stand-in of a platform sign-in service (one instance per provider). What the next sign-in
// gives (an account, an error, an exception, a cancel), whether the platform supports the service and
// the state the platform reports for a stored credential come from the outcomes: the settings file or a
// test. Every call is recorded in "Data/sdk-log.jsonl" with the account id and a masked e-mail; tokens
// and codes are never recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/JsonFields.h"

namespace gridlark::platform {

enum class SignInResultKind : int32_t { Ok = 0, Error = 1, Exception = 2, Cancel = 3 };
enum class CredentialState : int32_t { Revoked = 0, Authorized = 1, NotFound = 2, Transferred = 3 };

struct SignInResult {
    SignInResultKind kind = SignInResultKind::Ok;
    std::string accountId;
    std::string email;
    std::string idToken;
    std::string authCode;
    int32_t errorCode = 0;
    std::string errorMessage;
};

struct SignInOutcomes {
    bool supported = true;
    SignInResult next;  // what every sign-in gives
    CredentialState credentialState = CredentialState::Authorized;
    bool credentialStateFails = false;
};

class SignInService {
  public:
    SignInOutcomes outcomes;
    // Names the provider ("google", "apple") and reads its object under "signIn" over the defaults.
    void LoadOutcomes(std::string p_provider, const Json& p_settings);

    const std::string& Provider() const { return _provider; }
    bool IsSupported() const { return outcomes.supported; }
    // The interactive sign-in; the result comes later, from the main-thread queue.
    void SignIn(std::function<void(const SignInResult&)> p_onResult);
    void SignOut();
    // Revokes the game's access to the platform account.
    void Disconnect();
    // The platform's state of a stored credential, answered later; false as second value on an error.
    void GetCredentialState(const std::string& p_accountId,
                            std::function<void(CredentialState, bool p_ok)> p_onState);
    // The system revoked the credential (tests, settings): the registered handler runs.
    void SetRevokedHandler(std::function<void(std::string_view p_result)> p_handler) {
        _revoked = std::move(p_handler);
    }
    void RevokeCredentials();

  private:
    void Record(std::string_view p_call, std::string_view p_detail = {}) const;

    std::string _provider;
    std::function<void(std::string_view)> _revoked;
};

// An e-mail as logs show it: the first letter of the name and the domain ("j***@example.com").
std::string MaskEmail(std::string_view p_email);

}  // namespace gridlark::platform
