#pragma once
// The full screen on which one puzzle is played. It owns the views of the board (cells, number pads,
// action bar, info bar), lays out the 9x9 or the 6x6 board, plays its entrance and exit, redraws the
// cells from the engine's events (selection highlighting, cascades) and handles pause, soft close and
// the back key. It holds no rules of play.
#include <string>
#include <vector>

#include "board/E_SquareStatus.h"
#include "engine/E_SudokuDifficulty.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark::platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class VerticalLayoutGroup;
}  // namespace gridlark::platform

namespace gridlark {

class LevelAnimator;
class PreGameMessageController;
class SudokuActionButtonsManager;
class SudokuBoardBottomManager;
class SudokuBoardPerimeterManager;
class SudokuBoardInfoManager;
class SudokuNumbersManager;
class SudokuSquareController;

class GameScreenController final : public ScreenBase {
  public:
    using Position = platform::Vector2Int;

    static constexpr const char* SHOW_HIDE_TWEEN_ID = "ShowHideGameScreenAnim";
    static constexpr float SQUARE_ANIM_THRESHOLD = 0.05f;
    static constexpr float TAB_RESCALE_FACTOR = 1.15f;
    static constexpr float MOBILE_RESCALE_FACTOR = 0.43f;
    static constexpr float BASE_BOARD_FINISH_TIME = 2.5f;
    static constexpr float MINI_POPUP_VERTICAL_OFFSET = 40;

    // Set in the scene.
    platform::RectTransform* _screenRectTransform = nullptr;
    platform::VerticalLayoutGroup* _gameplayVerticalAligner = nullptr;
    std::vector<platform::CanvasGroup*> boardCanvasGroupList;
    platform::GameObject* _commonBoardGroup = nullptr;
    platform::GameObject* _commonNumberGroup = nullptr;
    SudokuNumbersManager* _commonNumbersManager = nullptr;
    std::vector<SudokuSquareController*> _commonSquares;
    platform::GameObject* _simpleBoardGroup = nullptr;
    platform::GameObject* _simpleNumberGroup = nullptr;
    SudokuNumbersManager* _simpleNumbersManager = nullptr;
    std::vector<SudokuSquareController*> _simpleSquares;
    SudokuBoardInfoManager* boardInfoManager = nullptr;
    SudokuActionButtonsManager* actionButtonsManager = nullptr;
    platform::RectTransform* boardRectTransform = nullptr;
    platform::CanvasGroup* boardCanvasGroup = nullptr;
    platform::RectTransform* _boardGroupRectTransform = nullptr;
    platform::RectTransform* _actionButtonsGroupRectTransform = nullptr;
    platform::RectTransform* _numbersGroupRectTransform = nullptr;
    // The info bar above the board; it moves with the play area.
    platform::RectTransform* _infoBarRectTransform = nullptr;
    platform::GameObject* _lightningModeObject = nullptr;
    SudokuBoardBottomManager* boardBottomManager = nullptr;
    SudokuBoardPerimeterManager* _boardPerimeter = nullptr;
    LevelAnimator* _levelAnimator = nullptr;
    PreGameMessageController* _preGameMessage = nullptr;
    // Shown once the board is solved, until the end-of-game screens take over.
    platform::GameObject* _solvedGroup = nullptr;
    // The width the play area is drawn at before it is scaled to the screen.
    float _gameplayDesignWidth = 1220;

    void Awake() override;

    void ShowScreen(bool p_Open) override;
    void ActivateScreen(bool p_State) override;

    const std::vector<std::vector<SudokuSquareController*>>& SquaresGrid() const { return _squaresGrid; }
    Position BoardGridSize() const { return _boardGridSize; }
    // The view of a cell; null outside the board.
    SudokuSquareController* SquareAt(Position p_position) const;
    bool IsStartOfBoardRunning() const { return _startOfBoardHandle.IsRunning(); }

    void ChangeCanBackButtonCloseScreen(bool p_State) { SetCanBackButtonCloseScreen(p_State); }
    void RemoveAdsIntroduced();
    void ShowStartMessage() { RemoveAdsIntroduced(); }
    void GetSquareMiniPopupPosition(Position p_SquarePos, platform::Vector2 p_PopupSize,
                                    platform::Vector2& o_MiniPopupPosition) const;

    void SelectedSquareHandle(Position p_SquarePosition);
    void OnNoteMade(Position p_NoteCell, int32_t p_NoteNumber);
    void ResetBoardSquareStatus();
    int32_t GetBoxInitialPosX(int32_t p_value) const;
    int32_t GetBoxInitialPosY(int32_t p_value) const;

    // The button of the solved board: back to the dashboard.
    void SolvedHomeButton();

  private:
    void ComputeBaseScale();
    void SubscribeEngineEvents();
    void ForEachSquare(const std::function<void(SudokuSquareController*)>& p_action) const;
    void ApplyGameplayScale();
    // Scales the play area down where the screen is too short for it, and places the sections from
    // the top, the room a tall screen has left split above and below them.
    void FitPlayAreaToHeight(float p_scale);
    void PlayEntrance();
    void PlayExit();
    void InitBoard();
    platform::Routine C_StartOfBoard();
    platform::Routine C_EnableAlignerForFrames(int p_frames);
    platform::Routine C_Cascade(std::vector<Position> p_cells);
    // The rings of a radial completion one after the other, every cell of a ring at once; the selection
    // is shown again at the end.
    platform::Routine C_RingCascade(std::vector<std::vector<Position>> p_rings);
    // The status reset of a completed number on the fading variants: every cell of the number when
    // identical numbers are highlighted, else the selected cell only.
    void ResetCompletedNumber(const std::vector<Position>& p_cells, Position p_selected);
    // The bomb's main square: the waves of the two square rings around it at once.
    void AnimateBombMainSquareHandle(Position p_cell);
    // The cells whose larger coordinate distance from the centre is the radius, edges top, bottom,
    // right and left (corners twice); cells off the board are left out.
    std::vector<Position> SquareRing(Position p_center, int32_t p_radius) const;
    void StartCascade(std::vector<Position> p_cells);
    std::vector<Position> RowCells(int32_t p_y) const;
    std::vector<Position> ColumnCells(int32_t p_x) const;
    std::vector<Position> BoxCells(Position p_cell);
    void PauseGameHandle(bool p_pause);
    void SoftCloseAutoSaveHandle();
    void AndroidBackButtonHandle();
    void BoardCompletedHandle();

    std::vector<std::vector<SudokuSquareController*>> _squaresGrid;  // [x][y]
    E_SudokuDifficulty _sudokuDifficulty = E_SudokuDifficulty::easy;
    int32_t _squaresListIndex = 0;
    Position _boardGridSize{9, 9};
    Position _boxGridSize{3, 3};
    int32_t _initialBoxXPos = 0;
    int32_t _initialBoxYPos = 0;
    float _baseScaleFactor = 1;
    float _keypadScaleFactor = 1;
    platform::RoutineHandle _startOfBoardHandle;
    platform::RoutineHandle _alignerHandle;
};

}  // namespace gridlark
