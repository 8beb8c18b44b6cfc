#pragma once
// The one unfinished game that survives a restart. Written only when the board engine saves, loses or
// completes a game, never after each move.
#include "engine/SavedGameState.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyChallengeCalendar;
class UserProgressSO;

class SudokuSavedDataSO final : public platform::DataAsset, public IDataContainer, public SavedGameState {
  public:
    static constexpr SavedGameKeys kFileKeys{"isBoardCompleted", "sudokuDifficulty", true};

    GRIDLARK_SERIALIZABLE(SudokuSavedDataSO)
    void Fields(auto& v) { SavedGameState::Fields(v, kFileKeys); }

    // The daily challenge's calendar, whose day restarts with a lost daily game, and the progress whose
    // win streak it ends (set by the game's composition).
    void SetReferences(DailyChallengeCalendar* p_calendar, UserProgressSO* p_progress) {
        _calendar = p_calendar;
        _progress = p_progress;
    }

    // No saved game. The magic-note-active flag and the two texts keep their values.
    void ResetData() override;
    // Replaces the saved game with the running one and writes the file.
    void SaveGameData(const SavedGameState& p_game);
    // The game was solved: no longer in progress. Writes the file.
    void SetBoardAsCompleted();
    void SaveMistakesBlockerChange();
    // Empties a saved game that was lost by mistakes (see the definition) and writes the file.
    void DeleteLostGameByMistakes(bool& o_WasDataDeleted);

    // A game that can be continued: a difficulty, and not completed unless it is a daily challenge.
    bool IsSavedGameInProgress() const;
    // In progress, and at least one square filled by the player holds a number.
    bool HasSavedProgress() const;
    bool IsNormalSudoku() const { return sudokuType == E_SudokuType::normal; }
    bool IsEventSudoku() const { return sudokuType != E_SudokuType::normal; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    DailyChallengeCalendar* _calendar = nullptr;
    UserProgressSO* _progress = nullptr;
};

}  // namespace gridlark
