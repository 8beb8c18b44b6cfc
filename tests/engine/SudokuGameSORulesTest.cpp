// The rules of play: entries, notes and mistakes with their exact order of events, completion
// detection, and the end of a game, lost or solved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DailyChallengeData.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/GameResultSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyChallengeSO.h"
#include "services/StatisticsData.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "tests/engine/BoardTestFixture.h"

namespace gridlark {
namespace {

using testing::EngineEventRecorder;
using testing::kPuzzle9;
using testing::kSolution9;
using Lines = std::vector<std::string>;

// The solution with the given squares emptied (k = x + 9 y).
std::string Emptied(std::vector<int> p_squares) {
    std::string puzzle = kSolution9;
    // Squares are counted row by row: 4 + 9 * 4 = 40 is (4, 4). The indices must lie within 0 to
    // 80, as nothing checks them here.
    for (int k : p_squares) puzzle[k] = '0';
    return puzzle;
}

class SudokuGameSORulesTest : public testing::BoardTest {
  protected:
    // Makes the puzzle the one easy level before the board is created, so that the game has no
    // other to choose. The solution is fixed, so a puzzle given here must belong to kSolution9.
    void Start(const std::string& p_puzzle) {
        UseLevels(E_SudokuDifficulty::easy, {{p_puzzle, kSolution9}});
        game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    }
    int Solution(int p_x, int p_y) const { return kSolution9[p_x + 9 * p_y] - '0'; }
    // The cast cuts off the fraction, because the experience event prints a whole number.
    std::string CellExperience() const {
        return std::to_string(
            static_cast<int>(game->ExperienceSystem()->GetCorrectCellExperience(E_SudokuDifficulty::easy)));
    }
};

TEST_F(SudokuGameSORulesTest, AWrongNumberCountsAMistakeThenAnnouncesTheBoard) {
    Start(kPuzzle9);
    game->SetSelectedSquare(0, 0);
    EngineEventRecorder events;
    game->SetNumberToSquare(7);
    // The mistake is counted before the board is announced, so a listener that redraws on the
    // update already finds the new count.
    EXPECT_EQ(events.Lines(), (Lines{"OnMistakeMade(1)", "OnNumberUpdated()", "OnSelectedSquare(0,0)"}));
    EXPECT_TRUE(log.Contains("[Device] Vibrate"));
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumberCounter, 1);
    EXPECT_EQ(game->GameExperience(), 0);

    events.Clear();
    game->SetNumberToSquare(7);  // the shown number again: taken back, nothing else changes
    EXPECT_EQ(events.Lines(), (Lines{"OnNumberUpdated()", "OnSelectedSquare(0,0)"}));
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 0);
    // Taking the number back does not take back the mistake.
    EXPECT_EQ(game->MistakesMade(), 1);
    EXPECT_EQ(game->UndoQueueList().size(), 2u);  // every call records its step first
}

TEST_F(SudokuGameSORulesTest, TheLastCorrectNumberRaisesEveryEventInOrderAndEndsTheGame) {
    SetVariants(R"({"_lineBoxFillAnims":2,"_comboCounter":2,"_interstitialsMidgame":2})");
    // (4, 4) is the last square; the other four squares of 4 are given, so it completes its number.
    const int x = 4, y = 4;
    // The expected events below have 6 written out, so a changed solution should stop the test
    // here and not in a long list.
    ASSERT_EQ(Solution(x, y), 6);
    Start(Emptied({x + 9 * y}));
    game->SetSelectedSquare(x, y);
    EngineEventRecorder events;
    game->SetNumberToSquare(6);
    std::string sixes;
    // The squares of a number are listed from the last row up, and from left to right within a
    // row, which is the order the event uses under this variant.
    for (int row = 8; row >= 0; --row)
        for (int col = 0; col < 9; ++col)
            if (Solution(col, row) == 6) sixes += (sixes.empty() ? "" : " ") + fmt::format("{},{}", col, row);
    // The entry's own effects come first, then the update of the board and the offer, then the
    // completed groups in the order row, column, box and number. The end of the game comes last,
    // after listeners have heard of the groups it completed.
    EXPECT_EQ(events.Lines(), (Lines{
                                  "OnExperienceUpdated(" + CellExperience() + ")",
                                  "OnCorrectNumberSet(4,4,6)",
                                  "OnSetLastAvailableNumber(6,true)",
                                  "OnNumberUpdated()",
                                  "OnSelectedSquare(4,4)",
                                  "OnShowAutoComplete(true)",
                                  "OnRowCompleted(4,4)",
                                  "OnColumnCompleted(4,4)",
                                  "OnBoxCompleted(4,4)",
                                  "OnNumberCompleted(" + sixes + "; 4,4)",
                                  "OnBoardCompleted()",
                              }));
    EXPECT_TRUE(game->IsBoardAlreadyCompleted());
}

TEST_F(SudokuGameSORulesTest, NotesToggleAndWrongNotesFollowTheExperiment) {
    Start(kPuzzle9);
    // From here on, entering a number writes a note and does not fill the square.
    game->ChangeInputMode();
    game->SetSelectedSquare(0, 0);  // row 0 holds a 3 at (2, 0)
    // Under variant 1 a wrong note passes unnoticed. Under 2 it is flagged but kept. Under 3 it is
    // flagged and refused, and then no undo step may remain. Variant 0 acts like 2.
    struct Row {
        int variant;
        bool noteStays;
        size_t undoSteps;
        bool flagged;
    } rows[] = {{1, true, 1, false}, {2, true, 1, true}, {3, false, 0, true}, {0, true, 1, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.variant);
        SetVariants(fmt::format(R"({{"_cannotMakeWrongNotes":{}}})", row.variant));
        // Removes the note behind the game's back, without an undo step. If it stayed, the 3 of
        // the next round would take the old note away and no check would run.
        game->SquareByPos(0, 0)->noteNumbersList.clear();
        const size_t undoBefore = game->UndoQueueList().size();
        EngineEventRecorder events;
        log.Clear();
        game->SetNumberToSquare(3);
        EXPECT_EQ(game->SquareByPos(0, 0)->ExistNote(3), row.noteStays);
        EXPECT_EQ(game->UndoQueueList().size() - undoBefore, row.undoSteps);
        Lines expected{"OnNumberUpdated()", "OnSelectedSquare(0,0)"};
        // The warning is raised ahead of the update and the selection.
        if (row.flagged) expected.insert(expected.begin(), "OnWrongNoteMade(0,0,3)");
        EXPECT_EQ(events.Lines(), expected);
        EXPECT_EQ(log.Contains("[WrongNote] ROW 3 at 2,0"), row.flagged);
    }
    // A second note of a value removes it, without a check; notes never count as mistakes.
    SetVariants(R"({"_cannotMakeWrongNotes":2})");
    // A second empty square, so that the notes of the rounds above play no part.
    game->SetSelectedSquare(1, 0);
    game->SetNumberToSquare(5);
    // Recording starts after the first note, so that the events are those of the removal alone.
    EngineEventRecorder events;
    game->SetNumberToSquare(5);
    EXPECT_FALSE(game->SquareByPos(1, 0)->HasNotes());
    EXPECT_EQ(events.Count("OnWrongNoteMade"), 0u);
    EXPECT_EQ(game->MistakesMade(), 0);
}

TEST_F(SudokuGameSORulesTest, AWrongEntryMakesALaterNoteOfItsNumberWrongInItsColumnAndBox) {
    Start(kPuzzle9);
    // The note check goes by what the board shows, not by the solution, so this wrong 5 counts as
    // a 5.
    Enter(0, 0, 5);  // wrong: the solution is 4
    game->ChangeInputMode();
    // The square shares a column with (0, 0) but lies in the box below, so the column is the one
    // rule that can object.
    Enter(0, 3, 5);  // column 0 holds the wrong 5
    EXPECT_TRUE(log.Contains("[WrongNote] COLUMN 5 at 0,0"));
    Enter(1, 2, 5);  // row 2 and column 1 have no 5; the box has the wrong one
    EXPECT_TRUE(log.Contains("[WrongNote] BOX 5 at 0,0"));
}

TEST_F(SudokuGameSORulesTest, ACorrectNumberRemovesItsNotesAroundItWhenTheSwitchIsOn) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove);
        SetSettings(fmt::format(R"({{"_autoRemoveNotes":{}}})", autoRemove));
        // The squares around (4, 4) each stand for one relation: (0, 4) shares its row, (4, 0) its
        // column and (3, 3) its box, while (8, 8) shares none of them.
        Start(Emptied({0 + 9 * 4, 4 + 9 * 4, 4 + 9 * 0, 3 + 9 * 3, 8 + 9 * 8}));
        const int n = Solution(4, 4);
        game->ChangeInputMode();
        // In note mode, each of the five open squares gets the note of the number that (4, 4) will
        // hold.
        for (auto [x, y] : {std::pair{0, 4}, {4, 0}, {3, 3}, {8, 8}, {4, 4}}) Enter(x, y, n);
        game->SquareByPos(3, 3)->noteNumbersList.back().isManualNote = false;  // a magic note goes too
        // Back to number mode; without this the next entry would take the note of (4, 4) away and
        // fill nothing.
        game->ChangeInputMode();
        Enter(4, 4, n);
        EXPECT_FALSE(game->SquareByPos(4, 4)->HasNotes());  // the square's own notes go always
        EXPECT_EQ(game->SquareByPos(0, 4)->ExistNote(n), !autoRemove);
        EXPECT_EQ(game->SquareByPos(4, 0)->ExistNote(n), !autoRemove);
        EXPECT_EQ(game->SquareByPos(3, 3)->ExistNote(n), !autoRemove);
        // A removal that went beyond row, column and box would show here, whatever the switch
        // says.
        EXPECT_TRUE(game->SquareByPos(8, 8)->ExistNote(n));
    }
}

TEST_F(SudokuGameSORulesTest, ErasingTakesBackExactlyTheExperienceOfACorrectNumber) {
    Start(kPuzzle9);
    Enter(0, 0, 4);
    // The amount is read from the game and not written out, so the checks below hold for whatever
    // a correct cell earns.
    const float afterEntry = game->GameExperience_Save();
    ASSERT_GT(afterEntry, 0);
    EngineEventRecorder events;
    game->EraseSelectedSquareData();
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), 0);
    // The step stores the change and not the total. The negative amount is what an undo of the
    // erase can reverse.
    EXPECT_FLOAT_EQ(game->UndoQueueList().back()->experience, -afterEntry);
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 0);
    // With an open square again the offer is withdrawn, and the new experience is announced ahead
    // of everything else.
    EXPECT_EQ(events.Lines(), (Lines{"OnExperienceUpdated(0)", "OnShowAutoComplete(false)",
                                     "OnNumberUpdated()", "OnSelectedSquare(0,0)"}));
    // Nothing to erase: an empty square, a given square.
    for (auto [x, y] : {std::pair{0, 0}, {2, 0}}) {
        const size_t steps = game->UndoQueueList().size();
        game->SetSelectedSquare(x, y);
        // Cleared after the selection, so that the silence expected below is that of the erase.
        events.Clear();
        game->EraseSelectedSquareData();
        EXPECT_TRUE(events.Lines().empty());
        EXPECT_EQ(game->UndoQueueList().size(), steps);
    }
    // A wrong number goes without touching the experience; a second erase in number mode finds nothing.
    Enter(1, 0, 3);
    game->EraseSelectedSquareData();
    EXPECT_EQ(game->SquareByPos(1, 0)->inputNumber, 0);
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), 0);
    EXPECT_EQ(game->MistakesMade(), 1);
    // Taking 5 from 0 leaves 0. The clamp matters because a later correct number would otherwise
    // have to make up for the debt first.
    game->AddExperience(1, 0, -5.0f, false);  // experience never goes below zero
    EXPECT_FLOAT_EQ(game->GameExperience_Save(), 0);
}

TEST_F(SudokuGameSORulesTest, ThirdMistakeEndsTheGameOnlyUnderTheLimit) {
    // A win-streak game is lost on the third mistake even with the limit off. The two last fields
    // hold what has been opened since the test began, not by the row alone.
    struct Row {
        const char* name;
        bool limit;
        bool winStreak;
        bool lost;
        bool gameOverOpen, reviveOpen;  // the screens opened so far
    } rows[] = {{"limit off", false, false, false, false, false},
                {"win streak, limit off", false, true, true, false, true},
                {"limit on", true, false, true, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A lost game of the row before would still be in the saved data and would pass for a loss
        // of this one.
        DataManager::SudokuSavedData()->ResetData();
        SetSettings(fmt::format(R"({{"_allowMistakeLimit":{}}})", row.limit));
        UseLevels(E_SudokuDifficulty::easy, {{kPuzzle9, kSolution9}});
        if (row.winStreak)
            game->CreateWinStreakSudokuBoard(0);
        else
            game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
        // The solution of (0, 0) is 4, so 1, 2 and 3 are all mistakes, each replacing the one
        // before.
        Enter(0, 0, 1);
        Enter(0, 0, 2);
        // Nothing is saved after two mistakes, so what is found after the third comes from the
        // loss.
        EXPECT_EQ(DataManager::SudokuSavedData()->sudokuDifficulty, E_SudokuDifficulty::none);
        Enter(0, 0, 3);
        EXPECT_EQ(game->AreMistakesBlocked(), !row.limit);  // a win-streak game ends all the same
        // Opened screens are not reset between the rows, so the screen opened in the second row is
        // still reported in the third. Rows cannot be reordered without changing these fields.
        EXPECT_EQ(ScreenOpened(E_ScreenName::GameOver), row.gameOverOpen);
        EXPECT_EQ(ScreenOpened(E_ScreenName::WinStreakContinue), row.reviveOpen);
        // A lost game is saved so that it can be offered a second chance or deleted at the next start.
        EXPECT_EQ(DataManager::SudokuSavedData()->mistakesDone, row.lost ? 3 : 0);
    }
    // Blocked stays blocked: turning the limit on does not end the unlimited game.
    DataManager::SudokuSavedData()->ResetData();
    // The board is created with the limit still on from the last row. Switching it off before the
    // first mistake is enough to make the game unlimited.
    game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    SetSettings(R"({"_allowMistakeLimit":false})");
    for (int n : {1, 2, 3}) Enter(0, 0, n);
    SetSettings(R"({"_allowMistakeLimit":true})");
    Enter(0, 0, 5);
    // The fourth mistake is counted like the others, though the limit is on again by now.
    EXPECT_EQ(game->MistakesMade(), 4);
    EXPECT_EQ(DataManager::SudokuSavedData()->sudokuDifficulty, E_SudokuDifficulty::none);  // not lost
}

TEST_F(SudokuGameSORulesTest, CellVariantsAnnounceEachCompletedGroupWithTheEntrysPosition) {
    // Row 0 is complete but for (8, 0) and (0, 0); column 8 and the top-right box only lack (8, 0).
    Start(Emptied({0, 8, 9 * 8}));
    SetVariants(R"({"_lineBoxFillAnims":3})");
    // Completes column 8 and the top-right box but not row 0, which still lacks (0, 0). It happens
    // before the recorder exists, so it cannot blur the counts below.
    Enter(8, 0, Solution(8, 0));
    // Completes its row and its box, not its column.
    EngineEventRecorder events;
    // Row 8 and the bottom-left box had no other open square; column 0 still lacks (0, 0).
    Enter(0, 8, Solution(0, 8));
    EXPECT_EQ(events.Count("OnRowCompleted(0,8)"), 1u);
    EXPECT_EQ(events.Count("OnColumnCompleted"), 0u);
    EXPECT_EQ(events.Count("OnBoxCompleted(0,8)"), 1u);

    SetVariants(R"({"_lineBoxFillAnims":1})");  // no number events under the control group
    events.Clear();
    // This fills the board, so the number of the square is complete as well, and yet no event
    // tells of it. The row event still comes.
    Enter(0, 0, Solution(0, 0));
    EXPECT_EQ(events.Count("OnNumberCompleted"), 0u);
    EXPECT_EQ(events.Count("OnRowCompleted(0,0)"), 1u);
}

TEST_F(SudokuGameSORulesTest, TheSimpleBoardsBoxesAreThreeWideAndTwoHigh) {
    SetVariants(R"({"_lineBoxFillAnims":4})");
    UseLevels(E_SudokuDifficulty::simple, {{testing::kPuzzle6, testing::kSolution6}});
    game->CreateNewSudokuBoard(E_SudokuDifficulty::simple);
    // The index has to use a width of 6 here; the helper of the fixture counts nine squares a row.
    auto solution6 = [](int p_x, int p_y) { return testing::kSolution6[p_x + 6 * p_y] - '0'; };
    // The open squares are (0, 0), (1, 1), ... (5, 5).
    EngineEventRecorder events;
    // The open squares form a diagonal, so each row and column has just one and is completed by a
    // single entry.
    Enter(0, 0, solution6(0, 0));  // its box (columns 0 to 2, rows 0 and 1) still lacks (1, 1)
    EXPECT_EQ(events.Count("OnRowCompleted(0,0)"), 1u);
    EXPECT_EQ(events.Count("OnColumnCompleted(0,0)"), 1u);
    EXPECT_EQ(events.Count("OnBoxCompleted"), 0u);
    Enter(3, 3, solution6(3, 3));  // its box is rows 2 and 3 only: (4, 4) lies outside it
    // The box spans columns 3 to 5. The open (2, 2) lies in its rows but left of it, so (3, 3) was
    // the last square missing.
    EXPECT_EQ(events.Count("OnBoxCompleted(3,3)"), 1u);
    EXPECT_FALSE(game->CanShowAutoComplete());  // never offered on the simple board
}

TEST_F(SudokuGameSORulesTest, RadialVariantsRingTheCompletedSquaresByDistance) {
    // (4, 0) completes row 0, its box and its number (2, the last one open); (4, 5) keeps column 4 open.
    // The rings hold the squares of those groups by steps from (4, 0), in the order the walk meets them.
    SetVariants(R"({"_lineBoxFillAnims":5})");
    Start(Emptied({4, 4 + 9 * 5, 0 + 9 * 5}));
    // The 2 is written out in the entry and in the expected events, so a changed solution has to
    // stop the test.
    ASSERT_EQ(Solution(4, 0), 2);
    EngineEventRecorder events;
    Enter(4, 0, 2);
    std::string twos;
    // Here the squares of the number run from the first row down, unlike in the plain variants,
    // which start from the last.
    for (int k = 0; k < 81; ++k)
        if (kSolution9[k] == '2') twos += (twos.empty() ? "" : " ") + fmt::format("{},{}", k % 9, k / 9);
    EXPECT_EQ(events.Count("OnRadialCompletedNumber(" + twos + "; 4,0)"), 1u);
    // The bracket belongs to the search text: without it, the event for the completed number,
    // whose name begins alike, would be counted too.
    ASSERT_EQ(events.Count("OnRadialComplete("), 1u);
    const std::string rings = events.Lines().back();
    // Searching backwards from position 0 tests the beginning of the string, so the first two
    // rings are compared. One step away are (4, 1), (5, 0) and (3, 0); two steps away are (4, 2),
    // (5, 1), (3, 1), (6, 0) and (2, 0). Column 4 is not complete, and its squares appear because
    // they belong to the box.
    EXPECT_EQ(rings.rfind("OnRadialComplete(4,0 | 4,1 5,0 3,0 | 4,2 5,1 3,1 6,0 2,0 | ", 0), 0u) << rings;
    // The rings replace the separate events for rows, columns and boxes.
    EXPECT_EQ(events.Count("OnRowCompleted"), 0u);

    // A square whose row, column, box and number stay incomplete raises nothing: 9 is open at (4, 5).
    events.Clear();
    Enter(0, 5, 9);
    EXPECT_EQ(events.Count("OnRadialComplete"), 0u);
}

TEST_F(SudokuGameSORulesTest, ARowAloneGivesRingsOfOneThenTwoSquares) {
    SetVariants(R"({"_lineBoxFillAnims":6})");
    // Row 4 is open at (4, 4) only; its column and box have other open squares, its number too.
    const int n = Solution(4, 4);
    int otherOfNumber = -1;
    // Finds another square with the same number outside row 4, column 4 and the middle band of
    // boxes. Opening it keeps the number incomplete without opening a second square in row 4. The
    // search stops at the first hit.
    for (int k = 0; k < 81 && otherOfNumber < 0; ++k)
        if (kSolution9[k] - '0' == n && k / 9 != 4 && k % 9 != 4 && (k / 9) / 3 != 1) otherOfNumber = k;
    // Besides (4, 4), one square is opened for each group that must stay incomplete: (4, 0) for
    // the column, (3, 3) for the box and the found one for the number.
    Start(Emptied({4 + 9 * 4, 4 + 9 * 0, 3 + 9 * 3, otherOfNumber}));
    EngineEventRecorder events;
    Enter(4, 4, n);
    // Each ring holds the square to the right and then the one to the left. The centre and four
    // pairs make up the nine squares of the row.
    EXPECT_EQ(events.Lines().back(), "OnRadialComplete(4,4 | 5,4 3,4 | 6,4 2,4 | 7,4 1,4 | 8,4 0,4)");
}

TEST_F(SudokuGameSORulesTest, AWholeShippedGamePlayedByCallsIsRecorded) {
    SetVariants(R"({"_scoreSystem":2,"_comboCounter":2,"_lineBoxFillAnims":2})");
    // The registry filled the level store from the packaged file.
    ASSERT_GT(DataManager::LevelsDatabase()->LevelsCount(E_SudokuDifficulty::medium), 0u);
    game->CreateNewSudokuBoard(E_SudokuDifficulty::medium);
    ASSERT_EQ(game->GameDifficulty(), E_SudokuDifficulty::medium);
    // Coins and experience are read before the win, because the win itself adds to them and the
    // result is compared with the old values.
    const int coins = DataManager::UserInventory()->Coins();
    const int experienceBefore = DataManager::UserInventory()->Experience();
    EngineEventRecorder events;
    // Stopping one square short shows that the end is raised by the last square and not by an
    // earlier one.
    SolveAllBut(1);
    EXPECT_EQ(events.Count("OnBoardCompleted"), 0u);
    SolveAllBut(0);
    EXPECT_EQ(events.Count("OnBoardCompleted"), 1u);
    EXPECT_TRUE(game->IsBoardSolved());
    EXPECT_TRUE(game->IsBoardAlreadyCompleted());

    const GameResultSO* result = DataManager::GameResultData();
    // The total is what the entries earned plus the bonus for the time. The timer is not started
    // in this test, so the time is 0, as the queued event below confirms.
    const int earned = game->GameExperience() + game->ExperienceSystem()->GetTimeExperienceBonus(
                                                    E_SudokuDifficulty::medium, game->GameTime());
    EXPECT_EQ(result->earnedExperience, earned);
    EXPECT_GT(result->earnedExperience, 0);
    EXPECT_EQ(result->sudokuType, E_SudokuType::normal);
    EXPECT_EQ(result->sudokuDifficulty, E_SudokuDifficulty::medium);
    EXPECT_EQ(result->currentCoins, coins);
    // The result keeps the experience from before the reward, while the inventory already holds
    // the sum of both. A screen can then show the way from one to the other.
    EXPECT_EQ(result->currentExperience, experienceBefore);
    EXPECT_GT(result->levelScore, 0);
    // Still 0 although the statistics below already count this win.
    EXPECT_EQ(result->gamesCompleted, 0);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), experienceBefore + earned);
    const StatisticsData* medium =
        DataManager::UserProgress()->FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::medium);
    EXPECT_EQ(medium->gamesWon, 1);
    EXPECT_EQ(medium->gamesStarted, 1);
    EXPECT_EQ(medium->winsWithoutMistakes, 1);
    // A won game leaves nothing behind that could be continued.
    EXPECT_EQ(DataManager::SudokuSavedData()->sudokuDifficulty, E_SudokuDifficulty::none);
    // All values are sent as text, numbers included, and medium appears as "2". The doubled braces
    // are how the format string writes single ones.
    EXPECT_TRUE(WasQueued(
        "level_complete",
        fmt::format(R"({{"type":"normal","difficulty":"2","time":"0","experience":"{}","mistakes":"0"}})",
                    earned)));
}

}  // namespace
}  // namespace gridlark

namespace gridlark {
namespace {

class SudokuGameSODailyTest : public testing::BoardTest {
  protected:
    SudokuGameSODailyTest() {
        // The clock is fixed before a day is selected, so that "today" and "yesterday" do not
        // depend on when the tests run.
        clock().SetUtcNow(platform::DateTime(2026, 12, 25, 12, 0, 0));
        SelectDay(25);
    }
    // A day of December 2026 not played yet, put in the calendar and selected as the calendar screen does.
    static void SelectDay(int p_day) {
        // The difficulty and the index are chosen to be recognised later: they come back as "3"
        // and "77" in the start event.
        SudokuLevelData level;
        level.difficulty = E_SudokuDifficulty::hard;
        level.levelIndex = 77;
        level.unsolvedData = testing::kPuzzle9;
        level.solvedData = testing::kSolution9;
        const platform::DateTime date(2026, 12, p_day);
        DailyChallengeSO& calendar = *DataManager::DailyChallenge();
        // The day is stored before it is selected, so the selection finds a record. Saving a fresh
        // one also wipes what an earlier play of the same day left.
        calendar.dailyChallengesList.SaveByDate(date, DailyChallengeData(date, level));
        calendar.SetSelectedDay(date);
    }
    // Returns a reference to the stored record, so a test that writes to it changes what the next
    // PlayDailyChallenge reads.
    static DailyChallengeData& day() { return DataManager::DailyChallenge()->GetSelectedChallengeData(); }
    // Daily games are counted under a difficulty of their own, not under that of their level,
    // which is hard in these tests.
    int Started() {
        return DataManager::UserProgress()
            ->FindStatistics(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge)
            ->gamesStarted;
    }
};

TEST_F(SudokuGameSODailyTest, AFirstPlayIsAnnouncedAndCountedAndItsSolutionExtendsTheDayStreak) {
    game->PlayDailyChallenge();
    EXPECT_TRUE(
        log.Contains("[SudokuGame] Play Daily Challenge  -  Type: daily_challenges  --  Ch_Date: "
                     "2026-12-25 00:00:00"));
    EXPECT_TRUE(game->IsNewBoard());
    EXPECT_EQ(game->SudokuType(), E_SudokuType::daily_challenges);
    EXPECT_EQ(game->GameDifficulty(), E_SudokuDifficulty::hard);
    EXPECT_EQ(Started(), 1);
    EXPECT_TRUE(WasQueued("level_start",
                          R"({"type":"daily_challenge","difficulty":"3","level":"77","date":"2026-12-25"})"));

    testing::EngineEventRecorder events;
    SolveAllBut(0);
    EXPECT_EQ(events.Count("OnBoardCompleted"), 1u);
    const GameResultSO* result = DataManager::GameResultData();
    EXPECT_EQ(result->challengeDate, platform::DateTime(2026, 12, 25));
    EXPECT_FALSE(result->isDayAlreadyCompleted);
    // The first daily challenge ever: the streak date becomes yesterday, then today's day is added.
    ASSERT_FALSE(Queued("level_complete").empty());
    // Only the end of the event is compared, since the experience earned comes earlier in it and
    // is not fixed here.
    EXPECT_TRUE(Queued("level_complete").back().ends_with(R"("date":"2026-12-25","day_streak":"1"})"));
    // The time of day is cut off, because it is the day alone that counts for the streak.
    EXPECT_EQ(DataManager::UserProgress()->DailyStreakDate().Date(), platform::DateTime(2026, 12, 25));
}

TEST_F(SudokuGameSODailyTest, TheDayStreakCountsOnlyTheDayAfterTheLastCountedDay) {
    // Now is 2026-12-25 12:00.
    struct Row {
        int streakDay;     // December, the last counted day
        int challengeDay;  // December
        int status;
        int streakDayAfter;
    } rows[] = {{24, 25, 1, 25}, {22, 25, 0, 22}, {25, 24, -1, 25}, {24, 24, -1, 24}, {23, 24, 0, 23}};
    for (const Row& row : rows) {
        SCOPED_TRACE(fmt::format("streak {} challenge {}", row.streakDay, row.challengeDay));
        // Nine in the morning rather than midnight: from there to noon of the next day is 27
        // hours, which must still count as one day.
        DataManager::UserProgress()->SetDailyStreakDate(platform::DateTime(2026, 12, row.streakDay, 9, 0, 0));
        // Puts in a fresh record each time, since the rows use the same days more than once and a
        // solved day would count as a replay.
        SelectDay(row.challengeDay);
        game->PlayDailyChallenge();
        log.Clear();
        SolveAllBut(0);
        ASSERT_FALSE(Queued("level_complete").empty());
        // Events of the earlier rows may still be queued, so the last one is the one to read.
        EXPECT_NE(Queued("level_complete").back().find(fmt::format(R"("day_streak":"{}")", row.status)),
                  std::string::npos);
        EXPECT_EQ(DataManager::UserProgress()->DailyStreakDate().Day(), row.streakDayAfter);
    }
}

TEST_F(SudokuGameSODailyTest, AResumedDayKeepsItsStateAndSendsNothing) {
    game->PlayDailyChallenge();
    Enter(0, 0, 4);
    // Copies the state into the day's record by hand. The values differ from what this short play
    // produced, two mistakes where none was made, so a value found later can only come from the
    // record.
    day().savedLevelSquaresList = game->CurrentSolutionSquaresList();
    day().mistakesDone = 2;
    day().areMistakesBlocked = true;
    day().gamePoints = 7.5f;
    day().gameTime = 95;
    day().lastSelectedPosition = {3, 1};
    day().savedUndoQueue = game->UndoQueueList();
    log.Clear();
    // The first play queued its own start event, which would hide whether the second play sends
    // one.
    ClearQueue();

    game->PlayDailyChallenge();
    EXPECT_TRUE(game->IsNewBoard());
    // Still the 1 of the first play: resuming is not a new start.
    EXPECT_EQ(Started(), 1);
    EXPECT_TRUE(Queued("level_start").empty());
    EXPECT_EQ(game->MistakesMade(), 2);
    EXPECT_TRUE(game->AreMistakesBlocked());
    // The stored 7.5 is shown as 7, since the fraction is cut off.
    EXPECT_EQ(game->GameExperience(), 7);
    EXPECT_EQ(game->GameTime(), 95);
    EXPECT_EQ(game->SelectedSquarePos(), (SudokuGameSO::Position{3, 1}));
    EXPECT_EQ(game->SquareByPos(0, 0)->inputNumber, 4);
    // The one step of the entry above came back with the record.
    EXPECT_EQ(game->UndoQueueList().size(), 1u);

    // Leaves 80 of 81 squares. The record is refused as a whole, and the board of the previous
    // play is gone too, so the look-up returns null.
    day().savedLevelSquaresList.pop_back();  // a record that does not cover the board
    game->PlayDailyChallenge();
    EXPECT_TRUE(log.Contains("The daily challenge holds 80 squares, not 81: no board is built"));
    EXPECT_EQ(game->SquareByPos(0, 0), nullptr);
}

TEST_F(SudokuGameSODailyTest, AReplayedDayEarnsNothingButCountsAPerfectWin) {
    // Set before the play starts, so that the game opens as a replay of a solved day.
    day().isBoardCompleted = true;
    game->PlayDailyChallenge();
    // Read before solving, so that the comparison shows the win added nothing.
    const int experience = DataManager::UserInventory()->Experience();
    SolveAllBut(0);
    EXPECT_EQ(game->GameExperience(), 0);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), experience);
    EXPECT_EQ(DataManager::GameResultData()->earnedExperience, 0);
    EXPECT_TRUE(DataManager::GameResultData()->isDayAlreadyCompleted);
    // The win without mistakes is counted all the same: a replay loses its reward, not its place
    // in the statistics.
    EXPECT_EQ(DataManager::UserProgress()
                  ->FindStatistics(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge)
                  ->winsWithoutMistakes,
              1);
    ASSERT_FALSE(Queued("level_complete").empty());
    // The -1 says that the day streak was left alone, although the solved day is today.
    EXPECT_TRUE(Queued("level_complete")
                    .back()
                    .ends_with(R"("experience":"0","mistakes":"0","date":"2026-12-25","day_streak":"-1"})"));
}

}  // namespace
}  // namespace gridlark
