#pragma once
// The full screen on which one puzzle is played. It owns the views of the board (cells, number pads,
// action bar, info bar), lays out the 9x9 or the 6x6 board, plays its entrance and exit, redraws the
// cells from the engine's events (selection highlighting, cascades) and handles pause, soft close and
// the back key. It holds no rules of play.
#include <string>
#include <vector>

#include "board/E_SquareStatus.h"
#include "foundation/E_SudokuDifficulty.h"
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

class BoardMiniPopupsTriggerSO;
class EncouragingMessageController;
class LevelAnimator;
class PostGameMessageController;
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
    EncouragingMessageController* _encouragingMessage = nullptr;
    BoardMiniPopupsTriggerSO* _miniPopupsTriggerSO = nullptr;
    PostGameMessageController* _postGameMessage = nullptr;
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

    // The rings of completed cells around the cell, one after another, rings off the board included.
    platform::Routine C_CompletedBoardAnimation(Position p_FullPos);

  private:
    void ComputeBaseScale();
    void SubscribeEngineEvents();
    void ForEachSquare(const std::function<void(SudokuSquareController*)>& p_action) const;
    void ApplyGameplayScale();
    // The screen's bottom edge clear of the banner, unless advertisements are switched off.
    void KeepBannerRoom();
    // The scale of the play area's design for the base scale on this canvas.
    float DesignScale() const;
    // Places the sections at the scale, scaled down where the screen is too short for it, the room a
    // tall screen has left shared between the gaps above, between and below them.
    void FitPlayArea(float p_scale);
    // The fit again, for the screen's new size.
    void RefitPlayArea();
    void PlayEntrance();
    void PlayExit();
    // The end of a board holds the closing screen's exit (under an interstitial too) until the result
    // screen has opened.
    void HoldExit(bool p_hold);
    // The screen, closing, is drawn over the next one (just opened) while that fades in beneath it, then
    // plays its exit: the two cross. With no next screen open it leaves at once.
    void HandOverTo(const ScreenBase* p_next);
    void InitBoard();
    platform::Routine C_StartOfBoard();
    platform::Routine C_EnableAlignerForFrames(int p_frames);
    // ---- Cascades and booster effects on the board (GameScreenController.Cascades.cpp) ----
    void SubscribeBoardEffects();
    // A row or column plays outward from the entered cell: one routine to each end, the entered cell in both.
    void RowCompletedHandle(Position p_RowPos);
    void ColumnCompletedHandle(Position p_ColumnPos);
    // A box plays row by row from its last row up, each row from its first column.
    void BoxCompletedHandle(Position p_BoxPos);
    void NumberCompletedHandle(const std::vector<Position>& p_NumberPositions, Position p_SelectedNumberPos);
    // The status reset of a completed number on the fading variants: every cell of the number when
    // identical numbers are highlighted, else the selected cell only.
    void RadialCompletedNumberHandle(const std::vector<Position>& p_NumberPositions,
                                     Position p_SelectedNumberPos);
    void RadialCompletedHandle(const std::vector<std::vector<Position>>& p_RadialPositions);
    void BombUsedHandle(Position p_bombSelectedSquare);
    // The bomb's main square: the waves of the two square rings around it at once.
    void AnimateBombMainSquareHandle(Position p_bombSelectedSquare);
    void AutoCompleteUsedHandle(Position p_CompletedSquare);
    void ShowMagicNotesHandle(bool p_Status);
    void StartCascade(std::vector<Position> p_cells);
    platform::Routine C_Cascade(std::vector<Position> p_cells);
    // The rings of a radial completion one after the other, every cell of a ring at once; the selection
    // is shown again at the end.
    platform::Routine C_RingCascade(std::vector<std::vector<Position>> p_rings);
    platform::Routine C_BombRings(Position p_bomb);
    platform::Routine C_MagicNotes(bool p_show);
    // The board's cells from a cell to the board's edge, one step at a time, the cell itself first.
    std::vector<Position> LineCells(Position p_from, Position p_step) const;
    std::vector<Position> BoxCells(Position p_cell);
    // A booster filled a cell: the pad and every cell redraw, and the filled cell starts from its bomb look.
    void RedrawForFilledSquare(Position p_square);
    // The cells whose larger coordinate distance from the centre is the radius, edges top, bottom,
    // right and left (corners twice); cells off the board are left out.
    std::vector<Position> SquareRing(Position p_center, int32_t p_radius) const;
    void PauseGameHandle(bool p_pause);
    void SoftCloseAutoSaveHandle();
    void AndroidBackButtonHandle();
    void BoardCompletedHandle();
    // Input locked: the rings, the time bonus and the post-game message; then the screens close and the
    // result screen opens after an interstitial. Not tied to the screen: it runs on while it closes.
    platform::Routine C_EndOfGame();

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
    std::vector<platform::TweenHandle> _exitTweens;
};

}  // namespace gridlark
