#pragma once
// The Google sign-in of the game: links the account with a Google account and undoes it. The result of
// a sign-in is stored in the account store, which sends the link request.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/sdk/SignInService.h"

namespace gridlark {

class GoogleManager final : public platform::Component {
  public:
    // The OAuth web client id of the game's sign-in project (a build setting).
    std::string _webClientId = "gridlark-web-client";

    platform::SignInService& Service() { return _service; }

    void Awake() override;
    // Starts the interactive sign-in; p_OnSuccess runs once after the next successful one.
    void SignIn(std::function<void()> p_OnSuccess);
    // Leaves the Google account on this device and forgets its stored data.
    void SignOut();
    // SignOut, revokes the game's access and tells the server to unlink.
    void Revoke();

  private:
    void SignInResultHandler(const platform::SignInResult& p_result);

    platform::SignInService _service;
    bool _configured = false;
    std::function<void()> OnSignInSuccess;
};

}  // namespace gridlark
