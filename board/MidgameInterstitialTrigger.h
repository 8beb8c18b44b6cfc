#pragma once
// An interstitial during a long game: when the player completes the last free copy of a digit, long
// enough after the game screen opened or the last interstitial closed, with enough cells still empty
// and no automatic completion on offer. The thresholds come from the mid-game experiment; the engine
// raises the completed-digit event only outside its control group.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

namespace gridlark {

class SudokuGameSO;

class MidgameInterstitialTrigger final : public platform::Component {
  public:
    SudokuGameSO* _sudokuGame = nullptr;  // set with the scene

    void Awake() override;
    void OnDestroy() override;
    // The game screen opened: the clock starts again.
    void InitTrigger();
    void InterstitialShownHandler();
    void SetLastAvailableNumberHandler(int32_t p_Number, bool p_IsAutocompleteAvailable);
    int32_t SecondsBreakPoint() const;
    int32_t EmptyCellsBreakPoint() const;

  private:
    platform::DateTime _lastTriggerDate;
    platform::Subscription _interstitialShown;
    platform::Subscription _lastAvailableNumber;
};

}  // namespace gridlark
