// Boosters: the bomb's pace, payment and squares, the mega bomb, pausing a bomb, the hint and magic notes,
// and that no routine of a previous board reaches the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/ScoreSystemSO.h"
#include "tests/engine/PlayToolsFixture.h"

namespace gridlark {
namespace {

using testing::kPuzzle9;
using testing::kSolution9;
using testing::SolutionWithout;
using Lines = std::vector<std::string>;
using Times = std::vector<int>;
using Position = SudokuGameSO::Position;

// Turns the '0' that marks an empty square in the puzzle constants into the '.' that Digits()
// shows, so that the two can be compared as strings.
std::string Dotted(std::string p_puzzle) {
    std::replace(p_puzzle.begin(), p_puzzle.end(), '0', '.');
    return p_puzzle;
}

class SudokuGameSOBoostersTest : public testing::PlayToolsTest {};

TEST_F(SudokuGameSOBoostersTest, ABombFillsFourSquaresAtItsPaceWhileInputIsBlockedAndAnUndoTakesAllBack) {
    Start(kPuzzle9);
    // With no bomb in stock the price falls on the coins: 1000 - 300 = 700.
    inventory->SetBombsValue(0);
    inventory->SetCoinsValue(1000);
    const std::string before = Digits();
    const auto unsolvedBefore = Unsolved();
    auto events = Record();

    game->UseBomb();
    EXPECT_EQ(inventory->Coins(), 700) << "no bomb left: paid with coins";
    EXPECT_TRUE(InputBlocked());
    EXPECT_EQ(events.Count("OnBombUsed"), 1u) << "the first square is filled at once";
    // The step is recorded with the first square, and the later squares join it. The undo at the
    // end relies on this, as it is called once for all four.
    ASSERT_EQ(game->UndoQueueList().size(), 1u);

    // A second bomb or a mega bomb while the bomb runs does nothing and costs nothing.
    game->UseBomb();
    game->UseMegaBomb();
    EXPECT_EQ(inventory->Coins(), 700);
    EXPECT_EQ(game->UndoQueueList().size(), 1u);

    // The four waits end at 4 x 650 = 2600 ms, so 2.55 s is past the last square (1950 ms) but
    // just short of the release of the input; the next frame crosses it.
    Advance(2.55);
    EXPECT_TRUE(InputBlocked()) << "until the wait after the last square";
    Advance(kFrame);
    EXPECT_FALSE(InputBlocked());
    // Two idle seconds more would show a fifth square if the routine went on.
    Advance(2);
    EXPECT_EQ(events.Times("OnBombUsed"), (Times{0, 650, 1300, 1950}));

    // A set drops duplicates, so its size of 4 below proves that no square was bombed twice.
    std::set<std::pair<int, int>> filled;
    for (const std::string& line : events.Lines("OnBombUsed")) {
        int x = -1, y = -1;
        // The assertion stops the test on a line of another form, before the -1 coordinates could
        // be used to look up a square.
        ASSERT_EQ(std::sscanf(line.c_str(), "OnBombUsed(%d,%d)", &x, &y), 2);
        filled.insert({x, y});
        const SudokuSquareData& square = *game->SquareByPos(x, y);
        EXPECT_EQ(square.inputNumber, square.correctNumber);
        EXPECT_EQ(square.numberType, E_SquareNumberType::Prefilled)
            << "a bombed square cannot be changed any more";
        // Digits() runs row by row, so (2, 1) is at index 2 + 9 * 1 = 11.
        EXPECT_EQ(before[x + 9 * y], '.') << "only unsolved squares are bombed";
    }
    EXPECT_EQ(filled.size(), 4u) << "four distinct squares";
    EXPECT_EQ(Unsolved().size(), unsolvedBefore.size() - 4);
    // A lower bound of one point a square, because combo bonuses can come on top.
    EXPECT_GE(game->GameExperience(), 4);

    // One step for the four squares; undoing it gives back everything the bomb earned, combo bonuses too.
    game->UndoBoardAction();
    EXPECT_EQ(Digits(), before);
    EXPECT_EQ(Unsolved(), unsolvedBefore);
    EXPECT_EQ(game->GameExperience_Save(), 0.0f);
    EXPECT_EQ(inventory->Coins(), 700) << "an undo pays nothing back";
    // The bomb made these squares Prefilled. The undo must restore the type as well as the number,
    // or the player could not fill them again.
    for (auto [x, y] : filled) EXPECT_TRUE(game->SquareByPos(x, y)->IsUserFillType());
}

TEST_F(SudokuGameSOBoostersTest, ABombWithFourOrFewerUnsolvedSquaresFillsThemInRowOrderAndEndsTheGame) {
    // Unsolved squares in row order; (4, 4) holds a wrong entry when it is among them.
    const std::vector<Position> squares{{8, 0}, {2, 3}, {4, 4}, {0, 8}};
    for (size_t count = 1; count <= squares.size(); ++count) {
        SCOPED_TRACE(count);
        // Takes the last squares of the list: a count of 1 opens (0, 8), a count of 2 opens (4, 4)
        // and (0, 8). This is why (4, 4) is open from 2 on.
        const std::vector<Position> open(squares.end() - count, squares.end());
        Start(SolutionWithout([&](int x, int y, int) {
            return std::find(open.begin(), open.end(), Position{x, y}) != open.end();
        }));
        // The remainder plus one stays within 1 to 9 and differs from the solution: 6 gives 7, and
        // 9 gives 1.
        if (count >= 2) Enter(4, 4, Solution(4, 4) % 9 + 1);  // a wrong number counts as unsolved
        inventory->SetBombsValue(1);
        auto events = Record();
        game->UseBomb();
        // Longer than the slowest case, four squares with their waits, which takes 2600 ms.
        Advance(3);
        Lines expected;
        Times times;
        for (size_t k = 0; k < open.size(); ++k) {
            expected.push_back(fmt::format("OnBombUsed({},{})", open[k].x, open[k].y));
            times.push_back(static_cast<int>(650 * k));
        }
        EXPECT_EQ(events.Lines("OnBombUsed"), expected);
        EXPECT_EQ(events.Times("OnBombUsed"), times);
        // With three squares, they are filled at 0, 650 and 1300 ms and the board completes at
        // 1950 ms.
        EXPECT_EQ(events.Times("OnBoardCompleted"), (Times{static_cast<int>(650 * count)}))
            << "the game ends after the wait that follows the last square";
        EXPECT_TRUE(game->IsBoardAlreadyCompleted());
        // From a count of 2 on, this shows that the wrong entry was overwritten; with a count of 1
        // the square was given from the start.
        EXPECT_EQ(game->SquareByPos(4, 4)->inputNumber, Solution(4, 4));
        EXPECT_EQ(inventory->Bombs(), 0);
        EXPECT_FALSE(InputBlocked());
    }
}

TEST_F(SudokuGameSOBoostersTest, AMegaBombFillsEverySquareQuicklyForNothingAndNeverScores) {
    // Hints do score under this variant, as the hint test shows, so the zero score below is down
    // to the mega bomb and not to scoring being off.
    SetVariants(R"({"_scoreSystem":3})");
    // Six squares, more than the four a normal bomb takes, listed in row order so that the first
    // and last events are known.
    const std::vector<Position> open{{1, 0}, {7, 2}, {3, 5}, {5, 5}, {0, 7}, {8, 8}};
    Start(SolutionWithout([&](int x, int y, int) {
        return std::find(open.begin(), open.end(), Position{x, y}) != open.end();
    }));
    inventory->SetBombsValue(2);
    inventory->SetCoinsValue(500);
    auto events = Record();
    game->UseMegaBomb();
    game->UseBomb();  // ignored while the mega bomb runs
    Advance(1);
    EXPECT_EQ(events.Times("OnBombUsed"), (Times{0, 50, 100, 150, 200, 250}));
    EXPECT_EQ(events.Lines("OnBombUsed").front(), "OnBombUsed(1,0)");
    EXPECT_EQ(events.Lines("OnBombUsed").back(), "OnBombUsed(8,8)");
    // Six squares 50 ms apart, with a last wait of the same length: 6 x 50 = 300 ms.
    EXPECT_EQ(events.Times("OnBoardCompleted"), (Times{300}));
    EXPECT_EQ(inventory->Bombs(), 2);
    EXPECT_EQ(inventory->Coins(), 500);
    EXPECT_EQ(game->ScoreSystem()->CurrentScore(), 0);
    // However many squares are filled, they share one undo step.
    EXPECT_EQ(game->UndoQueueList().size(), 1u);
}

TEST_F(SudokuGameSOBoostersTest, PausingDuringABombStopsItAfterItsSquareAndGivesInputBackUntilTheResume) {
    Start(kPuzzle9);
    inventory->SetBombsValue(1);
    auto events = Record();
    game->StartGameTimer();
    game->UseBomb();
    // Stops 300 ms into the first wait of 650 ms, which leaves 350 ms of it, and 700 ms of the
    // timer's first second.
    Advance(0.3);
    game->PauseGameTimer();
    EXPECT_FALSE(InputBlocked());
    EXPECT_TRUE(game->IsGamePaused());
    // While paused, neither the bomb nor the game time may move, however long it lasts.
    Advance(10);
    EXPECT_EQ(events.Count("OnBombUsed"), 1u);
    EXPECT_EQ(game->GameTime(), 0);

    game->ResumeGameTimer();
    EXPECT_TRUE(InputBlocked());
    EXPECT_FALSE(game->IsGamePaused());
    // Runs to 13300 ms on the recorder's clock, past the end of the bomb at 11950 + 650 = 12600
    // ms.
    Advance(3);
    // The bomb and the timer keep what was left of their waits.
    EXPECT_EQ(events.Times("OnBombUsed"), (Times{0, 10650, 11300, 11950}));
    // The timer had 700 ms left of its first second: 10300 + 700 = 11000 ms.
    EXPECT_EQ(events.Times("OnGameTimeUpdate(1)"), (Times{11000}));
    // Recording began before the timer was started, so a "false" stands ahead of the pause and the
    // resume.
    EXPECT_EQ(events.Lines("OnGamePause"),
              (Lines{"OnGamePause(false)", "OnGamePause(true)", "OnGamePause(false)"}));
    EXPECT_FALSE(InputBlocked());
}

TEST_F(SudokuGameSOBoostersTest,
       AHintFixesTheSelectedSquareClearsItsNumberFromTheNotesAroundAndScoresByVariant) {
    struct Row {
        const char* variants;
        bool scores;
    };
    for (const Row& row : {Row{R"({"_scoreSystem":2})", false}, Row{R"({"_scoreSystem":3})", true}}) {
        SCOPED_TRACE(row.variants);
        SetVariants(row.variants);
        Start(kPuzzle9);  // (0, 0) is empty and its solution is 4; (1, 0) is empty too
        AddNote(0, 0, 1);
        AddNote(0, 0, 2);
        // This note must go, since 4 is what the hint puts beside it in the same row and box; the
        // 5 added next must stay.
        AddNote(1, 0, 4);
        AddNote(1, 0, 5);
        // Without a hint in stock the coins pay: 1000 - 100 = 900.
        inventory->SetHintsValue(0);
        inventory->SetCoinsValue(1000);
        game->SetSelectedSquare(0, 0);
        // Counted after the notes and the selection, because adding notes records steps of its
        // own.
        const size_t steps = game->UndoQueueList().size();
        auto events = Record();
        game->SetHintNumber();

        const SudokuSquareData& square = *game->SquareByPos(0, 0);
        EXPECT_EQ(square.inputNumber, 4);
        EXPECT_EQ(square.numberType, E_SquareNumberType::Prefilled);
        EXPECT_TRUE(square.noteNumbersList.empty());
        EXPECT_EQ(square.inputNumberCounter, 0) << "a hint counts no input";
        EXPECT_EQ(NotesOf(*game->SquareByPos(1, 0)), (std::vector<int>{5}));
        EXPECT_EQ(inventory->Coins(), 900);
        EXPECT_EQ(game->UndoQueueList().size(), steps + 1);
        // The exact order is part of the contract: the experience comes first, then the board and
        // the selection are announced, and the hint itself is reported last.
        EXPECT_EQ(events.Lines(), (Lines{"OnExperienceUpdated(1)", "OnNumberUpdated()",
                                         "OnSelectedSquare(0,0)", "OnUsedHint(0,0)"}));
        // Compares two truth values, so the row without scoring must end at exactly no score and
        // the other above zero.
        EXPECT_EQ(game->ScoreSystem()->CurrentScore() > 0, row.scores);

        // Undone, the square is the player's again, with its notes and the notes around it.
        game->UndoBoardAction();
        EXPECT_TRUE(game->SquareByPos(0, 0)->IsEmpty());
        EXPECT_EQ(NotesOf(*game->SquareByPos(0, 0)), (std::vector<int>{1, 2}));
        EXPECT_EQ(NotesOf(*game->SquareByPos(1, 0)), (std::vector<int>{4, 5}));
        EXPECT_EQ(game->GameExperience(), 0);
    }
}

TEST_F(SudokuGameSOBoostersTest, MagicNotesNoteEveryCandidateBesideTheNotesThereAndShowingThemChangesNoNote) {
    Start(kPuzzle9);
    Enter(1, 1, 4);    // wrong: 6 belongs there; row 1 now holds a 4
    // Magic notes keep what the player wrote, even if it is no candidate; this note checks that it
    // is not tidied away.
    AddNote(1, 0, 2);  // a manual note of a number its row holds
    AddNote(1, 0, 7);  // a manual note of a candidate
    inventory->SetMagicNotesValue(1);
    const size_t steps = game->UndoQueueList().size();
    auto events = Record();
    game->SetMagicNotes();

    EXPECT_TRUE(game->IsMagicNoteUsed());
    EXPECT_TRUE(game->IsMagicNoteActive());
    EXPECT_EQ(inventory->MagicNotes(), 0);
    EXPECT_EQ(game->UndoQueueList().size(), steps) << "magic notes record no step";
    EXPECT_EQ(events.Lines(), (Lines{"OnShowMagicNotes(true)"}));
    EXPECT_EQ(game->GameExperience(), 0);

    // (1, 0): row 0 holds 2, 3, 6; box 0 holds 1, 3, 9 and the wrong 4; the column holds nothing.
    const SudokuSquareData& noted = *game->SquareByPos(1, 0);
    // Without 2, 3, 6 and 1, 3, 9, 4 the candidates are 5, 7 and 8. The manual 2 and 7 stay in
    // front in the order they were written, 7 is not added twice, and 5 and 8 are appended.
    EXPECT_EQ(NotesOf(noted), (std::vector<int>{2, 7, 5, 8}));
    EXPECT_TRUE(noted.noteNumbersList[0].isManualNote);
    EXPECT_TRUE(noted.noteNumbersList[1].isManualNote);
    // Index 2 is the added 5. The flag is what tells an added note from the player's own.
    EXPECT_FALSE(noted.noteNumbersList[2].isManualNote);
    // (2, 1) shares row 1 with the wrong 4: 7 is its only candidate.
    EXPECT_EQ(NotesOf(*game->SquareByPos(2, 1)), (std::vector<int>{7}));
    EXPECT_TRUE(game->SquareByPos(1, 1)->noteNumbersList.empty()) << "a square with a number gets none";
    EXPECT_TRUE(game->SquareByPos(2, 0)->noteNumbersList.empty()) << "nor a given one";

    events.Clear();
    // Turning off hides the notes that were just shown; the two switches then show and hide them
    // again.
    game->TurnOffMagicNotes();
    game->SwitchMagicNotes();
    game->SwitchMagicNotes();
    EXPECT_EQ(events.Lines(),
              (Lines{"OnShowMagicNotes(false)", "OnShowMagicNotes(true)", "OnShowMagicNotes(false)"}));
    // The notes are still stored although the last switch has hidden them: showing is a state of
    // its own, apart from the note lists.
    EXPECT_EQ(NotesOf(*game->SquareByPos(2, 1)), (std::vector<int>{7}));
}

TEST_F(SudokuGameSOBoostersTest, NoRoutineOfAPreviousBoardReachesTheNextOneAndNoneKeepsInputBlocked) {
    // This local type hides the fixture's Start method, which is why the loop below has to call it
    // as PlayToolsTest::Start.
    struct Start {
        const char* name;
        std::function<void(SudokuGameSO&)> start;
    };
    struct End {
        const char* name;
        std::function<void(SudokuGameSO&)> end;
        // Tells which board to expect at the end: the untouched puzzle if true, or the board as it
        // stood when the timer was finished.
        bool newBoard;
    };
    // Each start is combined with each end, 4 x 3 = 12 runs. The paused bomb is a case of its own
    // because a later resume could wake it.
    const Start starts[] = {
        {"bomb", [](SudokuGameSO& g) { g.UseBomb(); }},
        {"mega bomb", [](SudokuGameSO& g) { g.UseMegaBomb(); }},
        {"automatic completion", [](SudokuGameSO& g) { g.UseAutoComplete(); }},
        {"paused bomb",
         [](SudokuGameSO& g) {
             g.UseBomb();
             g.PauseGameTimer();
         }},
    };
    const End ends[] = {
        {"new board", [](SudokuGameSO& g) { g.CreateNewSudokuBoard(E_SudokuDifficulty::easy); }, true},
        {"restart", [](SudokuGameSO& g) { g.RestartSavedSudokuBoard(); }, true},
        {"finished timer", [](SudokuGameSO& g) { g.FinishGameTimer(); }, false},
    };
    for (const Start& start : starts) {
        for (const End& end : ends) {
            SCOPED_TRACE(fmt::format("{} then {}", start.name, end.name));
            PlayToolsTest::Start(kPuzzle9);
            // Saved before the booster fills a square, so that the restart has a game to go back
            // to and that game is the plain puzzle.
            game->SaveCurrentGame();
            inventory->SetBombsValue(1);
            game->StartGameTimer();
            start.start(*game);
            // Leaves the booster in the middle of its work: a bomb has filled its first square and
            // waits until 650 ms for the second.
            Advance(0.1);
            // Recording starts after the first squares, so that their events do not count against
            // the zero expected below.
            auto events = Record();
            const std::string board = Digits();
            end.end(*game);
            EXPECT_FALSE(InputBlocked());
            // Far longer than a bomb needs, so that a routine left over from before would show
            // itself.
            Advance(10);
            // Count matches the beginning of a line, so the bare event names cover all their
            // arguments. The recorded lines are printed if the sum is not zero.
            EXPECT_EQ(events.Count("OnBombUsed") + events.Count("OnAutoCompleteSquare") +
                          events.Count("OnGameTimeUpdate") + events.Count("OnBoardCompleted"),
                      0u)
                << fmt::format("{}", fmt::join(events.Lines(), " "));
            EXPECT_EQ(Digits(), end.newBoard ? Dotted(kPuzzle9) : board);
            EXPECT_FALSE(game->IsGamePaused());
            game->ResumeGameTimer();  // nothing is left to resume or block again
            EXPECT_FALSE(InputBlocked());
            EXPECT_EQ(game->GameTime(), 0);
        }
    }
}

TEST_F(SudokuGameSOBoostersTest, BoostersWithoutABoardOrASelectionDoNothingAndLog) {
    game->UseBomb();
    game->UseMegaBomb();
    game->UseAutoComplete();
    game->SetMagicNotes();
    // One log line for each of the four calls; a booster that gave up silently would lower the
    // count.
    EXPECT_EQ(log.Count("No board is built"), 4u) << log.Joined();
    Start(kPuzzle9);
    inventory->SetHintsValue(1);
    // A fresh board has no selection, so the hint has no target. It must be refused before it is
    // paid for or records a step.
    game->SetHintNumber();
    EXPECT_TRUE(log.Contains("No square is selected: no hint is used"));
    EXPECT_EQ(inventory->Hints(), 1);
    EXPECT_TRUE(game->UndoQueueList().empty());
    EXPECT_FALSE(InputBlocked());
}

}  // namespace
}  // namespace gridlark
