#pragma once
// The invite screen: the reward per friend and three ways to share the invite message with the player's
// link: e-mail, text message and the system share sheet. A share by mail or message counts as done when
// the player comes back to the game; one through the share sheet when the sheet reports it shared. Then
// the screen closes and a thank-you pop-up opens.
#include <string>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/ShareService.h"

namespace gridlark::platform {
class Text;
}

namespace gridlark {

class InviteLinkGenerator;

class InviteScreenController final : public ScreenBase {
  public:
    platform::Text* coinsAmountLabel = nullptr;
    platform::ShareService shareService;

    void Awake() override;
    void Start() override;
    void ShowScreen(bool p_open) override;
    void EmailButton();
    void SmsButton();
    void ShareButton();
    // The invite text with the last link received (empty before the first).
    std::string InviteMessage() const;
    const std::string& GeneratedLink() const { return _generatedDynamicLink; }

  private:
    void Confirmation();
    platform::Routine C_OpenShareSheet();

    InviteLinkGenerator* _generator = nullptr;
    bool _shareActionWasDone = false;
    std::string _generatedDynamicLink;
    platform::RoutineHandle _openShareSheetHandle;
    platform::Subscriptions _subscriptions;
};

// Registers the invite screen under FeatureInvite and its thank-you pop-up.
void RegisterInviteScreens();

}  // namespace gridlark
