#pragma once
// The view of one board cell. It shows the engine's data for its position (number, notes), takes a
// status from the board's highlighting, plays the one-shot effects of reveal, cascades and boosters,
// and sends a touch straight to the engine. It keeps no game state of its own.
#include <array>
#include <string>

#include "board/E_SquareStatus.h"
#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2Int.h"
#include "platform/ui/PointerEvents.h"

namespace gridlark::platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;
class SudokuSquareData;
class SudokuSquareNoteController;
class SudokuSquareQuorrelAnim;

class SudokuSquareController final : public platform::Component, public platform::IPointerDownHandler {
  public:
    static constexpr float TWEEN_FADE_TIME = 0.3f;

    // Set in the scene.
    platform::Text* _valueLabel = nullptr;
    platform::CanvasGroup* _valueCanvasGroup = nullptr;
    platform::RectTransform* _valueRectTransform = nullptr;
    SkinModifier* _valueSkinModifier = nullptr;
    SkinModifier* _backgroundSkinModifier = nullptr;
    platform::GameObject* _squareObject = nullptr;
    platform::RectTransform* _squareRectTransform = nullptr;
    std::array<SudokuSquareNoteController*, 9> _noteNumbersList{};
    SudokuSquareQuorrelAnim* _quorrelAnim = nullptr;

    void Start() override;

    void InitSquareData(platform::Vector2Int p_position);
    void InitBombSquareData(platform::Vector2Int p_position);
    void UpdateSquareValues();
    void ChangeSquareStatus(E_SquareStatus p_status, bool p_UseFade = false);
    void ActivateSquareGroup(bool p_state);
    void HighlightSelectedNoteNumber(int32_t p_number);
    void ResetSelectedNoteNumbers();
    void UpdateMagicNotesValues();
    void ShowMagicNote(bool p_status);
    void AnimateSquare(E_SquareAnim p_anim);
    void Anim_WrongNoteNumber();

    // The engine's data at this view's position, read afresh; null before the view is bound.
    SudokuSquareData* SquareData() const;
    platform::RectTransform* SquareTransform() const { return _squareRectTransform; }
    E_SquareStatus SquareStatus() const { return _squareStatus; }
    platform::Vector2Int SquarePosition() const { return _squarePosition; }
    bool IsWrongNoteFlashRunning() const { return _wrongNoteFlashAnimHandler.IsRunning(); }

    void OnPointerDown(platform::PointerEventData& p_data) override;

  private:
    void ResetNoteNumbersStyle();
    void KillValueTweens();
    // Shows the group at once without keeping it, then fades back to the kept group.
    void Flash(E_SkinGroup p_group, float p_backTime);
    void Pop(E_SkinGroup p_group);
    void Anim_Selected_Fade();
    void Anim_Selected_Quorrel();
    void Anim_Selected_Slam();
    bool QuorrelOwnsTextColor() const;
    platform::Routine C_WrongNoteFlash();
    platform::Routine C_Slam();

    platform::RoutineHandle _slamAnimHandler;
    platform::RoutineHandle _wrongNoteFlashAnimHandler;
    E_SquareStatus _squareStatus = E_SquareStatus::InitStatus;
    platform::Vector2Int _squarePosition{-1, -1};
    std::string _tweenId;
    E_SkinGroup _wrongNumberSkinGroup = E_SkinGroup::board_primary;
};

}  // namespace gridlark
