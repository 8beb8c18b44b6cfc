#pragma once
// The screen over a board lost by mistakes: a second chance paid with coins or a rewarded video takes
// back one mistake on the same board; or a new game (for a daily challenge, a restart of the challenge).
#include "foundation/ScreenBase.h"

namespace gridlark {

namespace platform {
class GameObject;
}  // namespace platform

class SecondChanceOffer;

class GameOverScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::GameObject* _newGameButtonObject = nullptr;
    platform::GameObject* _restartChallengeButtonObject = nullptr;
    SecondChanceOffer* _secondChance = nullptr;

    void Awake() override;
    void ShowScreen(bool p_open) override;

    void CoinsSecondChanceButton();
    void AdSecondChanceButton();
    void NewGameButton();
    void RestartChallengeButton();
    void NoAdAvailableOkButton();
    bool IsPollingAd() const;

  private:
    static bool CanPayOrShop();
};

GameOverScreenController* BuildGameOverScreen(platform::GameObject* p_parent);

}  // namespace gridlark
