// Lightning input mode: switching it, picking a number and the square it selects, and the number moving
// on by itself once the picked number is complete.
#include <gtest/gtest.h>

#include <set>

#include "tests/engine/PlayToolsFixture.h"

namespace gridlark {
namespace {

using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;
using testing::SolutionWithout;
using Lines = std::vector<std::string>;
using Position = SudokuGameSO::Position;

class SudokuGameSOLightningTest : public testing::PlayToolsTest {
  protected:
    // The first square holding each of the numbers (row by row) emptied.
    static std::string WithoutFirstOf(const std::string& p_solution, std::set<int> p_numbers) {
        std::string puzzle = p_solution;
        // Erasing from the set returns 1 the first time a number is met and 0 after that, so one
        // square of each number is emptied. With {5} the first 5 becomes 0 and the other fives
        // stay. The set is a copy, so the caller's is not used up.
        for (char& digit : puzzle)
            if (p_numbers.erase(digit - '0')) digit = '0';
        return puzzle;
    }
    // Walks the puzzle row by row for an empty square whose solution is the number. An index
    // becomes a position by width: 22 on the board of width 9 is (4, 2). Without a match it
    // returns kNoPosition.
    static Position FirstEmpty(const std::string& p_puzzle, int p_width, int p_number) {
        for (int k = 0; k < static_cast<int>(p_puzzle.size()); ++k)
            if (p_puzzle[k] == '0' && SolutionOf(p_width)[k] - '0' == p_number)
                return {k % p_width, k / p_width};
        return SudokuGameSO::kNoPosition;
    }
    // Any width other than 9 is taken as the simple board of width 6.
    static const std::string& SolutionOf(int p_width) { return p_width == 9 ? kSolution9 : kSolution6; }
};

TEST_F(SudokuGameSOLightningTest, TheLastSquareOfTheNumberMovesItOnToTheNextUnfinishedOneAbove) {
    struct Row {
        std::set<int> unfinished;
        int next;
        const char* announced;  // the closing events of the entry
    };
    // The search goes up from 5 and then starts again from the bottom. With 2, 7 and 8 open it
    // takes 7, the nearest above; with 2 and 3 open nothing is left above, so it takes 2; with
    // nothing open it gives 0 and clears the selection.
    const Row rows[] = {
        {{2, 7, 8}, 7, "OnLightningModeNumberSelect(7) OnSelectedSquare(5,8) OnSelectedSquareInput(7)"},
        {{2, 3}, 2, "OnLightningModeNumberSelect(2) OnSelectedSquare(8,8) OnSelectedSquareInput(2)"},
        {{}, 0, "OnBoardCompleted() OnLightningModeNumberSelect(0) OnSelectedSquare(-1,0)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.next);
        std::set<int> emptied = row.unfinished;
        // The 5 is opened in each case, since filling it is what completes the number and starts
        // the move.
        emptied.insert(5);
        const std::string puzzle = WithoutFirstOf(kSolution9, emptied);
        Start(puzzle);
        game->SwitchLightningMode();
        // The column of -1 means that no square was tapped, so the game looks for one by itself.
        game->SelectLightningNumber(5, {-1, 0});
        ASSERT_EQ(game->LightningNumber(), 5);
        // No lightning number is -1, so this value would survive, and fail the check below, if the
        // offer were not announced at all.
        int numberAtOffer = -1;
        platform::Subscription offer = SudokuGameSO::OnShowAutoComplete.Subscribe(
            [&](bool) { numberAtOffer = game->LightningNumber(); });
        auto events = Record();
        const Position five = FirstEmpty(puzzle, 9, 5);
        Enter(five.x, five.y, 5);  // a tap: the cell view selects, then enters the lightning number
        EXPECT_EQ(game->LightningNumber(), row.next);
        EXPECT_EQ(numberAtOffer, row.next) << "chosen before the offer is announced";
        const Lines lines = events.Lines();
        // An entry raises more events than these, but the last three are what the mode adds at its
        // end. The assertion keeps the iterator from going in front of the list.
        const size_t tail = 3;
        ASSERT_GE(lines.size(), tail);
        EXPECT_EQ(fmt::format("{}", fmt::join(lines.end() - tail, lines.end(), " ")), row.announced);
    }
}

TEST_F(SudokuGameSOLightningTest, OnTheSimpleBoardTheNumbersAboveSixAreNeverChosen) {
    // With 6 completed, 1 is the one unfinished number left. A search that went on to 9 could take
    // 7, 8 or 9, which have no square here, for unfinished.
    const std::string puzzle = WithoutFirstOf(kSolution6, {6, 1});
    Start(puzzle, E_SudokuDifficulty::simple, kSolution6);
    game->SwitchLightningMode();
    game->SelectLightningNumber(6, {-1, 0});
    const Position six = FirstEmpty(puzzle, 6, 6);
    Enter(six.x, six.y, 6);
    EXPECT_EQ(game->LightningNumber(), 1);
}

TEST_F(SudokuGameSOLightningTest, SwitchingTheModeTakesTheSelectedSquaresNumberUnlessItIsComplete) {
    struct Row {
        const char* name;
        Position selected;
        int number;
        Position selection;  // after the switch
    };
    // Every 4 is given, (0, 0) holds one; (1, 0) holds a given 8, and some 8s are missing; (2, 0) is empty.
    const std::string puzzle =
        SolutionWithout([](int x, int y, int n) { return n != 4 && (x + y) % 2 == 0; });
    // An existing selection is kept whatever number results. Without one, the mode picks 0 and
    // seeks an empty square from the last row up: (0, 8) adds up to 8, so it is open.
    const Row rows[] = {
        {"empty square", {2, 0}, 0, {2, 0}},
        {"complete number", {0, 0}, 0, {0, 0}},
        {"unfinished number", {1, 0}, 8, {1, 0}},
        {"no selection", SudokuGameSO::kNoPosition, 0, {0, 8}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Start(puzzle);
        // kNoPosition has a negative column and must not be passed on as a square.
        if (row.selected.x >= 0) game->SetSelectedSquare(row.selected.x, row.selected.y);
        auto events = Record();
        game->SwitchLightningMode();
        EXPECT_TRUE(game->IsLightningModeActive());
        EXPECT_EQ(game->LightningNumber(), row.number);
        EXPECT_EQ(game->SelectedSquarePos(), row.selection);
        // The switch is announced before the number, so a listener already knows the mode when the
        // number arrives.
        EXPECT_EQ(events.Lines().front(), "OnLightningModeSwitch(true)");
        EXPECT_EQ(events.Lines()[1], fmt::format("OnLightningModeNumberSelect({})", row.number));

        events.Clear();
        game->TurnOffLightningMode();  // the setting switched off
        EXPECT_FALSE(game->IsLightningModeActive());
        // Switching off raises this one event: no number and no selection is announced again.
        EXPECT_EQ(events.Lines(), (Lines{"OnLightningModeSwitch(false)"}));
    }
}

TEST_F(SudokuGameSOLightningTest, PickingANumberSelectsTheFirstSquareHoldingItFromTheLastRowUp) {
    Start(kPuzzle9);  // row 8 reads 005010300
    game->SwitchLightningMode();
    auto events = Record();
    game->SelectLightningNumber(3, {-1, 0});
    EXPECT_EQ(events.Lines(),
              (Lines{"OnLightningModeNumberSelect(3)", "OnSelectedSquare(6,8)", "OnSelectedSquareInput(3)"}));
    events.Clear();
    // A tapped square wins over the search, so the selection is (4, 4) although it does not hold a
    // 9, and the input event carries that square's number rather than the picked one.
    game->SelectLightningNumber(9, {4, 4});  // a tapped square
    EXPECT_EQ(events.Lines(), (Lines{"OnLightningModeNumberSelect(9)", "OnSelectedSquare(4,4)",
                                     fmt::format("OnSelectedSquareInput({})", Solution(4, 4))}));

    // A complete number picks 0, which seeks the first empty square.
    Start(SolutionWithout([](int x, int y, int n) { return n != 6 && (x + 2 * y) % 3 == 0; }));
    game->SwitchLightningMode();
    game->SelectLightningNumber(6, {-1, 0});
    EXPECT_EQ(game->LightningNumber(), 0);
    EXPECT_TRUE(game->SelectedSquare()->IsEmpty());
    // Row 8 is open at columns 2, 5 and 8 unless one of them holds the 6, so a search that begins
    // there cannot need a higher row.
    EXPECT_EQ(game->SelectedSquarePos().y, 8);

    // Out of range: nothing changes.
    events.Clear();
    // Numbers above 9 and below 1 are refused alike. A 0 can result from a pick but cannot be
    // asked for. Columns end at 8, so (9, 2) is one too far.
    game->SelectLightningNumber(10, {-1, 0});
    game->SelectLightningNumber(0, {-1, 0});
    game->SelectLightningNumberBehaviour({9, 2});
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_EQ(log.Count("does not fit the board: nothing is picked"), 2u);
    EXPECT_TRUE(log.Contains("Square (9, 2) is outside the board: no lightning square is selected"));
}

TEST_F(SudokuGameSOLightningTest, WithTheModeOffACompleteNumberMovesNothing) {
    // The 7 is left open so that there would be a number to move on to if the mode were on.
    const std::string puzzle = WithoutFirstOf(kSolution9, {5, 7});
    Start(puzzle);
    auto events = Record();
    const Position five = FirstEmpty(puzzle, 9, 5);
    Enter(five.x, five.y, 5);
    EXPECT_EQ(game->LightningNumber(), 0);
    // The name is a common beginning, so it covers both the switch event and the number event.
    EXPECT_EQ(events.Count("OnLightningMode"), 0u);
}

}  // namespace
}  // namespace gridlark
