#pragma once
// Counts the solutions of a puzzle string (see SudokuLevelData for the digit format) on a 9x9 or 6x6 board.
// Used when levels are authored and by the test of the shipped levels; the game itself never solves.
#include <string>
#include <string_view>

#include "engine/SudokuBoardShape.h"

namespace gridlark {

class SudokuSolver {
  public:
    // The number of solutions, counted up to p_limit (2 is enough to tell a unique puzzle). The first
    // solution found goes to o_solution when it is given. A puzzle of the wrong length, with a character
    // that is not a digit 0 to width, or with givens that clash has no solution; so has a board that is not
    // square with one number per square of a box, at most 9 across.
    static int CountSolutions(std::string_view p_puzzle, const SudokuBoardShape& p_shape, int p_limit = 2,
                              std::string* o_solution = nullptr);

    // True when the puzzle has exactly one solution; it goes to o_solution.
    static bool HasUniqueSolution(std::string_view p_puzzle, const SudokuBoardShape& p_shape,
                                  std::string* o_solution = nullptr) {
        return CountSolutions(p_puzzle, p_shape, 2, o_solution) == 1;
    }
};

}  // namespace gridlark
