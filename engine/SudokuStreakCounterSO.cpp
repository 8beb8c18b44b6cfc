/*
 * Changes the streak and its switch, and writes after each change except ResetData. Counting up
 * needs both the experiment and the switch, while losing the streak checks only the switch.
 */
#include "engine/SudokuStreakCounterSO.h"

#include "engine/SudokuSavedDataSO.h"
#include "foundation/DataManager.h"

namespace gridlark {

void SudokuStreakCounterSO::ResetData() {
    _streakAmount = 0;
    _isStreakCounterActive = false;
}

bool SudokuStreakCounterSO::CanLoseStreak() const {
    return _isStreakCounterActive && _streakAmount > 0 && _sudokuSavedData &&
           _sudokuSavedData->HasSavedProgress() && _sudokuSavedData->IsNormalSudoku();
}

void SudokuStreakCounterSO::IncreaseStreak() {
    if (DataManager::ABTest()->SudokuStreakCounter() == AB_SudokuStreakCounter::A_Control) return;
    if (!_isStreakCounterActive) return;
    ++_streakAmount;
    // Listeners get the new value before it is written.
    OnStreakIncreased.Raise(_streakAmount);
    SaveData();
}

void SudokuStreakCounterSO::LoseStreak() {
    if (!_isStreakCounterActive) return;
    _streakAmount = 0;
    SaveData();
}

void SudokuStreakCounterSO::TriggerContinueButtonBehaviour() {
    // The action is taken out and the member emptied before the call, so it runs once and may
    // register a follow-up action that is not wiped afterwards.
    auto action = std::move(_continueButtonBehaviour);
    _continueButtonBehaviour = nullptr;
    if (action) action();
}

void SudokuStreakCounterSO::SwitchSettingsValue() {
    // Switching off keeps the streak amount, so switching on again continues from it.
    _isStreakCounterActive = !_isStreakCounterActive;
    SaveData();
}

void SudokuStreakCounterSO::Force_AB(AB_SudokuStreakCounter p_variant) {
    _streakAmount = 0;
    _isStreakCounterActive = p_variant == AB_SudokuStreakCounter::B_Active;
    SaveData();
}

}  // namespace gridlark
