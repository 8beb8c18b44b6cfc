#pragma once
// The screen over a board lost by mistakes: a second chance paid with coins or a rewarded video takes
// back one mistake on the same board; or a new game (for a daily challenge, a restart of the challenge).
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class GameOverScreenController final : public ScreenBase {
  public:
    static constexpr int AD_POLL_LIMIT = 10;  // seconds before the no-video notice

    // Set in the scene.
    platform::GameObject* _newGameButtonObject = nullptr;
    platform::GameObject* _restartChallengeButtonObject = nullptr;
    platform::GameObject* adChanceActiveGroup = nullptr;
    platform::GameObject* adChanceLoaderGroup = nullptr;
    platform::Button* addChanceButton = nullptr;
    platform::Button* _coinsChanceButton = nullptr;
    platform::GameObject* noAvailableAdPopUp = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    void CoinsSecondChanceButton();
    void AdSecondChanceButton();
    void NewGameButton();
    void RestartChallengeButton();
    void NoAdAvailableOkButton();
    bool IsPollingAd() const { return _adSecondChanceStatusHandle.IsRunning(); }

  private:
    platform::Routine C_PollRewardedAd();
    void StartPolling();
    static bool CanPayOrShop();

    int _retryCount = 0;
    platform::RoutineHandle _adSecondChanceStatusHandle;
};

GameOverScreenController* BuildGameOverScreen(platform::GameObject* p_parent);

}  // namespace gridlark
