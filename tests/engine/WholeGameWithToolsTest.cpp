// One whole game played by calls with every tool of play: the clock with a pause, a hint, a wrong entry
// and its undo, notes, magic notes, a bomb and its undo, lightning mode, and automatic completion of the
// last squares; the result record is filled when the board is solved.
#include <gtest/gtest.h>

#include "engine/GameResultSO.h"
#include "tests/engine/PlayToolsFixture.h"

namespace gridlark::testing {
namespace {

class WholeGameWithToolsTest : public PlayToolsTest {};

TEST_F(WholeGameWithToolsTest, EveryToolWorksInOneGameAndTheResultIsRecorded) {
    SetVariants(R"({"_autoCompleteTriggers":2})");
    Start(SolutionWithout([](int x, int y, int) { return (x + 2 * y) % 3 == 0; }));  // 27 open squares
    auto events = Record();
    game->StartGameTimer();
    Advance(3);
    EXPECT_EQ(game->GameTime(), 3);

    // A paused game keeps its clock.
    game->PauseGameTimer();
    Advance(5);
    EXPECT_EQ(game->GameTime(), 3);
    game->ResumeGameTimer();

    auto open = Unsolved();
    ASSERT_EQ(open.size(), 27u);

    // A wrong entry is a mistake; undo empties the square again.
    game->SetSelectedSquare(open[0].x, open[0].y);
    game->SetNumberToSquare(Wrong(open[0].x, open[0].y));
    EXPECT_EQ(game->MistakesMade(), 1);
    game->UndoBoardAction();
    EXPECT_EQ(game->SquareByPos(open[0].x, open[0].y)->inputNumber, 0);

    // A hint solves the selected square and costs one hint.
    const int hints = inventory->Hints();
    game->SetHintNumber();
    EXPECT_TRUE(game->SquareByPos(open[0].x, open[0].y)->IsInputCorrect());
    EXPECT_EQ(inventory->Hints(), hints - 1);

    // A pencil note, then magic notes on every open square.
    AddNote(open[1].x, open[1].y, Solution(open[1].x, open[1].y));
    EXPECT_EQ(NotesOf(*game->SquareByPos(open[1].x, open[1].y)).size(), 1u);
    game->SetMagicNotes();
    EXPECT_TRUE(game->IsMagicNoteUsed());
    for (const auto& p : Unsolved())
        EXPECT_TRUE(game->SquareByPos(p.x, p.y)->HasNotes()) << p.x << "," << p.y;

    // A bomb fixes four squares at its pace; its undo takes all four back.
    const size_t beforeBomb = Unsolved().size();
    game->UseBomb();
    Advance(3);
    EXPECT_EQ(Unsolved().size(), beforeBomb - 4);
    EXPECT_FALSE(InputBlocked());
    game->UndoBoardAction();
    EXPECT_EQ(Unsolved().size(), beforeBomb);

    // Lightning mode: a number is chosen and tapping squares enters it.
    game->SwitchLightningMode();
    ASSERT_TRUE(game->IsLightningModeActive());
    const auto target = Unsolved().front();
    const int number = Solution(target.x, target.y);
    game->SelectLightningNumber(number, target);
    EXPECT_EQ(game->LightningNumber(), number);
    game->SetSelectedSquare(target.x, target.y);
    game->SetNumberToSquare(number);
    EXPECT_TRUE(game->SquareByPos(target.x, target.y)->IsInputCorrect());
    game->TurnOffLightningMode();
    EXPECT_FALSE(game->IsLightningModeActive());

    // Solve by hand down to a few squares, then let automatic completion finish the board.
    SolveAllBut(3);
    ASSERT_TRUE(game->CanShowAutoComplete());
    game->UseAutoComplete();
    Advance(5);
    EXPECT_TRUE(game->IsBoardSolved());
    EXPECT_TRUE(game->IsBoardAlreadyCompleted());
    EXPECT_EQ(events.Count("OnBoardCompleted"), 1u);

    const GameResultSO& result = *DataManager::GameResultData();
    EXPECT_EQ(result.sudokuType, E_SudokuType::normal);
    EXPECT_EQ(result.sudokuDifficulty, E_SudokuDifficulty::easy);
    EXPECT_EQ(result.playedTime, game->GameTime());
    EXPECT_GT(result.playedTime, 3);
    EXPECT_GT(result.earnedExperience, 0);
    EXPECT_EQ(result.gamesCompleted, 0) << "the chapter's games before this one";
    EXPECT_GT(result.chapterProgressGamesTarget, 0);

    // The clock stopped with the game.
    const int finalTime = game->GameTime();
    Advance(3);
    EXPECT_EQ(game->GameTime(), finalTime);
}

}  // namespace
}  // namespace gridlark::testing
