/*
 * Keeps the date as text and converts it on each read and write through DateTimeUtils, while the
 * other fields are plain public values that callers set directly. A new record starts with the
 * minimum date, no difficulty and the position (-1, -1).
 */
#pragma once
// The state of one day's daily-challenge game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/E_SudokuDifficulty.h"
#include "engine/SudokuLevelData.h"
#include "engine/SudokuSquareData.h"
#include "engine/UndoActions.h"
#include "foundation/DateTimeUtils.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class DailyChallengeData {
  public:
    platform::DateTime ChallengeDate() const {
        return DateTimeUtils::StringToDateOrMin(_challengeDate, "DailyChallengeData._challengeDate");
    }
    void SetChallengeDate(platform::DateTime p_date) { _challengeDate = DateTimeUtils::DateToString(p_date); }

    bool isChallengeCompleted = false;
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::none;
    float gamePoints = 0;
    int32_t mistakesDone = 0;
    bool areMistakesBlocked = false;
    int32_t gameTime = 0;
    std::string playersCompletedPercentage;
    bool isMagicNoteUsed = false;
    bool isMagicNoteActive = false;
    platform::Vector2Int lastSelectedPosition{-1, -1};
    SudokuLevelData baseLevelData;
    std::vector<std::shared_ptr<SudokuSquareData>> savedLevelSquaresList;  // empty for a day not yet played
    std::vector<std::shared_ptr<UndoActions>> savedUndoQueue;

  private:
    // Starts as the text of MinValue, so a record whose date was never set still holds text in the
    // form SetChallengeDate writes.
    std::string _challengeDate = DateTimeUtils::DateToString(platform::DateTime::MinValue());
};

}  // namespace gridlark
