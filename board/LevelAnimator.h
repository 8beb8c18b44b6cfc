#pragma once
// The reveal of a board when the game screen opens: the cells appear line by line, along a spiral or in
// a random order, by the player's level-load variant and a random draw within its family. The spiral
// and random orders are laid out for 9x9; on a smaller board their cells off the board are skipped.
#include <cstdint>
#include <vector>

#include "board/E_SquareStatus.h"
#include "foundation/ABTestTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class SudokuSquareController;

enum class E_LevelLoadPattern : int32_t {
    TopToBottom,
    BottomToTop,
    LeftToRight,
    RightToLeft,
    SpiralIn,
    SpiralOut,
    RandomNoise,
    RandomNumbered,
};

class LevelAnimator final : public platform::Component {
  public:
    using Position = platform::Vector2Int;
    using Grid = std::vector<std::vector<SudokuSquareController*>>;  // [x][y]

    static constexpr double LINE_STEP_TIME = 0.03;
    static constexpr double CELL_STEP_TIME = 0.003;

    // One beat of a reveal: its cells play the effect together, then the reveal waits.
    struct RevealStep {
        std::vector<Position> cells;
        E_SquareAnim anim = E_SquareAnim::FadeIn;
        double wait = 0;
    };

    void Awake() override { InitAnimPosLists(); }

    // Reveals the grid to its end; the caller awaits it.
    platform::Routine C_Anim_LevelLoad(Grid p_SquaresGrid, Position p_GridSize);

    // The pattern of a variant; p_draw(n) is a uniform integer in [0, n).
    static E_LevelLoadPattern ChoosePattern(AB_LevelLoadAnims p_variant, int (*p_draw)(int));
    // The beats of a pattern on the grid of the last run (a random pattern shuffles its list anew).
    std::vector<RevealStep> RevealSteps(E_LevelLoadPattern p_pattern);
    E_LevelLoadPattern LastPattern() const { return _lastPattern; }

  private:
    void InitAnimPosLists();
    bool IsOnBoard(Position p_cell) const;
    std::vector<RevealStep> LineSteps(bool p_rows, bool p_descending) const;
    std::vector<RevealStep> CellSteps(const std::vector<Position>& p_order, bool p_skipEmpty) const;

    Grid _squaresGrid;
    Position _gridSize{9, 9};
    std::vector<Position> _spiralInPos, _spiralOutPos, _randomNoisePos, _randomNumberedPos;
    E_LevelLoadPattern _lastPattern = E_LevelLoadPattern::TopToBottom;
};

}  // namespace gridlark
