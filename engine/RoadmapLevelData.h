#pragma once
// One row of the roadmap path: a level (what a roadmap game is built from), a chest or a medal.
#include <cstdint>

#include "foundation/E_RoadmapLevelType.h"
#include "foundation/E_SudokuDifficulty.h"

namespace gridlark {

class RoadmapLevelData {
  public:
    E_RoadmapLevelType levelType = E_RoadmapLevelType::none;
    // The level's number from 1; a chest or medal row carries the number of the level it follows.
    int32_t levelIndex = 0;
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::none;  // none for chest and medal rows
    int32_t sudokuId = 0;                                      // the level's id in the level store

    bool IsLevel() const {
        return levelType == E_RoadmapLevelType::current || levelType == E_RoadmapLevelType::locked ||
               levelType == E_RoadmapLevelType::completed;
    }
    bool IsMedal() const {
        return levelType == E_RoadmapLevelType::bronze_medal ||
               levelType == E_RoadmapLevelType::silver_medal || levelType == E_RoadmapLevelType::gold_medal;
    }

    void Fields(auto& v) {
        v("levelType", levelType);
        v("levelIndex", levelIndex);
        v("difficulty", difficulty);
        v("sudokuId", sudokuId);
    }
};

}  // namespace gridlark
