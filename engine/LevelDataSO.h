#pragma once
// One authored level: its id (unique over all difficulties, never reused once shipped) and its puzzle and
// solution strings (format in SudokuLevelData.h). The level store owns these.
#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/DataAsset.h"

namespace gridlark {

class LevelDataSO : public platform::DataAsset {
  public:
    LevelDataSO() = default;
    LevelDataSO(int32_t p_id, std::string p_unsolved, std::string p_solved)
        : id(p_id), unsolved(std::move(p_unsolved)), solved(std::move(p_solved)) {}

    int32_t id = 0;
    std::string unsolved;
    std::string solved;
};

}  // namespace gridlark
