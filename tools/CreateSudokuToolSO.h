#pragma once
// Generates simple (6x6) puzzles and hands them to the level creator. The grid is filled greedily: the
// empty square with the fewest candidates takes a random candidate, and a box down to one or two empty
// squares fills its forced squares at once. A fill that leaves a square without candidates is thrown away
// and started again; each row of the finished grid then loses 2 to 4 random squares, and only a puzzle
// with exactly one solution is kept (else the squares are drawn again, then a new grid is made).
// Every draw uses the engine's shared random generator.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/SudokuBoardShape.h"
#include "tools/LevelCreatorSO.h"

namespace gridlark {

struct GridSize {
    int32_t x = 0;
    int32_t y = 0;
};

struct CustomSudokuData {
    std::string unsolved;
    std::string solved;
};

struct SquareData {
    std::vector<int32_t> availableNumbers;
    int32_t selectedNumber = 0;
    // The candidates become 1 to p_maximum.
    void AddNumbersTill(int32_t p_maximum);
};

class CreateSudokuToolSO {
  public:
    static constexpr int32_t kBatchSize = 290;
    static constexpr int32_t kFillAttempts = 1000;
    static constexpr int32_t kPuzzleAttemptsPerGrid = 20;

    // The simple board: boxes 3 wide and 2 high, 2 across and 3 down.
    GridSize squaresOnBox{3, 2};
    GridSize boxesOnBoard{2, 3};
    LevelCreatorSO* levelCreator = nullptr;

    // Generates one puzzle and hands it to the level creator as a Simple level; the new level, or null.
    LevelDataSO* CreateSimplePuzzle();
    // Makes p_count levels (fewer only when generation keeps failing); the number made.
    int32_t CreatePuzzleBatch(int32_t p_count = kBatchSize);

    // One puzzle with exactly one solution, kept in CustomSudoku() as well; nothing when the sizes make
    // no board (square, with one number per square of a box, at most 9 across) or every attempt failed.
    std::optional<CustomSudokuData> GeneratePuzzle();
    const CustomSudokuData& CustomSudoku() const { return _customSudoku; }
    // Since this tool was made: fills thrown away at a dead end, and puzzles drawn again because they
    // had more than one solution.
    int32_t DeadEndFills() const { return _deadEndFills; }
    int32_t AmbiguousPuzzles() const { return _ambiguousPuzzles; }

  private:
    // A level creator is set and the sizes make a board; logs what is missing.
    bool CanCreate();
    bool SetUpSizes();
    void ResetBoard();
    // One greedy fill of the grid; false when a square was left without candidates.
    bool FillBoard();
    bool ChooseSquare();
    void PlaceNumber(int32_t p_x, int32_t p_y);
    // Also sets _initialBoxPos to the box of (x, y).
    int32_t EmptySquaresInBox(int32_t p_x, int32_t p_y);
    std::string SolutionString() const;
    std::string PuzzleString() const;
    SquareData& Square(int32_t p_x, int32_t p_y) { return _boardGrid[p_x][p_y]; }
    const SquareData& Square(int32_t p_x, int32_t p_y) const { return _boardGrid[p_x][p_y]; }

    CustomSudokuData _customSudoku;
    GridSize _boardSquaresSize;
    int32_t _totalBoardSquares = 0;
    int32_t _totalSquaresOnBox = 0;
    std::vector<std::vector<SquareData>> _boardGrid;  // [x][y]
    GridSize _initialBoxPos;
    GridSize _lowerNumberSquare;
    int32_t _lowerSquareAmount = 0;
    int32_t _deadEndFills = 0;
    int32_t _ambiguousPuzzles = 0;
};

}  // namespace gridlark
