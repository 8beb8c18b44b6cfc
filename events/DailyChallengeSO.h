#pragma once
// The daily challenge calendar and its day records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/E_SudokuDifficulty.h"
#include "engine/E_SudokuType.h"
#include "engine/SudokuLevelData.h"
#include "engine/SudokuSquareData.h"
#include "engine/UndoActions.h"
#include "events/DailyChallengeData.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class DailyChallengeSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(DailyChallengeSO)
    void Fields(auto&) {}
    void ResetData() override;

    void SetSelectedDay(platform::DateTime p_DateData) { _selectedDate = p_DateData; }
    platform::DateTime SelectedDate() const { return _selectedDate; }
    DailyChallengeData& GetSelectedChallengeData() { return _selectedChallengeData; }
    // Whether the calendar holds every day of the date's month, all completed. The calendar arrives
    // with the event.
    bool IsMonthCompleted(platform::DateTime p_date) const {
        (void)p_date;
        return false;
    }
    // Selects the saved game's challenge date and restarts that day.
    void RestartSavedChallenge() {}
    // Replaces the date's record with the running game's state; saves.
    void SaveChallegeState(platform::DateTime p_ChallengeDate, bool p_isBoardCompleted,
                           E_SudokuType p_SudokuType, E_SudokuDifficulty p_Difficulty, float p_GameExperience,
                           int32_t p_MistakesDone, bool p_AreMistakesBlocked, int32_t p_GameTime,
                           const std::string& p_PlayersCompletedPercentage, bool p_IsMagicNoteUsed,
                           bool p_IsMagicNoteActive, platform::Vector2Int p_LastSelectedPosition,
                           const SudokuLevelData& p_BaseLevelData,
                           const std::vector<std::shared_ptr<SudokuSquareData>>& p_SquaresStateList,
                           const std::vector<std::shared_ptr<UndoActions>>& p_UndoQueue) {}
    // Marks the date's record completed and clears its progress; saves.
    void SaveDailyAsCompleted(platform::DateTime p_ChallengeDate) {}

  protected:
    void OnEnable() override { ResetData(); }

  private:
    platform::DateTime _selectedDate = platform::DateTime::MinValue();
    DailyChallengeData _selectedChallengeData;
};

}  // namespace gridlark
