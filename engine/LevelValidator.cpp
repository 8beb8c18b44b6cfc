/*
 * Tests a puzzle and its solution as text and returns the first fault found as a message.
 * FormatFault goes through length and digits, then repeats, then givens against the solution;
 * Fault adds a solver run. Later checks rely on the earlier ones, so the order has to stay.
 */
#include "engine/LevelValidator.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

#include "engine/SudokuSolver.h"

namespace gridlark {
namespace {

std::optional<std::string> DigitsFault(std::string_view p_text, std::string_view p_what, int p_lowest,
                                       const SudokuBoardShape& p_shape) {
    if (p_text.size() != static_cast<size_t>(p_shape.SquareCount()))
        return fmt::format("{} has {} characters, not {}", p_what, p_text.size(), p_shape.SquareCount());
    for (size_t k = 0; k < p_text.size(); ++k) {
        const char c = p_text[k];
        // With width 9 a puzzle may hold 0 to 9, 0 being an empty square, and a solution 1 to 9.
        if (c < '0' + p_lowest || c > '0' + p_shape.width)
            return fmt::format("{} has '{}' at {}", p_what, c, k);
    }
    return std::nullopt;
}

// The first repeated digit in a row, column or box of a complete grid.
std::optional<std::string> RepeatFault(std::string_view p_solved, const SudokuBoardShape& p_shape) {
    const int w = p_shape.width;
    std::vector<uint16_t> rows(w), cols(w), boxes(w);
    for (int k = 0; k < w * w; ++k) {
        const int x = k % w, y = k / w, b = p_shape.BoxIndex(x, y);
        // Digit 5 is bit 5, value 32. One mask per row, column and box collects the digits seen,
        // so a single AND finds a repeat in any of the three. DigitsFault must have passed first,
        // or the index could go out of range.
        const uint16_t bit = static_cast<uint16_t>(1u << (p_solved[k] - '0'));
        if ((rows[y] | cols[x] | boxes[b]) & bit)
            return fmt::format("solution repeats {} at column {}, row {}", p_solved[k], x, y);
        rows[y] |= bit;
        cols[x] |= bit;
        boxes[b] |= bit;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> LevelValidator::FormatFault(std::string_view p_unsolved, std::string_view p_solved,
                                                       const SudokuBoardShape& p_shape) {
    if (auto fault = DigitsFault(p_unsolved, "puzzle", 0, p_shape)) return fault;
    if (auto fault = DigitsFault(p_solved, "solution", 1, p_shape)) return fault;
    if (auto fault = RepeatFault(p_solved, p_shape)) return fault;
    for (size_t k = 0; k < p_unsolved.size(); ++k) {
        if (p_unsolved[k] != '0' && p_unsolved[k] != p_solved[k])
            return fmt::format("given {} at {} differs from the solution's {}", p_unsolved[k], k,
                               p_solved[k]);
    }
    return std::nullopt;
}

std::optional<std::string> LevelValidator::Fault(std::string_view p_unsolved, std::string_view p_solved,
                                                 const SudokuBoardShape& p_shape) {
    if (auto fault = FormatFault(p_unsolved, p_solved, p_shape)) return fault;
    // The solution is a valid grid that agrees with the givens, so the puzzle has at least that one.
    const int count = SudokuSolver::CountSolutions(p_unsolved, p_shape, 2);
    // The count is read only as none, one or more; when it is one, that solution must be p_solved.
    if (count != 1) return fmt::format("puzzle has {} solutions", count == 0 ? "no" : "more than one");
    return std::nullopt;
}

}  // namespace gridlark
