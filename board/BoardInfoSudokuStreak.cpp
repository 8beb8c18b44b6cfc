/*
 * Shows the current puzzle streak, or hides its group. InitGroup decides visibility and runs again
 * when the streak setting changes; an increase of the streak only rewrites the number, leaving
 * visibility as it was.
 */
#include "board/BoardInfoSudokuStreak.h"

#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace gridlark {

void BoardInfoSudokuStreak::Awake() {
    SettingsSO::OnSudokuStreakCounterChanged.Subscribe(*this, [this] { InitGroup(); });
    if (_sudokuStreak)
        _sudokuStreak->OnStreakIncreased.Subscribe(*this, [this](int32_t p_amount) { ShowAmount(p_amount); });
}

void BoardInfoSudokuStreak::ShowAmount(int32_t p_amount) {
    std::string text = LocalizationManager::GetKeyValue("info_streak_value");
    // The 7 below is the length of {value}; a translation without it is shown as it stands.
    if (const size_t at = text.find("{value}"); at != std::string::npos)
        text.replace(at, 7, Notation::SpacedNumber(p_amount));
    _streakValueText->SetText(text);
}

void BoardInfoSudokuStreak::InitGroup() {
    // The null test comes before IsStreakCounterActive, so a missing counter just hides the group.
    const bool shown = DataManager::ABTest()->SudokuStreakCounter() == AB_SudokuStreakCounter::B_Active &&
                       _sudokuStreak && _sudokuStreak->IsStreakCounterActive();
    _groupObject->SetActive(shown);
    if (shown) ShowAmount(_sudokuStreak->StreakAmount());
}

}  // namespace gridlark
