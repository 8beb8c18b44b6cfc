#pragma once
// One level of the roadmap path: what a roadmap game is built from.
#include <cstdint>

#include "foundation/E_SudokuDifficulty.h"

namespace gridlark {

class RoadmapLevelData {
  public:
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::easy;
    int32_t sudokuId = 0;  // the level's id in the level store
};

}  // namespace gridlark
