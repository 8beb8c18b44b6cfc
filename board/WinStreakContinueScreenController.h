#pragma once
// The screen over a tower game lost by its third mistake: the same game goes on for coins or a rewarded
// video, which gives the tower its level back; giving up discards the game and shows the tower falling.
#include "foundation/ScreenBase.h"

namespace gridlark {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class SecondChanceOffer;

class WinStreakContinueScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::Text* _messageText = nullptr;
    SecondChanceOffer* _secondChance = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    void CoinsContinueStreakButton();
    void AdContinueStreakButton();
    void GiveUpButton();
    void NoAdAvailableOkButton();
    bool IsPollingAd() const;
};

WinStreakContinueScreenController* BuildWinStreakContinueScreen(platform::GameObject* p_parent);

}  // namespace gridlark
