#pragma once
// The screen over a tower game lost by its third mistake: the same game goes on for coins or a rewarded
// video, which gives the tower its level back; giving up discards the game and shows the tower falling.
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class WinStreakContinueScreenController final : public ScreenBase {
  public:
    static constexpr int AD_POLL_LIMIT = 10;  // failed looks, one a second, before the no-video notice

    // Set in the scene.
    platform::Text* _messageText = nullptr;
    platform::GameObject* _adActiveGroup = nullptr;
    platform::GameObject* _adLoaderGroup = nullptr;
    platform::Button* _adButton = nullptr;
    platform::GameObject* _noAdPopUp = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    void CoinsContinueStreakButton();
    void AdContinueStreakButton();
    void GiveUpButton();
    void NoAdAvailableOkButton();
    bool IsPollingAd() const { return _adContinueStreakStatusHandle.IsRunning(); }

  private:
    platform::Routine C_AdContinueStatus();
    void StartAdPoll();

    int _retryCount = 0;
    platform::RoutineHandle _adContinueStreakStatusHandle;
};

WinStreakContinueScreenController* BuildWinStreakContinueScreen(platform::GameObject* p_parent);

}  // namespace gridlark
