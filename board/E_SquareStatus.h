#pragma once
// The highlight status of a cell view and the one-shot effects it plays.
#include <cstdint>

namespace gridlark {

enum class E_SquareStatus : int32_t {
    InitStatus = 0,
    InitBomb = 1,
    NotSelected = 2,
    Selected = 3,
    GridNeighborsRelated = 4,
    NumberDuplicates = 5,
    WrongNumberDuplicates = 6,
    Reset = 7,
};

enum class E_SquareAnim : int32_t {
    None = 0,
    ForceInit = 1,
    Completed = 2,
    BombWave = 3,
    BombSquare = 4,
    FadeIn = 5,
    FadeOut = 6,
    AutoComplete = 7,
};

}  // namespace gridlark
