/*
 * Generates puzzles with fixed random seeds and checks each against the independent solver: one
 * solution, equal to the one the tool gave. The boards are strings read row by row, with '0' for
 * an empty square. Batches go through a level creator into a level store, which must exist before
 * the creator and the creator before the batch. Board sizes that cannot work must give nothing but
 * a log line.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuSolver.h"
#include "platform/core/Random.h"
#include "support/LogCapture.h"
#include "tools/CreateSudokuToolSO.h"

namespace gridlark {
namespace {

TEST(CreateSudokuToolSOTest, EveryPuzzleIsAFullSixBySixGridWithOneSolution) {
    // The fixed seed makes every run draw the same 200 puzzles, so the counts at the end cannot
    // fail by chance.
    platform::Random::Seed(2024);
    CreateSudokuToolSO tool;
    std::set<std::string> distinct;
    for (int i = 0; i < 200; ++i) {
        const auto puzzle = tool.GeneratePuzzle();
        ASSERT_TRUE(puzzle);
        SCOPED_TRACE(puzzle->unsolved);
        ASSERT_EQ(puzzle->unsolved.size(), 36u);
        ASSERT_EQ(puzzle->solved.size(), 36u);
        EXPECT_EQ(puzzle->solved.find('0'), std::string::npos);
        for (int row = 0; row < 6; ++row) {
            // Row 2, for example, is characters 12 to 17. With 2 to 4 holes in each of six rows a
            // puzzle has 12 to 24 empty squares.
            const auto zeros =
                std::count(puzzle->unsolved.begin() + row * 6, puzzle->unsolved.begin() + row * 6 + 6, '0');
            EXPECT_TRUE(zeros >= 2 && zeros <= 4) << "row " << row << " has " << zeros << " empty squares";
        }
        std::string solution;
        // The limit of 2 lets the solver stop at a second solution, which is enough to tell one
        // from several.
        EXPECT_EQ(SudokuSolver::CountSolutions(puzzle->unsolved, SudokuBoardShape::Simple(), 2, &solution),
                  1);
        EXPECT_EQ(solution, puzzle->solved);
        EXPECT_EQ(tool.CustomSudoku().unsolved, puzzle->unsolved);
        distinct.insert(puzzle->unsolved);
    }
    EXPECT_GT(distinct.size(), 190u);
    EXPECT_GT(tool.AmbiguousPuzzles(), 0)
        << "with 2 to 4 holes per row many first draws have several solutions";
}

TEST(CreateSudokuToolSOTest, ABatchBecomesSimpleLevelsWithRunningIds) {
    platform::Random::Seed(5);
    LevelsDatabaseSO store;
    LevelCreatorSO creator(store);
    // The next free id: 25 levels take 40 to 64 and leave the counter at 65.
    creator.currentUniqueId = 40;
    CreateSudokuToolSO tool;
    tool.levelCreator = &creator;
    testing::LogCapture log;
    EXPECT_EQ(tool.CreatePuzzleBatch(25), 25);
    ASSERT_EQ(store.LevelsCount(E_SudokuDifficulty::simple), 25u);
    for (int k = 0; k < 25; ++k) EXPECT_EQ(store.GetSudokuIdByIndex(E_SudokuDifficulty::simple, k), 40 + k);
    EXPECT_EQ(creator.currentUniqueId, 65);
    EXPECT_EQ(CreateSudokuToolSO::kBatchSize, 290);
}

TEST(CreateSudokuToolSOTest, SizesThatMakeNoBoardGiveNothing) {
    testing::LogCapture log;
    CreateSudokuToolSO tool;
    tool.squaresOnBox = {2, 3};
    tool.boxesOnBoard = {2, 3};  // 4 x 9 squares
    EXPECT_EQ(tool.GeneratePuzzle(), std::nullopt);
    tool.squaresOnBox = {4, 4};
    tool.boxesOnBoard = {4, 4};  // numbers up to 16
    EXPECT_EQ(tool.GeneratePuzzle(), std::nullopt);
    EXPECT_EQ(log.Count("[CreateSudokuTool] Boxes of"), 2u);
    EXPECT_EQ(tool.CreateSimplePuzzle(), nullptr) << "no level creator";
    EXPECT_EQ(log.Count("[CreateSudokuTool] No level creator"), 1u);
    LevelsDatabaseSO store;
    LevelCreatorSO creator(store);
    tool.levelCreator = &creator;
    EXPECT_EQ(tool.CreatePuzzleBatch(5), 0);
    // One more than the two above, although five puzzles were asked for. The call without a level
    // creator added none, so that check comes before the one on the board.
    EXPECT_EQ(log.Count("[CreateSudokuTool] Boxes of"), 3u)
        << "a batch on a board that cannot be stops at once";
}

TEST(CreateSudokuToolSOTest, AFillThatGetsStuckIsStartedAgain) {
    // On 9x9 boxes the greedy fill does get stuck now and then; with this seed twice before it succeeds.
    platform::Random::Seed(9);
    CreateSudokuToolSO tool;
    tool.squaresOnBox = {3, 3};
    tool.boxesOnBoard = {3, 3};
    const auto puzzle = tool.GeneratePuzzle();
    ASSERT_TRUE(puzzle);
    // Guards the test itself: if a change in the order of random draws lets this seed succeed at
    // once, the restart is no longer exercised and another seed is needed.
    EXPECT_GT(tool.DeadEndFills(), 0);
    EXPECT_EQ(puzzle->solved.find('0'), std::string::npos);
    std::string solution;
    EXPECT_EQ(SudokuSolver::CountSolutions(puzzle->unsolved, SudokuBoardShape::Classic(), 2, &solution), 1);
    EXPECT_EQ(solution, puzzle->solved);
}

}  // namespace
}  // namespace gridlark
