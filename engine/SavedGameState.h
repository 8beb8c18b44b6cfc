#pragma once
// The values of a running game that survive it: what the board engine hands over when it saves, what
// the saved game keeps and what a day of the daily-challenge calendar keeps. The two lists hold the
// engine's own square and undo records while the game runs, fresh records after a load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/SudokuLevelData.h"
#include "engine/SudokuSquareData.h"
#include "engine/UndoActions.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "platform/core/DateTime.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

// The saved game's file and a day record name two fields apart, and only the saved game keeps the
// roadmap event's week.
struct SavedGameKeys {
    const char* completed;
    const char* difficulty;
    bool withEventWeek;
};

class SavedGameState {
  public:
    bool isBoardCompleted = false;
    E_SudokuType sudokuType = E_SudokuType::unknown;
    E_SudokuDifficulty sudokuDifficulty = E_SudokuDifficulty::none;
    float gamePoints = 0;  // unrounded
    int32_t mistakesDone = 0;
    bool areMistakesBlocked = false;
    int32_t gameTime = 0;
    std::string playersCompletedPercentage;
    std::string eventWeek;
    bool isMagicNoteUsed = false;
    bool isMagicNoteActive = false;
    platform::Vector2Int lastSelectedPosition{-1, -1};
    SudokuLevelData baseLevelData;
    std::vector<std::shared_ptr<SudokuSquareData>> savedLevelSquaresList;  // row by row, each from column 0
    std::vector<std::shared_ptr<UndoActions>> savedUndoQueue;              // in the engine's order

    // The stored date text read back; the smallest date (with a log line) for a text that is no date.
    platform::DateTime ChallengeDate() const {
        return DateTimeUtils::StringToDateOrMin(_challengeDate, "SavedGameState._challengeDate");
    }
    void SetChallengeDate(platform::DateTime p_date) { _challengeDate = DateTimeUtils::DateToString(p_date); }

    // Every field in file order, under the owner's names.
    void Fields(auto& v, const SavedGameKeys& p_keys) {
        v(p_keys.completed, isBoardCompleted);
        v("sudokuType", sudokuType);
        v(p_keys.difficulty, sudokuDifficulty);
        v("_challengeDate", _challengeDate);
        v("gamePoints", gamePoints);
        v("mistakesDone", mistakesDone);
        v("areMistakesBlocked", areMistakesBlocked);
        v("gameTime", gameTime);
        v("playersCompletedPercentage", playersCompletedPercentage);
        if (p_keys.withEventWeek) v("eventWeek", eventWeek);
        v("isMagicNoteUsed", isMagicNoteUsed);
        v("isMagicNoteActive", isMagicNoteActive);
        v("lastSelectedPosition", lastSelectedPosition);
        v("baseLevelData", baseLevelData);
        v("savedLevelSquaresList", savedLevelSquaresList);
        v("savedUndoQueue", savedUndoQueue);
    }

  private:
    std::string _challengeDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
};

}  // namespace gridlark
