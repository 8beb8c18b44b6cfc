/*
 * Makes puzzles by filling a grid of candidate lists and then emptying squares of the finished
 * grid. CreatePuzzleBatch() repeats CreateSimplePuzzle(), which passes the result of
 * GeneratePuzzle() on to the level creator. The steps share their state through members, so their
 * order matters: SetUpSizes() comes before ResetBoard(), and that before FillBoard(). Within a
 * fill, ChooseSquare() leaves its pick in _lowerNumberSquare and EmptySquaresInBox() leaves the
 * box corner in _initialBoxPos. Grids become strings row by row, with '0' for an empty square.
 */
#include "tools/CreateSudokuToolSO.h"

#include <algorithm>

#include "engine/SudokuSolver.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace gridlark {

using platform::Log;
using platform::Random;

void SquareData::AddNumbersTill(int32_t p_maximum) {
    availableNumbers.clear();
    for (int32_t n = 1; n <= p_maximum; ++n) availableNumbers.push_back(n);
}

LevelDataSO* CreateSudokuToolSO::CreateSimplePuzzle() {
    if (!CanCreate()) return nullptr;
    const auto puzzle = GeneratePuzzle();
    if (!puzzle) return nullptr;
    // A null from the level creator is passed on, and CreatePuzzleBatch() counts it as a failure.
    return levelCreator->CreateNewLevelData(E_NewSudokuType::Simple, puzzle->solved, puzzle->unsolved);
}

int32_t CreateSudokuToolSO::CreatePuzzleBatch(int32_t p_count) {
    if (!CanCreate()) return 0;
    int32_t made = 0;
    // A refused puzzle (one already in the store) is made again; persistent failure ends the batch.
    for (int32_t failures = 0; made < p_count && failures < kFillAttempts;) {
        if (CreateSimplePuzzle()) {
            ++made;
        } else {
            // Never reset by a success, so 1000 failures spread over the batch end it just as 1000
            // in a row do.
            ++failures;
        }
    }
    Log::Infof("[CreateSudokuTool] Made {} of {} puzzles", made, p_count);
    return made;
}

std::optional<CustomSudokuData> CreateSudokuToolSO::GeneratePuzzle() {
    // CanCreate() has already done this for the level-making calls, but GeneratePuzzle() is public
    // and can be called without it.
    if (!SetUpSizes()) return std::nullopt;
    const SudokuBoardShape shape{_boardSquaresSize.x, squaresOnBox.x, squaresOnBox.y};
    // At most 1000 fills with 20 draws each, so the search ends after 20000 puzzles at the latest.
    for (int32_t fill = 0; fill < kFillAttempts; ++fill) {
        ResetBoard();
        if (!FillBoard()) {
            ++_deadEndFills;
            continue;
        }
        // PuzzleString() starts from this string, so it must be set before the first draw.
        _customSudoku.solved = SolutionString();
        for (int32_t attempt = 0; attempt < kPuzzleAttemptsPerGrid; ++attempt) {
            _customSudoku.unsolved = PuzzleString();
            // The puzzle is cut from a full grid and so has at least one solution; what is tested
            // is that there is no second.
            if (SudokuSolver::HasUniqueSolution(_customSudoku.unsolved, shape)) return _customSudoku;
            ++_ambiguousPuzzles;
        }
    }
    Log::Error("[CreateSudokuTool] No puzzle with exactly one solution after every attempt");
    return std::nullopt;
}

bool CreateSudokuToolSO::CanCreate() {
    if (!levelCreator) {
        Log::Error("[CreateSudokuTool] No level creator");
        return false;
    }
    return SetUpSizes();
}

bool CreateSudokuToolSO::SetUpSizes() {
    // With the default sizes the board is 3*2 = 6 across and 2*3 = 6 down, with 36 squares and 6
    // to a box.
    _boardSquaresSize = {squaresOnBox.x * boxesOnBoard.x, squaresOnBox.y * boxesOnBoard.y};
    _totalBoardSquares = _boardSquaresSize.x * _boardSquaresSize.y;
    _totalSquaresOnBox = squaresOnBox.x * squaresOnBox.y;
    // The side must equal the squares in a box, so that rows, columns and boxes all hold the same
    // numbers. The limit of 9 keeps each square to one character in the strings. Boxes of 3x2,
    // three across and two down, give 9 by 4 and are refused.
    const bool sound = squaresOnBox.x > 0 && squaresOnBox.y > 0 &&
                       _boardSquaresSize.x == _boardSquaresSize.y &&
                       _boardSquaresSize.x == _totalSquaresOnBox && _totalSquaresOnBox <= 9;
    if (!sound)
        Log::Errorf("[CreateSudokuTool] Boxes of {}x{}, {}x{} of them, make no board", squaresOnBox.x,
                    squaresOnBox.y, boxesOnBoard.x, boxesOnBoard.y);
    return sound;
}

void CreateSudokuToolSO::ResetBoard() {
    // The outer vector holds the columns, so its length is the width and Square(x, y) reads
    // [x][y].
    _boardGrid.assign(_boardSquaresSize.x, std::vector<SquareData>(_boardSquaresSize.y));
    for (auto& column : _boardGrid)
        for (SquareData& square : column) square.AddNumbersTill(_totalSquaresOnBox);
    _customSudoku = {};
}

bool CreateSudokuToolSO::FillBoard() {
    for (int32_t round = 0; round < _totalBoardSquares; ++round) {
        // This happens both on a full board and at a dead end; the scan at the end tells the two
        // apart.
        if (!ChooseSquare()) break;
        const auto [x, y] = _lowerNumberSquare;
        // Counted before the number is placed, so it includes the chosen square. A count of 2
        // leaves one empty square in the box, and the loops below fill it at once if it has a
        // single candidate left.
        const int32_t empty = EmptySquaresInBox(x, y);
        if (empty == 0) continue;
        PlaceNumber(x, y);
        if (empty > 2) continue;
        for (int32_t by = _initialBoxPos.y; by < _initialBoxPos.y + squaresOnBox.y; ++by) {
            for (int32_t bx = _initialBoxPos.x; bx < _initialBoxPos.x + squaresOnBox.x; ++bx) {
                const SquareData& square = Square(bx, by);
                if (square.selectedNumber == 0 && square.availableNumbers.size() == 1) PlaceNumber(bx, by);
            }
        }
    }
    for (const auto& column : _boardGrid)
        for (const SquareData& square : column)
            if (square.selectedNumber == 0) return false;
    return true;
}

// The empty square with the fewest candidates, a later one winning a tie; false when no empty square
// has a candidate left.
bool CreateSudokuToolSO::ChooseSquare() {
    // Starts one above the largest possible count, 7 on the 6x6 board, so the first usable square
    // is always accepted.
    _lowerSquareAmount = _totalSquaresOnBox + 1;
    bool found = false;
    for (int32_t y = 0; y < _boardSquaresSize.y; ++y) {
        for (int32_t x = 0; x < _boardSquaresSize.x; ++x) {
            const SquareData& square = Square(x, y);
            const auto count = static_cast<int32_t>(square.availableNumbers.size());
            // An empty square without candidates is passed over here, so the fill carries on
            // elsewhere and FillBoard() rejects the grid at its end.
            if (square.selectedNumber != 0 || count == 0 || count > _lowerSquareAmount) continue;
            _lowerSquareAmount = count;
            _lowerNumberSquare = {x, y};
            found = true;
        }
    }
    return found;
}

void CreateSudokuToolSO::PlaceNumber(int32_t p_x, int32_t p_y) {
    SquareData& chosen = Square(p_x, p_y);
    // The square must have a candidate, which both calls in FillBoard() make sure of. The upper
    // bound of Range is exclusive, so the size itself is never drawn.
    const int32_t number =
        chosen.availableNumbers[Random::Range(0, static_cast<int>(chosen.availableNumbers.size()))];
    chosen.selectedNumber = number;
    const auto strike = [number](SquareData& p_square) { std::erase(p_square.availableNumbers, number); };
    // The chosen square is struck as well but keeps its other candidates, so selectedNumber, not
    // an empty list, shows that a square is filled.
    for (int32_t x = 0; x < _boardSquaresSize.x; ++x) strike(Square(x, p_y));
    for (int32_t y = 0; y < _boardSquaresSize.y; ++y) strike(Square(p_x, y));
    // Rounds down to the corner of the box: with boxes of 3x2, square (4, 3) gives 4 - 1 = 3 and 3
    // - 1 = 2, so columns 3 to 5 and rows 2 to 3.
    const int32_t originX = p_x - p_x % squaresOnBox.x, originY = p_y - p_y % squaresOnBox.y;
    for (int32_t y = originY; y < originY + squaresOnBox.y; ++y)
        for (int32_t x = originX; x < originX + squaresOnBox.x; ++x) strike(Square(x, y));
}

int32_t CreateSudokuToolSO::EmptySquaresInBox(int32_t p_x, int32_t p_y) {
    _initialBoxPos = {p_x - p_x % squaresOnBox.x, p_y - p_y % squaresOnBox.y};
    int32_t empty = 0;
    for (int32_t y = _initialBoxPos.y; y < _initialBoxPos.y + squaresOnBox.y; ++y)
        for (int32_t x = _initialBoxPos.x; x < _initialBoxPos.x + squaresOnBox.x; ++x)
            empty += Square(x, y).selectedNumber == 0 ? 1 : 0;
    return empty;
}

std::string CreateSudokuToolSO::SolutionString() const {
    std::string solved;
    // Rows on the outside, so square (x, y) lands at y * width + x, the index PuzzleString() uses.
    for (int32_t y = 0; y < _boardSquaresSize.y; ++y)
        for (int32_t x = 0; x < _boardSquaresSize.x; ++x)
            solved += std::to_string(Square(x, y).selectedNumber);
    return solved;
}

std::string CreateSudokuToolSO::PuzzleString() const {
    std::string unsolved = _customSudoku.solved;
    const int32_t width = _boardSquaresSize.x;
    for (int32_t y = 0; y < _boardSquaresSize.y; ++y) {
        // Capped at the width, because the loop below needs that many different squares in the row
        // and would never end on a narrower board.
        const int32_t holes = std::min(Random::Range(2, 5), width);
        std::vector<bool> emptied(width, false);
        for (int32_t made = 0; made < holes;) {
            const int32_t x = Random::Range(0, width);
            // A square drawn twice is drawn again without being counted, so the row loses exactly
            // the chosen number.
            if (emptied[x]) continue;
            emptied[x] = true;
            // On the 6x6 board, x = 4 in row 2 is index 2 * 6 + 4 = 16.
            unsolved[y * width + x] = '0';
            ++made;
        }
    }
    return unsolved;
}

}  // namespace gridlark
