#pragma once
// Known puzzles for the level tests.
#include <fmt/format.h>

#include <string>

namespace gridlark::testing {

// A 9x9 puzzle with exactly one solution, and that solution.
inline const std::string kPuzzle9 =
    "003020600900305001001806400008102900700000008006708200002609500800203009005010300";
inline const std::string kSolution9 =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

// A complete 6x6 grid with boxes 3 wide and 2 high (not valid with boxes 2 wide and 3 high), and a puzzle
// made from it by emptying one square per row.
inline const std::string kSolution6 = "123456456123231564564231312645645312";
inline const std::string kPuzzle6 = "023456406123230564564031312605645310";

// The same string with the digits 1 and 2 swapped: another puzzle with one solution, or its solution.
inline std::string SwapOnesAndTwos(std::string p_digits) {
    for (char& c : p_digits) c = c == '1' ? '2' : c == '2' ? '1' : c;
    return p_digits;
}

// A puzzle source of the level-file generator: {"blocks":[{"num":given or 0,"andNum":digit},...]}.
inline std::string PuzzleSource(const std::string& p_unsolved, const std::string& p_solved) {
    std::string text = "{\"blocks\":[";
    for (size_t k = 0; k < p_unsolved.size(); ++k)
        text += fmt::format("{}{{\"num\":{},\"andNum\":{}}}", k ? "," : "", p_unsolved[k], p_solved[k]);
    return text + "]}";
}

}  // namespace gridlark::testing
