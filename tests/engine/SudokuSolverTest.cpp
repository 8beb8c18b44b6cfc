/*
 * Checks the puzzle solver and the level validator built for the same boards. The solver tests
 * count solutions up to a limit on 9x9 and 6x6 boards and read the solved grid through an out
 * parameter, while bad input must count as zero. The validator tests expect no fault for a usable
 * level and a readable reason for a broken one.
 */
#include <gtest/gtest.h>

#include "engine/LevelValidator.h"
#include "engine/SudokuSolver.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

using testing::kPuzzle6;
using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;

TEST(SudokuSolverTest, CountsSolutionsUpToTheLimit) {
    const auto classic = SudokuBoardShape::Classic();
    std::string solution;
    EXPECT_EQ(SudokuSolver::CountSolutions(kPuzzle9, classic, 2, &solution), 1);
    EXPECT_EQ(solution, kSolution9);
    EXPECT_EQ(SudokuSolver::CountSolutions(kSolution9, classic), 1) << "a full grid is its own solution";
    // An empty grid has far more solutions than either limit, so the result is the limit itself: 2
    // when none is passed, 5 when asked for.
    EXPECT_EQ(SudokuSolver::CountSolutions(std::string(81, '0'), classic), 2);
    EXPECT_EQ(SudokuSolver::CountSolutions(std::string(81, '0'), classic, 5), 5);
}

TEST(SudokuSolverTest, MalformedOrClashingPuzzlesHaveNoSolution) {
    const auto classic = SudokuBoardShape::Classic();
    std::string clash = kPuzzle9;
    clash[0] = '6';  // a second 6 in the first row
    std::string letter = kPuzzle9;
    letter[40] = 'a';
    for (const std::string& puzzle : {clash, letter, kPuzzle9.substr(1), kPuzzle9 + "0", std::string()})
        EXPECT_EQ(SudokuSolver::CountSolutions(puzzle, classic), 0) << puzzle;
    std::string seven = kPuzzle6;
    seven[0] = '7';
    EXPECT_EQ(SudokuSolver::CountSolutions(seven, SudokuBoardShape::Simple()), 0) << "digits stop at 6";
}

TEST(SudokuSolverTest, SimpleBoardsUseBoxesThreeWideAndTwoHigh) {
    std::string solution;
    EXPECT_EQ(SudokuSolver::CountSolutions(kPuzzle6, SudokuBoardShape::Simple(), 2, &solution), 1);
    EXPECT_EQ(solution, kSolution6);
    // The same full grid that solves the 6x6 puzzle clashes once the box sides are exchanged, so
    // the box shape matters even when rows and columns are right.
    EXPECT_EQ(SudokuSolver::CountSolutions(kSolution6, SudokuBoardShape{6, 2, 3}), 0);
    EXPECT_EQ(SudokuSolver::CountSolutions(std::string(36, '0'), SudokuBoardShape::Simple()), 2);
}

TEST(LevelValidatorTest, FindsWhatMakesALevelUnusable) {
    const auto classic = SudokuBoardShape::Classic();
    std::string swapped = kSolution9;
    // Both digits stay in the first row and first box, so only columns 0 and 1 now repeat a digit.
    std::swap(swapped[0], swapped[1]);
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {kPuzzle9, kSolution9, ""},
        {std::string(81, '0'), kSolution9, "puzzle has more than one solution"},
        {kPuzzle9, swapped, "solution repeats"},
        {kPuzzle9, kSolution9.substr(0, 80) + "x", "solution has 'x' at 80"},
        {kPuzzle9.substr(0, 9), kSolution9, "puzzle has 9 characters, not 81"},
    };
    for (const auto& [unsolved, solved, reason] : cases) {
        const auto fault = LevelValidator::Fault(unsolved, solved, classic);
        if (reason.empty()) {
            EXPECT_EQ(fault, std::nullopt);
        } else {
            ASSERT_TRUE(fault) << reason;
            // The reason is matched as a part of the message, so the validator may word the rest
            // freely.
            EXPECT_NE(fault->find(reason), std::string::npos) << *fault;
        }
    }
    EXPECT_EQ(LevelValidator::FormatFault(std::string(81, '0'), kSolution9, classic), std::nullopt)
        << "the cheap check does not solve";
    EXPECT_EQ(LevelValidator::Fault(kPuzzle6, kSolution6, SudokuBoardShape::Simple()), std::nullopt);
}

}  // namespace
}  // namespace gridlark
