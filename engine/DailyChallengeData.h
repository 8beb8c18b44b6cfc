#pragma once
// The state of one day's daily-challenge game, as the calendar keeps it under the day. Its file names the
// completed flag "isChallengeCompleted" (set once the day was solved, kept while the day is replayed)
// and the difficulty "difficulty", and keeps no event week.
#include "engine/SavedGameState.h"

namespace gridlark {

class DailyChallengeData : public SavedGameState {
  public:
    static constexpr SavedGameKeys kFileKeys{"isChallengeCompleted", "difficulty", false};

    DailyChallengeData() { sudokuType = E_SudokuType::daily_challenges; }
    // The running game's state as the day keeps it.
    explicit DailyChallengeData(const SavedGameState& p_game) : SavedGameState(p_game) { eventWeek.clear(); }
    // A day not played yet: its date and level, nothing selected.
    DailyChallengeData(platform::DateTime p_date, const SudokuLevelData& p_level);

    void Fields(auto& v) { SavedGameState::Fields(v, kFileKeys); }

    // The fraction of the level's empty squares that the saved squares fill correctly; 0 with no saved
    // squares.
    float CompletedPercentage() const;
    // Clears the progress of the day's game; the completed flag, the date and the level stay.
    void DailyCompletedResetData();
};

}  // namespace gridlark
