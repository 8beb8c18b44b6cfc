#pragma once
// The shape-morph highlight of a completed cell: a circle that squares itself and rounds back while the
// number turns light, then shrinks away (1.05 s).
#include <array>
#include <string>

#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;

class SudokuSquareQuorrelAnim final : public platform::Component {
  public:
    // Set in the scene.
    platform::RectTransform* _pivotRectTransform = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;
    SkinModifier* _textSkin = nullptr;
    platform::GameObject* _circleObject = nullptr;
    platform::GameObject* _boxRoundedObject_36 = nullptr;
    platform::GameObject* _boxRoundedObject_24 = nullptr;
    platform::GameObject* _boxRoundedObject_12 = nullptr;
    platform::GameObject* _boxObject = nullptr;

    void Awake() override;

    void InitSquare();
    void Animate(E_SkinGroup p_InitialSkinGroup);
    bool IsAnimationRunning() const { return _animHandler.IsRunning(); }

  private:
    platform::Routine C_Animate(E_SkinGroup p_InitialSkinGroup);
    // The shapes from the circle to the box, each with rounder corners than the next.
    std::array<platform::GameObject*, 5> Shapes() const;
    void Swap(platform::GameObject* p_from, platform::GameObject* p_to);

    platform::RoutineHandle _animHandler;
    std::string _animId;
};

}  // namespace gridlark
