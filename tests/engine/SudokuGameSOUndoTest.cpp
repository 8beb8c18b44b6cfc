// Undo: entries, notes and erasures taken back with the notes around them, the experience of a step, the
// order of the steps, steps that survive a restart in the saved game, and damaged steps.
#include <gtest/gtest.h>

#include "app/DataRegistry.h"
#include "platform/storage/JsonFields.h"
#include "tests/engine/PlayToolsFixture.h"

namespace gridlark {
namespace {

using testing::kPuzzle9;
using testing::kSolution9;
using testing::SolutionWithout;
using Lines = std::vector<std::string>;
using Position = SudokuGameSO::Position;

class SudokuGameSOUndoTest : public testing::PlayToolsTest {
  protected:
    // The next app start on the same data folder: every store is read back from its file.
    void RestartApp() {
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
        game = DataManager::GameData();
        inventory = DataManager::UserInventory();
    }
    std::filesystem::path SavedGameFile() const { return StoreFolder() / "SudokuSavedDataSO.zqgl.dev"; }
    // Every square as digits and notes, to compare whole boards.
    std::string Board() const {
        std::string text = Digits();
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                for (int note : NotesOf(*game->SquareByPos(x, y)))
                    text += fmt::format(" {}{}:{}", x, y, note);
        return text;
    }
};

TEST_F(SudokuGameSOUndoTest, EachStepGivesBackItsSquaresWithTheNotesAroundThemNewestFirst) {
    Start(kPuzzle9);  // (0, 0) solution 4, (1, 0) solution 8, both empty
    const std::string fresh = Board();
    AddNote(0, 0, 7);
    AddNote(1, 0, 4);
    AddNote(0, 2, 4);  // (0, 2), same column and box as (0, 0)
    const std::string notesOnly = Board();

    Enter(0, 0, 4);  // correct: the notes of 4 around it go
    EXPECT_TRUE(NotesOf(*game->SquareByPos(1, 0)).empty());
    EXPECT_TRUE(NotesOf(*game->SquareByPos(0, 2)).empty());
    const std::string afterFirst = Board();
    Enter(1, 0, 1);  // wrong
    Enter(1, 0, 8);  // right
    ASSERT_EQ(game->MistakesMade(), 1);
    EXPECT_EQ(game->GameExperience(), 2);

    auto events = Record();
    game->UndoBoardAction();  // the 8
    EXPECT_EQ(events.Lines(), (Lines{"OnShowAutoComplete(false)", "OnNumberUpdated()",
                                     "OnExperienceUpdated(1)", "OnSelectedSquare(1,0)"}));
    EXPECT_EQ(game->SquareByPos(1, 0)->inputNumber, 1);
    game->UndoBoardAction();  // the wrong 1
    EXPECT_EQ(Board(), afterFirst);
    EXPECT_EQ(game->MistakesMade(), 1) << "an undo never takes back a mistake";
    game->SetSelectedSquare(5, 5);
    game->UndoBoardAction();  // the 4
    EXPECT_EQ(Board(), notesOnly);
    EXPECT_EQ(game->SelectedSquarePos(), (Position{0, 0})) << "the selection follows the step's square";
    EXPECT_EQ(game->GameExperience_Save(), 0.0f);
    EXPECT_TRUE(game->SquareByPos(0, 0)->IsEmpty());

    game->UndoBoardAction();  // the note of 4 at (0, 2)
    game->UndoBoardAction();
    game->UndoBoardAction();
    EXPECT_EQ(Board(), fresh);
    EXPECT_TRUE(game->IsUndoListEmpty());
    events.Clear();
    game->UndoBoardAction();
    EXPECT_TRUE(events.Lines().empty());
    EXPECT_TRUE(log.Contains("There is no step to undo"));
}

TEST_F(SudokuGameSOUndoTest, AStepGivesBackTheAmountItRecordedLast) {
    SetVariants(R"({"_comboCounter":2})");
    // Rows 0 and 1 each miss one square: the second completed row in a row earns the combo bonus of 1.
    UseLevels(E_SudokuDifficulty::medium,
              {{SolutionWithout([](int x, int y, int) { return (x == 0 && y == 0) || (x == 5 && y == 1); }),
                kSolution9}});
    game->CreateNewSudokuBoard(E_SudokuDifficulty::medium);  // 1.5 experience a square
    Enter(0, 0, Solution(0, 0));
    Enter(5, 1, Solution(5, 1));
    ASSERT_FLOAT_EQ(game->GameExperience_Save(), 4.0f);  // 1.5 + 1.5 + 1
    EXPECT_FLOAT_EQ(game->UndoQueueList().back()->experience, 1.0f);
    game->UndoBoardAction();
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), 3.0f) << "only the bonus goes back, as the step recorded";

    // Erasing a correct number records its negative amount: undoing the erasure gives it back.
    game->SetSelectedSquare(0, 0);
    game->EraseSelectedSquareData();
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), 1.5f);
    game->UndoBoardAction();
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), 3.0f);
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, Solution(0, 0));
}

TEST_F(SudokuGameSOUndoTest, StepsOfNotesEntriesAndABombSurviveARestartAndStillUndo) {
    Start(kPuzzle9);
    inventory->SetBombsValue(1);
    const std::string fresh = Board();
    AddNote(0, 0, 7);
    const std::string noted = Board();
    Enter(1, 0, 8);
    const std::string entered = Board();
    const float enteredExperience = game->GameExperience_Save();
    game->UseBomb();
    Advance(3);
    const std::string bombed = Board();
    ASSERT_EQ(game->UndoQueueList().size(), 3u);
    game->PauseGameTimer();
    game->SaveCurrentGame();  // the game screen saves when the app goes to the background

    RestartApp();
    game->ContinueSavedSudokuBoard();
    ASSERT_EQ(Board(), bombed);
    ASSERT_EQ(game->UndoQueueList().size(), 3u);
    game->UndoBoardAction();
    EXPECT_EQ(Board(), entered);
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), enteredExperience);
    game->UndoBoardAction();
    EXPECT_EQ(Board(), noted);
    game->UndoBoardAction();
    EXPECT_EQ(Board(), fresh);
    EXPECT_EQ(game->GameExperience_Save(), 0.0f);
}

TEST_F(SudokuGameSOUndoTest, ADamagedSavedStepSkipsSquaresOffTheBoardAndNeverLeavesExperienceBelowZero) {
    Start(kPuzzle9);
    Enter(0, 0, 4);
    game->SaveCurrentGame();
    platform::Json file = platform::ParseJson(testing::ReadText(SavedGameFile())).value();
    platform::Json& step = file["savedUndoQueue"][0];
    step["experience"] = 50;
    step["squaresStateList"].insert(
        step["squaresStateList"].begin(),
        platform::Json{{"squarePosition", {{"x", 12}, {"y", -3}}},
                       {"squareData", step["squaresStateList"][0]["squareData"]}});
    testing::WriteText(SavedGameFile(), platform::DumpJson(file));

    RestartApp();
    game->ContinueSavedSudokuBoard();
    game->SetSelectedSquare(3, 3);
    game->UndoBoardAction();
    EXPECT_TRUE(log.Contains("An undo step names square (12, -3) outside the board: it is skipped"))
        << log.Joined();
    EXPECT_TRUE(game->SquareByPos(0, 0)->IsEmpty()) << "the step's other squares are restored";
    EXPECT_EQ(game->GameExperience_Save(), 0.0f);
    EXPECT_EQ(game->SelectedSquarePos(), (Position{3, 3})) << "no selection off the board";
}

}  // namespace
}  // namespace gridlark
