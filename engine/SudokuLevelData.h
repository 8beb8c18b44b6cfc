#pragma once
// One level record as games carry it: the saved game and the daily-challenge data keep it as a JSON object
// with the keys "difficulty" (a number), "levelIndex", "unsolvedData" and "solvedData".
//
// Level digit strings: width x width decimal digits (81 on the 9x9 board, 36 on the simple 6x6 board),
// row by row, each row from column 0; character k is the square (k mod width, k div width). In the puzzle
// "0" is an empty square; the solution holds every square's correct digit, the givens included.
#include <cstdint>
#include <string>

#include "foundation/E_SudokuDifficulty.h"

namespace gridlark {

class SudokuLevelData {
  public:
    E_SudokuDifficulty difficulty = E_SudokuDifficulty::easy;
    int32_t levelIndex = 0;  // the level's id, not a position in a list
    std::string unsolvedData;
    std::string solvedData;

    // Clears the id and both strings; the difficulty stays.
    void ResetData() {
        levelIndex = 0;
        unsolvedData.clear();
        solvedData.clear();
    }

    // The serialized fields, in file order, for the store serializer (one visitor for both directions).
    template <class V>
    void Fields(V& p_visitor) {
        p_visitor("difficulty", difficulty);
        p_visitor("levelIndex", levelIndex);
        p_visitor("unsolvedData", unsolvedData);
        p_visitor("solvedData", solvedData);
    }
};

}  // namespace gridlark
