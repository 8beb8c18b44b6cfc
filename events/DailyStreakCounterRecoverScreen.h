#pragma once
// The streak-in-danger dialog: a lost daily streak may be kept for coins or for a rewarded video (with a
// free keep when no video comes within five seconds), as the player's experiment variant offers.
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class Button;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class DailyStreakCounterSO;

class DailyStreakCounterRecoverScreen final : public ScreenBase {
  public:
    static constexpr double kAdWaitSeconds = 5;

    // Set by the builder.
    platform::Text* _dangerMessageText = nullptr;
    platform::Button* _buttonAdRecover = nullptr;
    platform::GameObject* _buttonAdRecoverObject = nullptr;
    platform::GameObject* _buttonAdFreeRecoverObject = nullptr;
    platform::GameObject* _buttonCoinsRecoverObject = nullptr;
    platform::GameObject* _adLoaderObject = nullptr;
    DailyStreakCounterSO* _dailyStreakCounter = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Open) override;

    void Button_RecoverWithCoins();
    void Button_RecoverWithAd();
    void Button_RecoverWithAdFree();
    void Button_NoThanks();

  private:
    void CheckAdAvailability();
    platform::Routine C_WaitForAd();
    // The video button back, ready, once a video has loaded.
    void RewardedAdLoadedHandler();
    void Recovered(bool p_UseCoins);

    platform::RoutineHandle _adLoaderHandle;
    bool _isWaitingForAd = false;
};

DailyStreakCounterRecoverScreen* BuildDailyStreakCounterRecoverScreen(platform::GameObject* p_parent);

}  // namespace gridlark
