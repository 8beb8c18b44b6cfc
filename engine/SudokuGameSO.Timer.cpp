// The game timer: the seconds of play, paused and resumed together with a running bomb; and the second
// chance of a lost game. Stopping for good is with the end of a game.
#include "engine/SudokuGameSO.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "services/UserInventorySO.h"

namespace gridlark {

using platform::Log;
using platform::Routine;
using platform::Wait;

void SudokuGameSO::StartGameTimer() {
    _gameTimeHandler.Start(this, C_GameTimer(), platform::StartMode::Replace);
    OnGamePause(false);
}

Routine SudokuGameSO::C_GameTimer() {
    for (;;) {
        co_await Wait::Seconds(1);
        ++_gameTime;
        OnGameTimeUpdate(_gameTime);
    }
}

void SudokuGameSO::PauseGameTimer() {
    _gameTimeHandler.Pause();
    if (_bombUsedHandle.IsRunning() && _bombInputBlock) {
        _bombUsedHandle.Pause();
        _bombInputBlock->Release();
    }
    OnGamePause(true);
}

void SudokuGameSO::ResumeGameTimer() {
    _gameTimeHandler.Resume();
    if (_bombUsedHandle.IsPaused() && _bombInputBlock) {
        _bombUsedHandle.Resume();
        _bombInputBlock->Hold();
    }
    OnGamePause(false);
}

void SudokuGameSO::UseSecondChance(E_SecondChanceType p_currency) {
    if (p_currency != E_SecondChanceType::coins && p_currency != E_SecondChanceType::ad) {
        Log::Warningf("[SudokuGame] Unknown second-chance payment {}: no second chance is given",
                      static_cast<int32_t>(p_currency));
        return;
    }
    // One mistake fewer, never fewer than none; a win-streak game starts again from none.
    _mistakesMade = _sudokuType == E_SudokuType::win_streak_event ? 0 : std::max(0, _mistakesMade - 1);
    if (p_currency == E_SecondChanceType::coins) _inventory->ConsumeSecondChance();
    ResumeGameTimer();
    OnMistakeMade(_mistakesMade);
}

}  // namespace gridlark
