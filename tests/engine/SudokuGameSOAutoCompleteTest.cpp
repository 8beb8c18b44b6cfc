// Automatic completion: the offer rule of every experiment variant, the filling order and pace from the
// last row up, the solved end, and how it takes over from a bomb.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/ScoreSystemSO.h"
#include "tests/engine/PlayToolsFixture.h"

namespace gridlark {
namespace {

using testing::kPuzzle6;
using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;
using testing::SolutionWithout;
using Lines = std::vector<std::string>;
using Times = std::vector<int>;
using Position = SudokuGameSO::Position;

// The solution with that many squares emptied, spread over the numbers 1 to p_numbers: the first square
// of each of them, then the second of each, and so on.
std::string Emptied(int p_numbers, int p_squares) {
    std::map<int, std::vector<int>> byNumber;
    for (int k = 0; k < 81; ++k) byNumber[kSolution9[k] - '0'].push_back(k);
    std::string puzzle = kSolution9;
    int emptied = 0;
    for (size_t round = 0; round < 9 && emptied < p_squares; ++round)
        for (int n = 1; n <= p_numbers && emptied < p_squares; ++n, ++emptied)
            puzzle[byNumber[n][round]] = '0';
    return puzzle;
}

class SudokuGameSOAutoCompleteTest : public testing::PlayToolsTest {};

TEST_F(SudokuGameSOAutoCompleteTest, TheOfferFollowsTheVariantsCountsOfIncompleteNumbersAndUnsolvedSquares) {
    struct Row {
        int variant;  // AB_AutoCompleteTriggers
        int numbers;
        int squares;
        bool offer;
    };
    const Row rows[] = {
        // No variant and A_Control: fewer than four incomplete numbers, whatever the squares.
        {0, 3, 27, true},
        {0, 4, 4, false},
        {1, 3, 27, true},
        {1, 4, 4, false},
        {99, 3, 27, true},
        {99, 4, 4, false},
        // B: fewer than 3 numbers or fewer than 10 squares.
        {2, 5, 9, true},
        {2, 5, 10, false},
        {2, 2, 18, true},
        {2, 3, 10, false},
        // C: 3 numbers / 13 squares.
        {3, 5, 12, true},
        {3, 5, 13, false},
        {3, 2, 18, true},
        // D: 4 numbers / 10 squares.
        {4, 3, 27, true},
        {4, 4, 10, false},
        {4, 5, 9, true},
        // E: 4 numbers / 13 squares.
        {5, 5, 12, true},
        {5, 4, 13, false},
        {5, 3, 20, true},
        // F: 5 numbers / 10 squares.
        {6, 4, 30, true},
        {6, 5, 10, false},
        {6, 6, 9, true},
        // G: 5 numbers / 13 squares.
        {7, 4, 36, true},
        {7, 5, 13, false},
        {7, 6, 12, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(
            fmt::format("variant {}, {} numbers over {} squares", row.variant, row.numbers, row.squares));
        SetVariants(fmt::format(R"({{"_autoCompleteTriggers":{}}})", row.variant));
        Start(Emptied(row.numbers, row.squares));
        ASSERT_EQ(game->BoardNumbersLeft(), row.numbers);
        ASSERT_EQ(game->BoardEmptyCells(), row.squares);
        EXPECT_EQ(game->CanShowAutoComplete(), row.offer);
    }
}

TEST_F(SudokuGameSOAutoCompleteTest, TheSimpleBoardNeverOffersCompletion) {
    std::string puzzle = kSolution6;
    puzzle[0] = '0';  // one square left
    for (int variant = 0; variant <= 7; ++variant) {
        SCOPED_TRACE(variant);
        SetVariants(fmt::format(R"({{"_autoCompleteTriggers":{}}})", variant));
        Start(puzzle, E_SudokuDifficulty::simple, kSolution6);
        EXPECT_FALSE(game->CanShowAutoComplete());
    }
}

TEST_F(SudokuGameSOAutoCompleteTest, EntriesAndErasuresAnnounceTheOfferAsTheirMomentsSay) {
    Start(Emptied(3, 4));  // the default rule holds: 3 incomplete numbers
    auto events = Record();
    const std::vector<Position> open = Unsolved();
    ASSERT_EQ(open.size(), 4u);
    Enter(open[0].x, open[0].y, Solution(open[0].x, open[0].y));
    EXPECT_EQ(events.Count("OnShowAutoComplete(true)"), 1u);
    events.Clear();
    game->EraseSelectedSquareData();
    EXPECT_EQ(events.Lines("OnShowAutoComplete"), (Lines{"OnShowAutoComplete(true)"}));

    Start(kPuzzle9);  // far from the end
    Enter(0, 0, 4);
    events.Clear();
    game->EraseSelectedSquareData();
    EXPECT_EQ(events.Lines("OnShowAutoComplete"), (Lines{"OnShowAutoComplete(false)"}))
        << "an erasure sends the rule's value, false included";
}

TEST_F(SudokuGameSOAutoCompleteTest, CompletionFillsFromTheLastRowUpAtItsPaceScoresEverySquareAndEndsSolved) {
    SetVariants(R"({"_scoreSystem":2})");
    const std::vector<Position> open{{2, 0}, {6, 0}, {4, 4}, {1, 8}, {7, 8}};
    Start(SolutionWithout([&](int x, int y, int) {
        return std::find(open.begin(), open.end(), Position{x, y}) != open.end();
    }));
    Enter(4, 4, Solution(4, 4) % 9 + 1);  // a wrong entry is unsolved
    const std::string before = Digits();
    const float experienceBefore = game->GameExperience_Save();
    const size_t steps = game->UndoQueueList().size();
    auto events = Record();

    game->UseAutoComplete();
    EXPECT_TRUE(InputBlocked());
    game->UseAutoComplete();  // ignored while the routine runs
    Advance(0.45);
    EXPECT_TRUE(InputBlocked());
    Advance(kFrame);
    EXPECT_FALSE(InputBlocked());
    Advance(1);

    EXPECT_EQ(events.Lines("OnAutoCompleteSquare"),
              (Lines{"OnAutoCompleteSquare(1,8)", "OnAutoCompleteSquare(7,8)", "OnAutoCompleteSquare(4,4)",
                     "OnAutoCompleteSquare(2,0)", "OnAutoCompleteSquare(6,0)"}));
    EXPECT_EQ(events.Times("OnAutoCompleteSquare"), (Times{0, 100, 200, 300, 400}));
    EXPECT_EQ(events.Times("OnBoardCompleted"), (Times{500}));
    EXPECT_EQ(events.Count("OnNumberUpdated") + events.Count("OnSelectedSquare"), 0u);
    EXPECT_EQ(game->SelectedSquarePos(), (Position{4, 4}));
    EXPECT_TRUE(game->IsBoardAlreadyCompleted());
    EXPECT_EQ(game->SquareByPos(4, 4)->numberType, E_SquareNumberType::Prefilled);
    EXPECT_GT(game->ScoreSystem()->CurrentScore(), 0);
    EXPECT_EQ(game->UndoQueueList().size(), steps + 1) << "one step for every square";
    EXPECT_GE(game->GameExperience_Save() - experienceBefore, 5.0f);

    // Its one step gives back every square and everything they earned.
    game->UndoBoardAction();
    EXPECT_EQ(Digits(), before);
    EXPECT_EQ(game->GameExperience_Save(), experienceBefore);
}

TEST_F(SudokuGameSOAutoCompleteTest, CompletionStopsARunningBombWhoseSquaresStayAndKeepsInputBlocked) {
    Start(Emptied(9, 12));
    inventory->SetBombsValue(1);
    auto events = Record();
    game->UseBomb();
    Advance(0.7);  // two bomb squares
    const size_t left = Unsolved().size();
    game->UseAutoComplete();
    EXPECT_TRUE(InputBlocked());
    Advance(0.05);
    EXPECT_TRUE(InputBlocked()) << "the stopped bomb lets go of its own block only";
    Advance(2);
    EXPECT_EQ(events.Count("OnBombUsed"), 2u);
    EXPECT_EQ(events.Count("OnAutoCompleteSquare"), left);
    EXPECT_EQ(events.Count("OnBoardCompleted"), 1u);
    EXPECT_FALSE(InputBlocked());
    EXPECT_EQ(game->UndoQueueList().size(), 2u);
}

TEST_F(SudokuGameSOAutoCompleteTest,
       AutomaticModeStartingFromABombSquaresOfferTakesOverWithInputBlockedToTheEnd) {
    // The bar of the automatic mode starts completion as soon as the offer arrives, here from inside the
    // bomb's first square.
    platform::Subscription bar = SudokuGameSO::OnShowAutoComplete.Subscribe([this](bool p_offer) {
        if (p_offer) game->UseAutoComplete();
    });
    Start(Emptied(3, 5));
    inventory->SetBombsValue(1);
    auto events = Record();
    game->UseBomb();
    EXPECT_EQ(events.Count("OnBombUsed"), 1u);
    EXPECT_EQ(events.Count("OnAutoCompleteSquare"), 1u);
    for (int frame = 0; frame < 7; ++frame) {
        EXPECT_TRUE(InputBlocked()) << frame;
        Advance(kFrame);
    }
    Advance(1);
    EXPECT_EQ(events.Count("OnBombUsed"), 1u);
    EXPECT_EQ(events.Times("OnAutoCompleteSquare"), (Times{0, 100, 200, 300}));
    EXPECT_EQ(events.Times("OnBoardCompleted"), (Times{400}));
    EXPECT_FALSE(InputBlocked());
}

}  // namespace
}  // namespace gridlark
