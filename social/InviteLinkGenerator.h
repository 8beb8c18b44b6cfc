#pragma once
// Makes the player's invite link: a referrer short link of the deep-link service carrying the friend
// code, or, when the service gives an empty link, the base link with the friend code, the player's id
// and name appended, each form-encoded. Only Android and iOS make links; elsewhere nothing is raised.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class DeepLinkService;
}

namespace gridlark {

class InviteLinkGenerator final : public platform::Component {
  public:
    // The base link; its host and path are a setting ("pages": "inviteLink").
    static std::string DeepLinkUri();
    // The base link followed by "&friend_code=..&referring_user_id=..&referring_user_name=..".
    static std::string FallbackLink(const std::string& p_friendCode, int32_t p_userId,
                                    const std::string& p_name);

    // The finished link.
    platform::Event<const std::string&> OnLinkGenerated;
    platform::DeepLinkService* service = nullptr;  // set by the game's composition

    void GenerateDeepLink();

  private:
    void LinkAnswered(const std::string& p_link, const std::string& p_error);
};

}  // namespace gridlark
