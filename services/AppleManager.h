#pragma once
// Sign in with Apple: links the account with an Apple ID, follows the stored ID's credential state and
// undoes the link. The result of a sign-in is stored in the account store, which sends the link request.
#include <functional>

#include "platform/core/Component.h"
#include "platform/sdk/SignInService.h"

namespace gridlark {

class AppleManager final : public platform::Component {
  public:
    platform::SignInService& Service() { return _service; }

    void Start() override;
    // Starts the login; p_OnSuccess runs once after the next successful one.
    void SignInWithApple(std::function<void()> p_OnSuccess);
    // Forgets the stored Apple ID and tells the server to unlink.
    void Revoke();
    // Forgets the stored Apple ID; the platform's own sign-in stays.
    void FakeSignOut();
    // The last known state of the stored Apple ID; asks the platform again, whose answer comes later.
    platform::CredentialState CredentialState();

  private:
    void Login();

    platform::SignInService _service;
    bool _clientCreated = false;
    platform::CredentialState _credentialState = platform::CredentialState::NotFound;
    std::function<void()> OnSignInSuccess;
};

}  // namespace gridlark
