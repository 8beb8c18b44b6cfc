#pragma once
// The values of a running game that the saved game keeps: what the board engine hands over when it
// saves. The two lists hold the engine's own square and undo records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/E_SudokuDifficulty.h"
#include "engine/E_SudokuType.h"
#include "engine/SudokuLevelData.h"
#include "engine/SudokuSquareData.h"
#include "engine/UndoActions.h"
#include "platform/core/DateTime.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

struct SavedGameState {
    E_SudokuType sudokuType = E_SudokuType::unknown;
    E_SudokuDifficulty sudokuDifficulty = E_SudokuDifficulty::none;
    platform::DateTime challengeDate = platform::DateTime::MinValue();
    bool isBoardCompleted = false;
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
    std::vector<std::shared_ptr<SudokuSquareData>> squares;  // row by row, each row from column 0
    std::vector<std::shared_ptr<UndoActions>> undoQueue;     // in the engine's order
};

}  // namespace gridlark
