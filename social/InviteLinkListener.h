#pragma once
// Receives the links the game is opened with, from the deep-link service it owns, and reports the
// inviting player's friend code with friend_joined once the dashboard is the active scene (a link that
// arrives during the start waits for it). The code comes from the passthrough JSON text when there is
// one, else from the link's "friend_code" query key. A link without a usable code, a passthrough that
// is no JSON object, or the player's own code is logged and ignored.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/sdk/DeepLinkService.h"

namespace gridlark {

class InviteLinkListener final : public platform::Component {
  public:
    void Start() override { InitInviteLinkListener(); }
    void InitInviteLinkListener();
    void OnInviteLinkResolved(const std::string& p_deepLink, const std::string& p_passthrough);
    platform::DeepLinkService& Service() { return _service; }

  private:
    void SendFriendCode(const std::string& p_code);
    platform::Routine C_SendFriendCode(std::string p_code);

    platform::DeepLinkService _service;
};

}  // namespace gridlark
