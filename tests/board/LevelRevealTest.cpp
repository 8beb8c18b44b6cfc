/*
 * Checks how a new board's cells are revealed, at three levels. The parameterised test forces a
 * level-load variant, opens a board and samples the cells' alpha frame by frame, then compares the
 * order it saw with the steps the animator gives for the pattern it played. The second fixture
 * inspects those steps directly, pattern by pattern, on a 9x9 and a 6x6 board. The last test needs
 * no app: it feeds scripted draws to the function that picks the pattern.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board/GameScreenFixture.h"
#include "board/LevelAnimator.h"
#include "engine/LevelsDatabaseSO.h"
#include "foundation/ABTestSO.h"
#include "platform/core/Random.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

using P = E_LevelLoadPattern;
using platform::Vector2Int;

struct RevealCase {
    const char* group;  // the level-load variant's letter
    E_SudokuDifficulty difficulty;
    std::set<P> patterns;  // what the variant may play
};

// GoogleTest prints a failing parameter through this operator. It has to live in the namespace of
// RevealCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, const RevealCase& c) {
    return o << c.group << "/" << static_cast<int>(c.difficulty);
}

const std::set<P> kSweeps{P::TopToBottom, P::BottomToTop, P::LeftToRight, P::RightToLeft};
const std::set<P> kSpirals{P::SpiralIn, P::SpiralOut};
const std::set<P> kRandom{P::RandomNoise, P::RandomNumbered};
// The union of the three families above; a pattern added to one of them belongs here too.
const std::set<P> kAll{P::TopToBottom, P::BottomToTop, P::LeftToRight, P::RightToLeft,
                       P::SpiralIn,    P::SpiralOut,   P::RandomNoise, P::RandomNumbered};

class LevelRevealTest : public testing::GameScreenFixture, public ::testing::WithParamInterface<RevealCase> {
  protected:
    LevelAnimator* Animator() { return screen()->_levelAnimator; }
    int Size() const { return GetParam().difficulty == E_SudokuDifficulty::simple ? 6 : 9; }
    // The 6x6 level has to be in the database before the board is created from it. Returns without
    // waiting, so the caller can watch the reveal from its first frame.
    void OpenBoard() {
        if (GetParam().difficulty == E_SudokuDifficulty::simple)
            DataManager::LevelsDatabase()->AddLevel(E_SudokuDifficulty::simple, 1, testing::kPuzzle6,
                                                    testing::kSolution6);
        game()->CreateNewSudokuBoard(GetParam().difficulty);
        ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
    }
    float Alpha(int p_x, int p_y) { return Cell(p_x, p_y)->_valueCanvasGroup->alpha(); }
};

// The frame in which each cell's number first shows, until the board is playable.
TEST_P(LevelRevealTest, EveryCellIsRevealedInThePatternsOrderAndTheBoardIsThenPlayable) {
    StartApp();
    // The variant and the seed are set before the board opens, because the pattern is picked and
    // played from then on. The fixed seed makes the draws repeat from run to run.
    DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::LevelLoadAnims), GetParam().group);
    platform::Random::Seed(11);
    OpenBoard();
    const int n = Size();
    ASSERT_EQ(screen()->BoardGridSize(), (Vector2Int{n, n}));
    std::map<std::pair<int, int>, int> shownAt;
    // The back button being able to close the screen is the sign that the reveal is over. The
    // limit of 900 frames ends the loop if that never comes, and the assertion after it then
    // fails.
    for (int frame = 0; frame < 900 && !screen()->CanBackButtonCloseScreen(); ++frame) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (Alpha(x, y) > 0) shownAt.try_emplace({x, y}, frame);
        EXPECT_TRUE(frame > 0 || shownAt.empty()) << "every cell starts hidden";
        app().RunFrames(1);
    }
    ASSERT_TRUE(screen()->CanBackButtonCloseScreen());
    // Cells without a number count too, so this is 81 on the large board and 36 on the small one.
    EXPECT_EQ(shownAt.size(), static_cast<size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) EXPECT_FLOAT_EQ(Alpha(x, y), 1) << x << "," << y;

    const P played = Animator()->LastPattern();
    EXPECT_TRUE(GetParam().patterns.contains(played)) << static_cast<int>(played);
    // The random patterns are left out, as asking for their steps again need not give the order
    // that was played.
    if (!kRandom.contains(played)) {
        // The cells come in the pattern's order; a sweep's line shows at once.
        int last = -1;
        for (const LevelAnimator::RevealStep& step : Animator()->RevealSteps(played)) {
            const int at = shownAt.at({step.cells.front().x, step.cells.front().y});
            // Equal frames are allowed, since two steps may fall within one frame; a step may just
            // not come before the one ahead of it. Starting from -1 lets the first step pass.
            EXPECT_GE(at, last);
            for (Vector2Int cell : step.cells) EXPECT_EQ(shownAt.at({cell.x, cell.y}), at);
            last = at;
        }
    }

    WaitForBoard();
    // The end of the first row, (8, 0) or (5, 0), is a cell that depends on the board's real size.
    // The selection shows that the board now takes taps.
    TapCell(n - 1, 0);
    EXPECT_EQ(game()->SelectedSquarePos(), (Vector2Int{n - 1, 0}));
}

// Each variant letter runs on both board sizes. Variant A can play one pattern; the others may
// play any of their family, so the test asks for membership, not for one fixed pattern.
INSTANTIATE_TEST_SUITE_P(VariantsAndBoards, LevelRevealTest,
                         ::testing::Values(RevealCase{"A", E_SudokuDifficulty::easy, {P::TopToBottom}},
                                           RevealCase{"A", E_SudokuDifficulty::simple, {P::TopToBottom}},
                                           RevealCase{"B", E_SudokuDifficulty::easy, kSweeps},
                                           RevealCase{"B", E_SudokuDifficulty::simple, kSweeps},
                                           RevealCase{"C", E_SudokuDifficulty::easy, kSpirals},
                                           RevealCase{"C", E_SudokuDifficulty::simple, kSpirals},
                                           RevealCase{"D", E_SudokuDifficulty::easy, kRandom},
                                           RevealCase{"D", E_SudokuDifficulty::simple, kRandom},
                                           RevealCase{"E", E_SudokuDifficulty::easy, kAll},
                                           RevealCase{"E", E_SudokuDifficulty::simple, kAll}));

// Kept apart from LevelRevealTest because its test takes no parameter and goes through the boards
// and patterns itself.
class LevelRevealStepsTest : public testing::GameScreenFixture {};

// Each pattern shows each cell of the board exactly once: the 9x9 orders skip the cells off a 6x6 board.
// The numbered random order spends a step on each cell with a number and none on an empty one.
TEST_F(LevelRevealStepsTest, EveryPatternShowsEachCellOfEitherBoardOnce) {
    StartApp();
    DataManager::LevelsDatabase()->AddLevel(E_SudokuDifficulty::simple, 1, testing::kPuzzle6,
                                            testing::kSolution6);
    for (E_SudokuDifficulty difficulty : {E_SudokuDifficulty::easy, E_SudokuDifficulty::simple}) {
        game()->CreateNewSudokuBoard(difficulty);
        ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
        WaitForBoard();
        const int n = screen()->BoardGridSize().x;
        for (P pattern : kAll) {
            std::map<std::pair<int, int>, int> seen;
            int waits = 0;
            for (const LevelAnimator::RevealStep& step : screen()->_levelAnimator->RevealSteps(pattern)) {
                for (Vector2Int cell : step.cells) ++seen[{cell.x, cell.y}];
                // Counts the steps that pause before the next; the comparison adds 1 when true and
                // 0 when false.
                waits += step.wait > 0;
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(n * n)) << static_cast<int>(pattern) << " on " << n;
            for (const auto& [cell, count] : seen) {
                EXPECT_EQ(count, 1) << cell.first << "," << cell.second;
                EXPECT_TRUE(cell.first < n && cell.second < n) << cell.first << "," << cell.second;
            }
            int numbered = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) numbered += Data(x, y)->HasNumber();
            const bool sweep = kSweeps.contains(pattern);
            // A sweep pauses once per line, the numbered random order once per number, the rest
            // once per cell. On a 9x9 board with 30 numbers that makes 9, 30 and 81.
            EXPECT_EQ(waits, sweep                          ? n
                             : pattern == P::RandomNumbered ? numbered
                                                            : n * n)
                << static_cast<int>(pattern) << " on " << n;
        }
        // Closes the board and lets it go before the next size is opened on the same screen.
        ScreensManager::Instance->CloseAllScreens();
        app().Advance(0.5);
    }
}

// The variant chooses the family, a draw chooses the member; every other value plays the control sweep.
TEST(LevelRevealChoiceTest, TheVariantAndTheDrawsChooseThePattern) {
    // Static so that the lambda below can use it without a capture.
    static std::vector<int> draws;
    const auto draw = [](int p_count) {
        // Hands out the scripted values in order and checks that each lies below the count asked
        // for. A choice must list as many values as ChoosePattern draws, since an empty list has
        // no front.
        const int value = draws.front();
        draws.erase(draws.begin());
        EXPECT_LT(value, p_count);
        return value;
    };
    struct Choice {
        AB_LevelLoadAnims variant;
        std::vector<int> draws;
        P pattern;
    };
    using V = AB_LevelLoadAnims;
    // V(9) is a value outside the named variants and falls back to the control sweep without a
    // draw. For E_All the first draw picks the family and the second the member: {0, 2} is the
    // sweeps, then their third, LeftToRight.
    const std::vector<Choice> choices{
        {V::None, {}, P::TopToBottom},
        {V::A_Control, {}, P::TopToBottom},
        {V(9), {}, P::TopToBottom},
        {V::B_Swipe, {0}, P::TopToBottom},
        {V::B_Swipe, {3}, P::RightToLeft},
        {V::C_Spiral, {1}, P::SpiralOut},
        {V::D_Random, {0}, P::RandomNoise},
        {V::D_Random, {1}, P::RandomNumbered},
        {V::E_All, {0, 2}, P::LeftToRight},
        {V::E_All, {1, 0}, P::SpiralIn},
        {V::E_All, {2, 1}, P::RandomNumbered},
    };
    for (const Choice& choice : choices) {
        draws = choice.draws;
        EXPECT_EQ(LevelAnimator::ChoosePattern(choice.variant, draw), choice.pattern)
            << static_cast<int>(choice.variant);
        // A value left over would mean that fewer draws were made than the variant calls for.
        EXPECT_TRUE(draws.empty()) << "every draw is used";
    }
}

}  // namespace
}  // namespace gridlark
