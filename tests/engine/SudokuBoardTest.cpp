// The board rules on their own: boards built from level strings, moves played on them, and what each
// move reports. No store, registry or engine is involved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SudokuBoard.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

using testing::kPuzzle6;
using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;
using Position = SudokuBoard::Position;
using Positions = std::vector<Position>;

// Exercises SudokuBoard as a plain value: each test builds its own board from a puzzle string and
// a solution string, plays moves on it, and compares the returned SudokuMoveResult with the
// squares read back through At. Classic and Simple dereference the result of FromLevel at once, so
// they rely on the shared level strings being accepted; the test of refused strings calls
// FromLevel itself. A Position is {column, row} counted from zero, while the strings run row by
// row. The expected squares and counts follow from the strings in TestLevels.h, so editing a level
// there means recomputing the numbers here.
SudokuBoard Classic() { return *SudokuBoard::FromLevel(SudokuBoardShape::Classic(), kPuzzle9, kSolution9); }
SudokuBoard Simple() { return *SudokuBoard::FromLevel(SudokuBoardShape::Simple(), kPuzzle6, kSolution6); }

// Keeps the stored order and any repeats, so comparing the result with a vector also checks both.
// The isManualNote flag is dropped; tests that care about it read the note itself.
std::vector<int32_t> NotesOf(const SudokuSquareData& p_square) {
    std::vector<int32_t> notes;
    for (const NoteData& note : p_square.noteNumbersList) notes.push_back(note.noteValue);
    return notes;
}

TEST(SudokuBoardLevel, SquaresComeRowByRowWithGivensFixed) {
    const SudokuBoard board = Simple();
    // An ASSERT, because the pointers taken next are dereferenced without a null check.
    ASSERT_EQ(board.Squares().size(), 36u);
    const SudokuSquareData* given = board.At({1, 0});
    const SudokuSquareData* open = board.At({0, 0});
    EXPECT_EQ(given->inputNumber, 2);
    EXPECT_EQ(given->numberType, E_SquareNumberType::Prefilled);
    EXPECT_TRUE(open->IsEmpty());
    EXPECT_EQ(open->correctNumber, 1);
    // The string index is row * width + column, here 4 * 6 + 5 = 29; taking away '0' turns the
    // character into its digit.
    EXPECT_EQ(board.At({5, 4})->correctNumber, kSolution6[4 * 6 + 5] - '0');
    // Column 6 is one past the edge. Without a check on the column itself, index 0 * 6 + 6 would
    // land on {0, 1}, the start of the next row.
    EXPECT_EQ(board.At({6, 0}), nullptr);
    EXPECT_EQ(board.At({0, -1}), nullptr);
    // A default-constructed board has no squares, so even the first position lies outside it.
    EXPECT_EQ(SudokuBoard{}.At({0, 0}), nullptr);
}

TEST(SudokuBoardLevel, StringsThatDoNotFitTheShapeMakeNoBoard) {
    struct Case {
        const char* why;
        SudokuBoardShape shape;
        std::string unsolved, solved;
    };
    // Four copies, each spoiled in one character, so that a refusal can be traced to a single
    // cause.
    std::string givenMismatch = kPuzzle9, zeroSolution = kSolution9, letter = kPuzzle9, seven = kSolution6;
    // Column 2 of the first row is a given 3. The 4 is a valid digit there, so only comparing
    // givens with the solution can refuse it.
    givenMismatch[2] = '4';
    // In a puzzle 0 marks an empty square; a solution has to hold a number everywhere. The puzzle
    // is empty at this square too, so no given disagrees.
    zeroSolution[0] = '0';
    letter[0] = 'a';
    // 7 is a number on the 9x9 board but past the 6x6 range. The puzzle square is empty, so the
    // range check alone has to catch it.
    seven[0] = '7';
    const Case cases[] = {
        {"9x9 strings on the 6x6 board", SudokuBoardShape::Simple(), kPuzzle9, kSolution9},
        {"a short solution", SudokuBoardShape::Classic(), kPuzzle9, kSolution9.substr(1)},
        {"a given that is not the solution", SudokuBoardShape::Classic(), givenMismatch, kSolution9},
        {"a solution digit 0", SudokuBoardShape::Classic(), kPuzzle9, zeroSolution},
        {"a letter", SudokuBoardShape::Classic(), letter, kSolution9},
        {"a 7 on the 6x6 board", SudokuBoardShape::Simple(), kPuzzle6, seven},
    };
    for (const Case& c : cases) EXPECT_FALSE(SudokuBoard::FromLevel(c.shape, c.unsolved, c.solved)) << c.why;
}

TEST(SudokuBoardCounts, WhatIsLeftFollowsTheSolvedSquares) {
    SudokuBoard board = Classic();
    // Each number belongs on the 9x9 board nine times, so 8 left means that one 4 is given.
    EXPECT_EQ(board.NumberLeftAmount(4), 8);
    EXPECT_EQ(board.UnsolvedCount(), 49);
    EXPECT_EQ(board.NumbersLeft(), 9);
    board.EnterNumber({1, 0}, 9, false);  // a wrong 9 solves nothing
    // Nine less the four given 9s; the wrong one just entered is not counted.
    EXPECT_EQ(board.NumberLeftAmount(9), 5);
    board.EnterNumber({0, 0}, 4, false);
    EXPECT_EQ(board.NumberLeftAmount(4), 7);
    EXPECT_EQ(board.UnsolvedCount(), 48);
    // {0, 0} is solved and drops out, while {1, 0} still counts as unsolved although it shows a
    // number, because that number is wrong.
    EXPECT_EQ(board.UnsolvedSquares(E_ScanOrder::FromFirstRow).front(), (Position{1, 0}));
    // Only the order of the rows is reversed: within a row the scan still runs left to right. A
    // full reversal would start at {8, 8}, which is unsolved as well.
    EXPECT_EQ(board.UnsolvedSquares(E_ScanOrder::FromLastRow).front(), (Position{0, 8}));
    EXPECT_EQ(board.SolvedSquaresOf(4, E_ScanOrder::FromFirstRow).front(), (Position{0, 0}));
}

struct EntryCase {
    const char* what;
    std::vector<int32_t> before;  // numbers entered first at (0,0), whose solution is 4
    int32_t number;
    E_MoveOutcome outcome;
    int32_t shownAfter;
    // Counts numbers placed, not entries made: 5 then 4 gives 2, while 5 then 5 gives 1, since
    // taking a number back adds nothing.
    int32_t counterAfter;
    // Describes the square before the judged move, so it is true only where the right 4 was
    // already showing.
    bool wasSolved;
};

TEST(SudokuBoardEntry, TheNumberOfASquareIsJudgedAgainstItsSolution) {
    const EntryCase cases[] = {
        {"a right number", {}, 4, E_MoveOutcome::Correct, 4, 1, false},
        {"a wrong number", {}, 5, E_MoveOutcome::Mistake, 5, 1, false},
        {"the wrong number again", {5}, 5, E_MoveOutcome::NumberCleared, 0, 1, false},
        {"a right number over a wrong one", {5}, 4, E_MoveOutcome::Correct, 4, 2, false},
        {"the right number again", {4}, 4, E_MoveOutcome::NumberCleared, 0, 1, true},
    };
    for (const EntryCase& c : cases) {
        SudokuBoard board = Classic();
        for (int32_t n : c.before) board.EnterNumber({0, 0}, n, true);
        // Added after the earlier numbers, because placing one of them would clear the note and
        // the notes check below could no longer tell the outcomes apart.
        board.ToggleNote({0, 0}, 7);
        const SudokuMoveResult move = board.EnterNumber({0, 0}, c.number, true);
        const SudokuSquareData& square = *board.At({0, 0});
        EXPECT_EQ(move.outcome, c.outcome) << c.what;
        EXPECT_EQ(move.changedSquares, (Positions{{0, 0}})) << c.what;
        EXPECT_EQ(move.wasSolved, c.wasSolved) << c.what;
        EXPECT_EQ(square.inputNumber, c.shownAfter) << c.what;
        EXPECT_EQ(square.inputNumberCounter, c.counterAfter) << c.what;
        // Taking a number back keeps the notes; placing one clears them.
        EXPECT_EQ(square.HasNotes(), c.outcome == E_MoveOutcome::NumberCleared) << c.what;
    }
    SudokuBoard board = Classic();
    // Column 9 is off the board: the move is refused through its result and changes nothing.
    EXPECT_FALSE(board.EnterNumber({9, 0}, 4, true).Changed());
}

// Notes of 4 are put in the row, column and box of {0, 0} and on {4, 4}, which shares no group
// with it. The removed squares are compared as a list, so their order matters and a square in two
// groups, such as {1, 0} in the row and the box, must appear once.
TEST(SudokuBoardEntry, ARightNumberTakesItsNoteFromTheGroupsOnly) {
    struct Case {
        int32_t number;
        bool removeGroupNotes;
        Positions removed;
    };
    const Case cases[] = {
        {4, true, {{1, 0}, {0, 2}, {1, 1}}},  // row, column, box
        {4, false, {}},
        {5, true, {}},  // a mistake takes no note away
    };
    for (const Case& c : cases) {
        SudokuBoard board = Classic();
        for (Position p : {Position{1, 0}, Position{0, 2}, Position{1, 1}, Position{4, 4}})
            board.ToggleNote(p, 4);
        // A second note on a group square shows that only the entered number's note goes. It also
        // gives the mistaken 5 a note it could wrongly take away.
        board.ToggleNote({1, 0}, 5);
        const SudokuMoveResult move = board.EnterNumber({0, 0}, c.number, c.removeGroupNotes);
        EXPECT_EQ(move.notesRemovedFrom, c.removed) << c.number << c.removeGroupNotes;
        EXPECT_EQ(board.At({1, 0})->ExistNote(4), c.removed.empty());
        EXPECT_TRUE(board.At({1, 0})->ExistNote(5));
        EXPECT_TRUE(board.At({4, 4})->ExistNote(4));
    }
}

// Each row and column lacks one square, so every step finishes both. A box or number finishes only
// with its last gap: {0, 0} leaves {1, 1} open in its box and the 1 at {2, 2} missing, so both
// flags stay false until those are filled.
TEST(SudokuBoardCompletion, AMoveReportsTheGroupsNumbersAndBoardItFinishes) {
    struct Step {
        Position square;
        int32_t number;
        SudokuCompletion completion;
    };
    // The 6x6 puzzle lacks its diagonal: 1, 5, 1, 2, 4, 2.
    const Step steps[] = {
        {{0, 0}, 1, {.row = true, .column = true, .box = false, .number = false}},
        {{1, 1}, 5, {.row = true, .column = true, .box = true, .number = true}},
        {{2, 2}, 1, {.row = true, .column = true, .box = true, .number = true}},
        {{3, 3}, 2, {.row = true, .column = true, .box = true, .number = false}},
        {{4, 4}, 4, {.row = true, .column = true, .box = false, .number = true}},
        {{5, 5}, 2, {.row = true, .column = true, .box = true, .number = true, .solved = true}},
    };
    // One board carries through all the steps, so their order is part of the expected values.
    SudokuBoard board = Simple();
    for (const Step& step : steps) {
        EXPECT_EQ(board.EnterNumber(step.square, step.number, true).completion, step.completion)
            << step.square.x << "," << step.square.y;
    }
    EXPECT_TRUE(board.IsSolved());

    SudokuBoard classic = Classic();
    // A right number that finishes no group and a wrong number both report an empty completion.
    EXPECT_EQ(classic.EnterNumber({0, 0}, 4, true).completion, SudokuCompletion{});
    EXPECT_EQ(classic.EnterNumber({1, 0}, 9, true).completion, SudokuCompletion{});
}

TEST(SudokuBoardNotes, NotesToggleEraseAndClashWithShownNumbers) {
    SudokuBoard board = Classic();
    EXPECT_EQ(board.ToggleNote({0, 0}, 5).outcome, E_MoveOutcome::NoteAdded);
    EXPECT_EQ(board.ToggleNote({0, 0}, 3).outcome, E_MoveOutcome::NoteAdded);
    EXPECT_EQ(board.ToggleNote({0, 0}, 5).outcome, E_MoveOutcome::NoteRemoved);
    EXPECT_EQ(NotesOf(*board.At({0, 0})), std::vector<int32_t>{3});
    EXPECT_EQ(board.EraseNotes({0, 0}).outcome, E_MoveOutcome::NotesErased);
    EXPECT_FALSE(board.At({0, 0})->HasNotes());
    // With no notes left, erasing again counts as no change rather than as a second erasure.
    EXPECT_FALSE(board.EraseNotes({0, 0}).Changed());

    struct Clash {
        int32_t number;
        const char* group;
        Position square;
    };
    // At (0,0): 3 shows in the row, 9 in the column, 1 only in the box.
    for (const Clash& c : {Clash{3, "ROW", {2, 0}}, Clash{9, "COLUMN", {0, 1}}, Clash{1, "BOX", {2, 2}}}) {
        // The row and column are reported ahead of the box: the 3 at {2, 0} and the 9 at {0, 1}
        // lie in the box of {0, 0} too, yet come back as ROW and COLUMN. The question is about a
        // number, not a stored note; the square holds none here.
        const auto clash = board.FindNoteClash({0, 0}, c.number);
        ASSERT_TRUE(clash) << c.number;
        EXPECT_STREQ(clash->group, c.group);
        EXPECT_EQ(clash->square, c.square);
    }
    EXPECT_FALSE(board.FindNoteClash({0, 0}, 5));
    board.EnterNumber({1, 0}, 5, true);  // a wrong number clashes as much as a right one
    EXPECT_EQ(board.FindNoteClash({0, 0}, 5)->square, (Position{1, 0}));
}

TEST(SudokuBoardErase, OnlyANumberThePlayerEnteredIsErased) {
    struct Case {
        const char* what;
        Position square;
        int32_t entered;  // 0: nothing entered first
        E_MoveOutcome outcome;
        // Compared only for rows whose move changes something; the loop moves on before that check
        // for the others.
        bool wasSolved;
    };
    const Case cases[] = {
        {"a given", {2, 0}, 0, E_MoveOutcome::Nothing, true},
        {"an empty square", {0, 0}, 0, E_MoveOutcome::Nothing, false},
        {"a wrong number", {0, 0}, 5, E_MoveOutcome::Erased, false},
        {"a right number", {0, 0}, 4, E_MoveOutcome::Erased, true},
    };
    for (const Case& c : cases) {
        SudokuBoard board = Classic();
        if (c.entered) board.EnterNumber(c.square, c.entered, true);
        // Read after the optional entry, so a refused erase is measured against what the square
        // showed just before it.
        const int32_t shownBefore = board.At(c.square)->inputNumber;
        const SudokuMoveResult move = board.Erase(c.square);
        EXPECT_EQ(move.outcome, c.outcome) << c.what;
        if (!move.Changed()) {
            EXPECT_EQ(board.At(c.square)->inputNumber, shownBefore) << c.what;
            continue;
        }
        EXPECT_EQ(move.wasSolved, c.wasSolved) << c.what;
        EXPECT_TRUE(board.At(c.square)->IsEmpty()) << c.what;
    }
}

TEST(SudokuBoardBoosters, ARevealFixesTheSolutionAndClearsItsNoteAround) {
    SudokuBoard board = Simple();
    // A note other than the solution, to show that a reveal clears all notes of its own square and
    // not just the revealed number.
    board.ToggleNote({0, 0}, 2);
    board.ToggleNote({1, 1}, 1);  // same box
    board.ToggleNote({2, 2}, 1);  // no group of (0,0)
    const SudokuMoveResult move = board.Reveal({0, 0}, true);
    const SudokuSquareData& square = *board.At({0, 0});
    EXPECT_EQ(move.outcome, E_MoveOutcome::Revealed);
    EXPECT_EQ(square.inputNumber, 1);
    EXPECT_EQ(square.numberType, E_SquareNumberType::Prefilled);
    EXPECT_FALSE(square.HasNotes());
    EXPECT_EQ(move.notesRemovedFrom, (Positions{{1, 1}}));
    EXPECT_TRUE(board.At({2, 2})->ExistNote(1));
    // The box still lacks {1, 1} and the number 1 still lacks {2, 2}, so only the row and the
    // column are finished.
    EXPECT_EQ(move.completion, (SudokuCompletion{.row = true, .column = true}));
    EXPECT_FALSE(board.Erase({0, 0}).Changed());  // a revealed square is fixed
}

TEST(SudokuBoardBoosters, MagicNotesHoldEveryNumberNoGroupShows) {
    SudokuBoard simple = Simple();
    simple.AddMagicNotes();
    for (Position p : simple.UnsolvedSquares(E_ScanOrder::FromFirstRow)) {
        const SudokuSquareData& square = *simple.At(p);
        EXPECT_EQ(NotesOf(square), std::vector<int32_t>{square.correctNumber});  // one number lacks per row
        EXPECT_FALSE(square.noteNumbersList.front().isManualNote);
    }
    SudokuBoard classic = Classic();
    // A note made by hand beforehand: the magic notes must neither repeat it nor turn it into an
    // automatic one.
    classic.ToggleNote({0, 0}, 5);
    classic.EnterNumber({0, 8}, 4, true);  // a wrong 4 in the column rules 4 out
    classic.AddMagicNotes();
    // Without the wrong 4 the list would hold 4 as well, the square's own solution. Shown numbers
    // rule notes out whether they are right or not.
    EXPECT_EQ(NotesOf(*classic.At({0, 0})), std::vector<int32_t>{5});
    EXPECT_TRUE(classic.At({0, 0})->noteNumbersList.front().isManualNote);
    EXPECT_FALSE(classic.At({2, 0})->HasNotes());  // a given gets none
}

// The draw function receives the number of squares still in the pool and returns an index below
// it. A picked square leaves the pool, which is why drawing index 0 four times gives {0, 0}, {1,
// 0}, {3, 0} and {5, 0}, stepping over the givens between them.
TEST(SudokuBoardBoosters, ABombDrawsItsSquaresFromTheUnsolvedOnesInRowOrder) {
    struct Case {
        const char* what;
        SudokuBoard board;
        int32_t draw;  // -1: always the last index
        Positions picked;
    };
    const Case cases[] = {
        {"9x9, first index", Classic(), 0, {{0, 0}, {1, 0}, {3, 0}, {5, 0}}},
        {"9x9, last index", Classic(), -1, {{8, 8}, {7, 8}, {5, 8}, {3, 8}}},
        {"6x6, first index", Simple(), 0, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
    };
    for (const Case& c : cases) {
        const auto picked = c.board.PickBombSquares(4, [&](int32_t p_count) {
            EXPECT_GT(p_count, 0);
            return c.draw < 0 ? p_count - 1 : c.draw;
        });
        EXPECT_EQ(picked, c.picked) << c.what;
    }
    // Three of the six open squares are revealed, leaving fewer than the four asked for. All of
    // them are then returned in row order without a draw.
    SudokuBoard few = Simple();
    for (Position p : {Position{0, 0}, Position{1, 1}, Position{2, 2}}) few.Reveal(p, true);
    const auto all = few.PickBombSquares(4, [](int32_t) -> int32_t {
        ADD_FAILURE() << "no draw when every unsolved square goes";
        return 0;
    });
    EXPECT_EQ(all, (Positions{{3, 3}, {4, 4}, {5, 5}}));
}

TEST(SudokuBoardUndo, ASnapshotPutsTheSquaresBackAsTheyWere) {
    SudokuBoard board = Classic();
    // Gives the coming move a side effect on a second square, so a full restore has to cover more
    // than the square played.
    board.ToggleNote({1, 0}, 4);
    const SudokuBoard before = board;
    // Both snapshots are taken before the move, since they record the squares as they are at the
    // time of the call.
    const UndoActions alone = board.Snapshot({{0, 0}}, false);
    const UndoActions withGroups = board.Snapshot({{0, 0}}, true);
    EXPECT_EQ(alone.squaresStateList.size(), 1u);
    // The square, then the user squares of its row, column and box (6 each), shared ones repeated.
    ASSERT_EQ(withGroups.squaresStateList.size(), 19u);
    // Index 0 is the square itself; the row's squares follow and start with the same square again,
    // giving 1 + 3 * 6 = 19 entries.
    EXPECT_EQ(withGroups.squaresStateList[1].squarePosition, (Position{0, 0}));
    EXPECT_EQ(withGroups.squaresStateList[2].squarePosition, (Position{1, 0}));

    board.EnterNumber({0, 0}, 4, true);  // takes the note from (1,0) too
    // Restore returns the positions it could not put back, so an empty list means that every entry
    // was applied.
    EXPECT_TRUE(board.Restore(withGroups).empty());
    EXPECT_EQ(board.Squares(), before.Squares());

    SudokuBoard simple = Simple();
    UndoActions outside;
    // {6, 6} is just past the last square of the 6x6 board, so it is handed back to the caller
    // instead of being written.
    outside.squaresStateList.emplace_back(Position{6, 6}, SudokuSquareData{});
    EXPECT_EQ(simple.Restore(outside), (Positions{{6, 6}}));
}

}  // namespace
}  // namespace gridlark
