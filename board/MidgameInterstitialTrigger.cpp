/*
 * Decides whether a completed digit should lead to an interstitial. The clock restarts when
 * InitTrigger runs and whenever an interstitial is reported shown, whoever asked for it. Each
 * event then passes three checks in turn, elapsed time, empty cells and automatic completion, and
 * the first that fails ends it until the next completed digit.
 */
#include "board/MidgameInterstitialTrigger.h"

#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "services/AdsManager.h"

namespace gridlark {
namespace {

using G = AB_InterstitialsMidgame;

G Group() { return DataManager::ABTest()->InterstitialsMidgame(); }

}  // namespace

void MidgameInterstitialTrigger::Awake() {
    _interstitialShown =
        DataManager::Ads()->OnInterstitialShown.Subscribe([this] { InterstitialShownHandler(); });
    _lastAvailableNumber =
        SudokuGameSO::OnSetLastAvailableNumber.Subscribe([this](int32_t p_number, bool p_autocomplete) {
            SetLastAvailableNumberHandler(p_number, p_autocomplete);
        });
}

// The handlers capture this object, so the subscriptions must end with it.
void MidgameInterstitialTrigger::OnDestroy() {
    _interstitialShown.Reset();
    _lastAvailableNumber.Reset();
}

void MidgameInterstitialTrigger::InitTrigger() { _lastTriggerDate = platform::Time::Now(); }

void MidgameInterstitialTrigger::InterstitialShownHandler() { _lastTriggerDate = platform::Time::Now(); }

// This and EmptyCellsBreakPoint split one experiment group into its two limits: F_90s_15Empty
// gives 90 here and 15 there. A new group must be added to both, or it falls back to 60 seconds
// and 3 cells.
int32_t MidgameInterstitialTrigger::SecondsBreakPoint() const {
    switch (Group()) {
        case G::C_90s_3Empty:
        case G::F_90s_15Empty:
            return 90;
        case G::D_120s_3Empty:
        case G::G_120s_15Empty:
            return 120;
        default:
            return 60;
    }
}

int32_t MidgameInterstitialTrigger::EmptyCellsBreakPoint() const {
    switch (Group()) {
        case G::E_60s_15Empty:
        case G::F_90s_15Empty:
        case G::G_120s_15Empty:
            return 15;
        default:
            return 3;
    }
}

void MidgameInterstitialTrigger::SetLastAvailableNumberHandler(int32_t, bool p_IsAutocompleteAvailable) {
    // The fraction is cut off, so 89.9 seconds counts as 89 and doesn't meet a limit of 90.
    const auto seconds = static_cast<int64_t>((platform::Time::Now() - _lastTriggerDate).TotalSeconds());
    const int32_t secondsNeeded = SecondsBreakPoint();
    platform::Log::Infof("[AB#84] Seconds since last AD: {} >= {} ? ({})", seconds, secondsNeeded,
                         seconds >= secondsNeeded);
    if (seconds < secondsNeeded) return;
    SudokuGameSO* game = _sudokuGame ? _sudokuGame : DataManager::GameData();
    const int32_t empty = game->BoardEmptyCells();
    const int32_t emptyNeeded = EmptyCellsBreakPoint();
    platform::Log::Infof("[AB#84] Empty Cells: {} >= {} ? ({})", empty, emptyNeeded, empty >= emptyNeeded);
    if (empty < emptyNeeded) return;
    platform::Log::Infof("[AB#84] Autocomplete Available ? ({})", p_IsAutocompleteAvailable);
    if (p_IsAutocompleteAvailable) return;
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteractionByTime(0.5f);
    // The delay equals the time input is blocked, so the player can't go on playing before the
    // request. The game pointer is captured by value because both callbacks run after this handler
    // has returned; the inner one resumes the game timer.
    platform::Scheduler::Current().CallDelayed(
        this, 0.5, [game] { DataManager::Ads()->ShowInterstitialAd([game] { game->ResumeGameTimer(); }); });
}

}  // namespace gridlark
