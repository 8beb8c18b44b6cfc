#pragma once
// Saves, loads, resets and deletes the saved-game group together: the saved game, its score and its
// combo. A daily challenge is kept in addition under its date in the daily-challenge calendar, and its
// score and combo under the same date. Holds no state of its own.
#include "engine/SavedGameState.h"
#include "foundation/E_SudokuType.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class ComboCounterSO;
class DailyChallengeData;
class ScoreSystemSO;
class ABTestSO;
class DailyChallengeCalendar;
class SudokuSavedDataSO;
class SudokuStreakCounterSO;

class SudokuSaveSystemSO final : public platform::DataAsset {
  public:
    // The stores the coordinator works with, as the scene sets them.
    void SetReferences(SudokuSavedDataSO* p_savedData, ScoreSystemSO* p_scoreSystem,
                       ComboCounterSO* p_comboCounter, SudokuStreakCounterSO* p_streakCounter) {
        _sudokuSavedData = p_savedData;
        _scoreSystem = p_scoreSystem;
        _comboCounter = p_comboCounter;
        _sudokuStreakCounter = p_streakCounter;
    }
    // The experiments that say whether the score and the combo are kept.
    void SetExperiments(const ABTestSO* p_abTest) { _abTest = p_abTest; }
    // The daily challenge's calendar, which keeps the daily games (set by the game's composition).
    void SetCalendar(DailyChallengeCalendar* p_calendar) { _calendar = p_calendar; }
    DailyChallengeCalendar* Calendar() const { return _calendar; }
    ScoreSystemSO* ScoreSystem() const { return _scoreSystem; }
    ComboCounterSO* ComboCounter() const { return _comboCounter; }

    // Writes the running game (the engine's values), and its score and combo where their experiments
    // run; a daily challenge also into its day of the calendar.
    void SaveCurrentGame(const SavedGameState& p_game);
    // The game was solved; a daily challenge also marks its day completed.
    void SaveGameAsCompleted(E_SudokuType p_type, platform::DateTime p_challengeDate);
    // Reads the saved game again; the running score and combo take the saved normal values.
    void LoadNormalGame();
    // Selects the calendar's selected day again and loads that day's score and combo.
    DailyChallengeData& LoadDailyChallengeGame();
    // The day's saved score and combo become zero.
    void RestartDailyChallengeSavedData(platform::DateTime p_date);
    // Empties a game lost by mistakes; the puzzle streak ends with it.
    void DeleteSavedGame();

    void SaveGroupData();
    // The saved game, then the saved score, then the saved combo.
    void LoadGroupData();
    void DeleteGroupData();

  private:
    SudokuSavedDataSO* _sudokuSavedData = nullptr;
    ScoreSystemSO* _scoreSystem = nullptr;
    ComboCounterSO* _comboCounter = nullptr;
    DailyChallengeCalendar* _calendar = nullptr;
    const ABTestSO* _abTest = nullptr;
    SudokuStreakCounterSO* _sudokuStreakCounter = nullptr;
};

}  // namespace gridlark
