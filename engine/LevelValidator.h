#pragma once
// Checks the two digit strings of a level before they reach a board. Each check returns the reason a level
// is unusable, or nothing when it is sound.
#include <optional>
#include <string>
#include <string_view>

#include "engine/SudokuBoardShape.h"

namespace gridlark {

class LevelValidator {
  public:
    // Cheap checks, run whenever levels are loaded: both strings width x width digits, the solution a
    // complete grid with no repeat in a row, column or box, every given equal to the solution's digit.
    static std::optional<std::string> FormatFault(std::string_view p_unsolved, std::string_view p_solved,
                                                  const SudokuBoardShape& p_shape);

    // FormatFault, and also: the puzzle has exactly one solution and it is p_solved. Run when a level is
    // authored and by the test of the shipped levels.
    static std::optional<std::string> Fault(std::string_view p_unsolved, std::string_view p_solved,
                                            const SudokuBoardShape& p_shape);
};

}  // namespace gridlark
