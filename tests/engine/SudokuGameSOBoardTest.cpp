// Making boards: the six board operations, the board's geometry, the counting queries and the checks
// of every entry point's input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/ComboCounterSO.h"
#include "engine/RoadmapLevelData.h"
#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "services/UserProgressSO.h"
#include "tests/engine/BoardTestFixture.h"

namespace gridlark {
namespace {

using testing::kPuzzle6;
using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;

// Drives SudokuGameSO through the calls that make a board and checks what each leaves behind:
// squares, counts, score, undo steps, queued requests and log lines. The constructor registers the
// levels for easy, medium and simple, and PlayAndSaveAGame writes the save that continuing and
// restarting load. Within a test the same game takes one board after another, so state carries
// over, and the looped tests clear the log, and where needed the queue, before the call they
// judge. A refused call has to leave the earlier board as it was.
class SudokuGameSOBoardTest : public testing::BoardTest {
  protected:
    // No level is registered for expert, and the test of refused input depends on that gap.
    SudokuGameSOBoardTest() {
        SetVariants(R"({"_scoreSystem":2,"_comboCounter":2})");
        UseLevels(E_SudokuDifficulty::easy, {{kPuzzle9, kSolution9}});
        // The id 5 comes back as "level":"5" in the requests of the roadmap and win streak boards,
        // which both play this medium level.
        levels->AddLevel(E_SudokuDifficulty::medium, 5, kPuzzle9, kSolution9);
        levels->AddLevel(E_SudokuDifficulty::simple, 3, kPuzzle6, kSolution6);
    }
    // Returns a running total, so callers compare the values before and after a call rather than
    // expecting a fixed number.
    int GamesStarted(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
        return DataManager::UserProgress()->FindStatistics(p_type, p_difficulty)->gamesStarted;
    }
    // A game with a score and a combo of its own, saved.
    void PlayAndSaveAGame() {
        game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
        Enter(0, 0, 4);  // (0, 0) is empty in the puzzle; 4 is its solution
        Enter(1, 0, 1);  // wrong
        // Saved after both entries, so continuing has a score above zero to bring back.
        game->SaveCurrentGame();
    }
    int CurrentScore() { return game->ScoreSystem()->CurrentScore(); }
};

TEST_F(SudokuGameSOBoardTest, EachBoardOperationCountsSendsAndResetsAsItsRowSays) {
    struct Row {
        const char* name;
        std::function<void(SudokuGameSO&)> make;
        bool isNewBoard;
        // Refers to the total of normal easy games, the only one the loop reads.
        bool countsStarted;
        const char* levelStart;  // the queued request keys, or nothing when none is sent
        bool scoreReset;
    };
    RoadmapLevelData roadmap;
    // Difficulty and id together have to name a registered level, here the medium one with id 5.
    roadmap.difficulty = E_SudokuDifficulty::medium;
    roadmap.sudokuId = 5;
    const Row rows[] = {
        {"new normal", [](SudokuGameSO& g) { g.CreateNewSudokuBoard(E_SudokuDifficulty::easy); }, true, true,
         R"({"type":"normal","difficulty":"1","level":"1"})", true},
        {"roadmap",
         [&](SudokuGameSO& g) {
             g.CreateRoadmapSudokuBoard(E_SudokuType::roadmap_event, roadmap, "2026-51");
         },
         true, false, R"({"type":"roadmap_event","difficulty":"2","level":"5"})", true},
        {"win streak", [](SudokuGameSO& g) { g.CreateWinStreakSudokuBoard(2); }, true, false,
         R"({"type":"normal","difficulty":"2","level":"5"})", true},
        {"continue", [](SudokuGameSO& g) { g.ContinueSavedSudokuBoard(); }, false, false, nullptr, false},
        {"restart", [](SudokuGameSO& g) { g.RestartSavedSudokuBoard(); }, false, true,
         R"({"type":"normal","difficulty":"1","level":"1"})", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Run for every row, so each operation starts from a game with a score and with a save to
        // load, whatever the row before it did.
        PlayAndSaveAGame();
        // With a score of zero the reset check below would pass without proving anything.
        ASSERT_GT(CurrentScore(), 0);
        // Read after the helper, which starts an easy game itself and would otherwise be counted
        // with the row's own call.
        const int startedBefore = GamesStarted(E_SudokuType::normal, E_SudokuDifficulty::easy);
        log.Clear();
        // The helper's new board queues a level_start too; it has to go before the requests are
        // counted.
        ClearQueue();
        row.make(*game);
        EXPECT_EQ(game->IsNewBoard(), row.isNewBoard);
        EXPECT_EQ(GamesStarted(E_SudokuType::normal, E_SudokuDifficulty::easy) - startedBefore,
                  row.countsStarted ? 1 : 0);
        EXPECT_EQ(Queued("level_start").size(), row.levelStart ? 1u : 0u);
        if (row.levelStart) {
            EXPECT_TRUE(WasQueued("level_start", row.levelStart)) << Queued("level_start")[0];
        }
        // Compares two truth values, so it works both ways: continuing has to keep a score other
        // than zero, and the other rows have to bring it to zero.
        EXPECT_EQ(CurrentScore() == 0, row.scoreReset);
        EXPECT_EQ(game->NumberInputMode(), E_NumberInputMode::Number);
        EXPECT_FALSE(game->IsBoardSolved());
    }
}

TEST_F(SudokuGameSOBoardTest, ANewBoardIsFilledFromItsLevel) {
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    EXPECT_TRUE(log.Contains("[SudokuGame] Create New Board  -  Type: Normal  -  Dif: easy"));
    EXPECT_EQ(game->SudokuType(), E_SudokuType::normal);
    EXPECT_EQ(game->GameDifficulty(), E_SudokuDifficulty::easy);
    EXPECT_EQ(game->BaseLevelData().levelIndex, 1);
    for (int k = 0; k < 81; ++k) {
        // k runs through the level string row by row: k % 9 is the column and k / 9 the row, so k
        // = 10 is the square {1, 1}.
        const SudokuSquareData* square = game->SquareByPos(k % 9, k / 9);
        ASSERT_NE(square, nullptr);
        // An empty square is '0' in the string and therefore holds inputNumber 0.
        EXPECT_EQ(square->inputNumber, kPuzzle9[k] - '0');
        EXPECT_EQ(square->correctNumber, kSolution9[k] - '0');
        EXPECT_EQ(square->numberType,
                  kPuzzle9[k] == '0' ? E_SquareNumberType::UserFill : E_SquareNumberType::Prefilled);
    }
    const auto& list = game->CurrentSolutionSquaresList();
    ASSERT_EQ(list.size(), 81u);
    // The list's elements are dereferenced, so this compares the contents of the squares and not
    // their addresses.
    EXPECT_EQ(*list[1], *game->SquareByPos(1, 0));  // row by row
    EXPECT_EQ(*list[9], *game->SquareByPos(0, 1));
    // Writes straight into the board's square, while the list reference taken earlier stays in
    // use; its entry must still read 0.
    game->SquareByPos(1, 0)->inputNumber = 8;
    EXPECT_EQ(list[1]->inputNumber, 0) << "the list holds copies, not the board's squares";
}

TEST_F(SudokuGameSOBoardTest, TheSimpleBoardIsSixBySixWithWideBoxes) {
    game->CreateNewSudokuBoard(E_SudokuDifficulty::simple);
    EXPECT_EQ(game->BoardGridSize(), (SudokuGameSO::Position{6, 6}));
    EXPECT_EQ(game->BoxGridSize(), (SudokuGameSO::Position{3, 2}));
    EXPECT_EQ(game->MaxNumbersAmount(), 6);
    EXPECT_NE(game->SquareByPos(5, 5), nullptr);
    EXPECT_EQ(game->SquareByPos(6, 0), nullptr);
    EXPECT_EQ(game->SquareByPos(0, 6), nullptr);
    EXPECT_FALSE(game->IsPositionInsideBoard(-1, 0));
    EXPECT_FALSE(game->IsPositionInsideBoard(0, -1));
    // Boxes are three columns wide at both sizes, and columns 6 to 8 get origin 6 even though this
    // board ends at column 5.
    const int originsX[] = {0, 0, 0, 3, 3, 3, 6, 6, 6};
    for (int x = 0; x < 9; ++x) EXPECT_EQ(game->GetBoxInitialPosX(x), originsX[x]) << x;
    // Boxes are two rows high here, so row 3 belongs to the box that starts at row 2.
    const int originsY6[] = {0, 0, 2, 2, 4, 4};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(game->GetBoxInitialPosY(y), originsY6[y]) << y;
    // Row 7 is off this board and gives 0, where rounding down to an even row would give 6.
    EXPECT_EQ(game->GetBoxInitialPosY(7), 0);
    EXPECT_EQ(game->GetBoxInitialPosX(-3), 0);
    // The box of (4, 3) is columns 3 to 5 and rows 2 to 3.
    EXPECT_EQ(game->GetBoxInitialPosX(4), 3);
    EXPECT_EQ(game->GetBoxInitialPosY(3), 2);
    EXPECT_EQ(game->BoardEmptyCells(), static_cast<int>(std::count(kPuzzle6.begin(), kPuzzle6.end(), '0')));

    // The same game now switches to nine rows, so the row origins have to follow the new box
    // height of three.
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    const int originsY9[] = {0, 0, 0, 3, 3, 3, 6, 6, 6};
    for (int y = 0; y < 9; ++y) EXPECT_EQ(game->GetBoxInitialPosY(y), originsY9[y]) << y;
    EXPECT_EQ(game->BoxGridSize(), (SudokuGameSO::Position{3, 3}));
}

TEST_F(SudokuGameSOBoardTest, CountingQueriesCountOnlySolvedSquares) {
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    const int zeros = static_cast<int>(std::count(kPuzzle9.begin(), kPuzzle9.end(), '0'));
    EXPECT_EQ(game->BoardEmptyCells(), zeros);
    EXPECT_EQ(game->BoardNumbersLeft(), 9);
    // Kept as a starting value, so the later check needs only the difference of one and not the
    // number of given 4s.
    const int fourLeft = game->NumberLeftAmount(4);
    Enter(0, 0, 7);  // wrong: the square's solution is 4
    // Nine less the 7s given in the puzzle: the wrong 7 now on the board does not count towards
    // its number.
    EXPECT_EQ(game->NumberLeftAmount(7),
              9 - static_cast<int>(std::count(kPuzzle9.begin(), kPuzzle9.end(), '7')));
    EXPECT_EQ(game->BoardEmptyCells(), zeros);
    Enter(0, 0, 4);
    EXPECT_EQ(game->NumberLeftAmount(4), fourLeft - 1);
    EXPECT_EQ(game->BoardEmptyCells(), zeros - 1);
    EXPECT_FALSE(game->IsBoardSolved());
    // With no square left open, all three queries have to agree that the board is done.
    SolveAllBut(0);
    EXPECT_EQ(game->BoardEmptyCells(), 0);
    EXPECT_EQ(game->BoardNumbersLeft(), 0);
    EXPECT_TRUE(game->IsBoardSolved());
}

TEST_F(SudokuGameSOBoardTest, InputOutsideTheBoardIsLoggedAndChangesNothing) {
    game->CreateNewSudokuBoard(E_SudokuDifficulty::simple);
    Enter(0, 0, 1);  // a board with one entry and a selection
    // Created after the setup, so the events of making the board and entering the 1 are not
    // recorded. It is not cleared between rows: a single event would fail the later rows too.
    testing::EngineEventRecorder events;
    const auto undoSteps = game->UndoQueueList().size();
    struct Row {
        const char* name;
        std::function<void()> call;
    };
    const Row rows[] = {
        {"select left of the board", [&] { game->SetSelectedSquare(-1, 0); }},
        {"select below the 6x6 board", [&] { game->SetSelectedSquare(0, 6); }},
        {"select right of the 6x6 board", [&] { game->SetSelectedSquare(6, 2); }},
        {"number 0", [&] { game->SetNumberToSquare(0); }},
        {"number 7 on the 6x6 board", [&] { game->SetNumberToSquare(7); }},
        {"number -3", [&] { game->SetNumberToSquare(-3); }},
        {"difficulty none", [&] { game->CreateNewSudokuBoard(E_SudokuDifficulty::none); }},
        {"difficulty daily_challenge",
         [&] { game->CreateNewSudokuBoard(E_SudokuDifficulty::daily_challenge); }},
        {"difficulty 42", [&] { game->CreateNewSudokuBoard(static_cast<E_SudokuDifficulty>(42)); }},
        {"difficulty without levels", [&] { game->CreateNewSudokuBoard(E_SudokuDifficulty::expert); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has to produce its own log line, so lines left by the row before must not
        // satisfy the check.
        log.Clear();
        ClearQueue();
        row.call();
        EXPECT_FALSE(log.Lines().empty());
        EXPECT_TRUE(events.Lines().empty());
        // The refused difficulties must not replace the board: the difficulty, selection, entry
        // and undo steps all still belong to the simple game made above.
        EXPECT_EQ(game->GameDifficulty(), E_SudokuDifficulty::simple);
        EXPECT_EQ(game->SelectedSquarePos(), (SudokuGameSO::Position{0, 0}));
        EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 1);
        EXPECT_EQ(game->UndoQueueList().size(), undoSteps);
        EXPECT_TRUE(Queued("level_start").empty());
    }
}

TEST_F(SudokuGameSOBoardTest, ALevelThatDoesNotFitItsBoardBuildsNoBoard) {
    std::string badGiven = kPuzzle9;
    badGiven[2] = '9';  // the solution holds 3 there
    std::string letter = kSolution9;
    // Index 10 is column 1 of the second row. The puzzle string of that case stays intact, so only
    // the solution can be the reason for refusal.
    letter[10] = 'x';
    struct Row {
        const char* name;
        std::string unsolved, solved;
    } rows[] = {{"short puzzle", kPuzzle9.substr(1), kSolution9},
                {"6x6 strings on a 9x9 board", kPuzzle6, kSolution6},
                {"given differs from the solution", badGiven, kSolution9},
                {"letter in the solution", kPuzzle9, letter}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each bad level goes under hard, which has no level from the constructor, so a game that
        // reports hard afterwards would have accepted it.
        UseLevels(E_SudokuDifficulty::hard, {{row.unsolved, row.solved}});
        log.Clear();
        game->CreateNewSudokuBoard(E_SudokuDifficulty::hard);
        EXPECT_TRUE(log.Contains("no board is built")) << log.Joined();
        EXPECT_NE(game->GameDifficulty(), E_SudokuDifficulty::hard);
    }
}

TEST_F(SudokuGameSOBoardTest, ContinuingRestoresTheSavedGameAndRestartingStartsItAfresh) {
    SetSettings(R"({"_allowMistakeLimit":false})");
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    Enter(0, 0, 4);
    // The numbers run 1, 5, 1. They alternate because entering the number a square already shows
    // takes it back, so 1 three times would not make three mistakes.
    for (int i = 0; i < 3; ++i) Enter(1, 0, 1 + i % 2 * 4);  // three wrong numbers: blocked
    // Leaves number mode, so the next entry becomes a note. Continuing is later expected to start
    // in number mode all the same.
    game->ChangeInputMode();
    Enter(2, 1, 5);  // a note
    game->SetPreGameMessageValue("37%");
    ASSERT_TRUE(game->AreMistakesBlocked());
    // Taken before the save as the values to meet after continuing, so no fixed amounts are
    // written into the test.
    const float experience = game->GameExperience_Save();
    const size_t undoSteps = game->UndoQueueList().size();
    game->SaveCurrentGame();

    // Puts a different board in between, so what is checked next has to come from the save and not
    // from state left in the game.
    game->CreateNewSudokuBoard(E_SudokuDifficulty::simple);
    game->ContinueSavedSudokuBoard();
    EXPECT_TRUE(
        log.Contains("[SudokuGame] Continue Saved Board  -  Type: normal  --  Dif: easy  --  Ch_Date: "
                     "0001-01-01 00:00:00"));
    EXPECT_EQ(game->GameDifficulty(), E_SudokuDifficulty::easy);
    EXPECT_EQ(game->MistakesMade(), 3);
    EXPECT_TRUE(game->AreMistakesBlocked());
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), experience);
    EXPECT_EQ(game->SelectedSquarePos(), (SudokuGameSO::Position{2, 1}));
    EXPECT_EQ(game->NumberInputMode(), E_NumberInputMode::Number);
    EXPECT_EQ(game->StartMessageValue(), "37%");
    EXPECT_EQ(game->UndoQueueList().size(), undoSteps);
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 4);
    // The 4 comes back but its count of placed numbers does not: it starts again from 0.
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumberCounter, 0);
    EXPECT_TRUE(game->SquareByPos(2, 1)->ExistNote(5));

    // Restarting goes back to the level's own squares: the entered 4, the note, the mistakes and
    // the undo steps all go, while the start message stays.
    game->RestartSavedSudokuBoard();
    EXPECT_EQ(game->MistakesMade(), 0);
    EXPECT_FALSE(game->AreMistakesBlocked());
    EXPECT_EQ(game->GameExperience(), 0);
    EXPECT_EQ(game->GameTime(), 0);
    EXPECT_TRUE(game->UndoQueueList().empty());
    EXPECT_FALSE(game->IsMagicNoteUsed());
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 0);
    EXPECT_FALSE(game->SquareByPos(2, 1)->HasNotes());
    EXPECT_EQ(game->StartMessageValue(), "37%");
}

}  // namespace
}  // namespace gridlark
