#pragma once
// The one unfinished game that survives a restart. Written only when the board engine saves, loses or
// completes a game, never after each move.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SavedGameState.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class SudokuSavedDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(SudokuSavedDataSO)
    void Fields(auto& v) {
        v("isBoardCompleted", isBoardCompleted);
        v("sudokuType", sudokuType);
        v("sudokuDifficulty", sudokuDifficulty);
        v("_challengeDate", _challengeDate);
        v("gamePoints", gamePoints);
        v("mistakesDone", mistakesDone);
        v("areMistakesBlocked", areMistakesBlocked);
        v("gameTime", gameTime);
        v("playersCompletedPercentage", playersCompletedPercentage);
        v("eventWeek", eventWeek);
        v("isMagicNoteUsed", isMagicNoteUsed);
        v("isMagicNoteActive", isMagicNoteActive);
        v("lastSelectedPosition", lastSelectedPosition);
        v("baseLevelData", baseLevelData);
        v("savedLevelSquaresList", savedLevelSquaresList);
        v("savedUndoQueue", savedUndoQueue);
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
    // The stored date text read back; the smallest date (with a log line) for a text that is no date.
    platform::DateTime ChallengeDate() const;
    void SetChallengeDate(platform::DateTime p_date);

    bool isBoardCompleted = false;
    E_SudokuType sudokuType = E_SudokuType::unknown;
    E_SudokuDifficulty sudokuDifficulty = E_SudokuDifficulty::none;
    float gamePoints = 0;
    int32_t mistakesDone = 0;
    bool areMistakesBlocked = false;
    int32_t gameTime = 0;
    std::string playersCompletedPercentage;
    std::string eventWeek;
    bool isMagicNoteUsed = false;
    bool isMagicNoteActive = false;
    platform::Vector2Int lastSelectedPosition{-1, -1};
    SudokuLevelData baseLevelData;
    // The engine's own records while the game runs; fresh records after a load.
    std::vector<std::shared_ptr<SudokuSquareData>> savedLevelSquaresList;
    std::vector<std::shared_ptr<UndoActions>> savedUndoQueue;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    std::string _challengeDate;
};

}  // namespace gridlark
