#pragma once
// The level number an event game shows (the continue caption, the info bar): the next level of its
// roadmap path or of its win-streak tower.
#include <cstdint>

#include "foundation/E_SudokuType.h"

namespace gridlark {

int32_t EventLevelNumber(E_SudokuType p_type);

}  // namespace gridlark
