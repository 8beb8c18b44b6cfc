#pragma once
// Sizes the dashboard centre's main-button group each time the centre shows: tall enough for the
// continue button beside the new-game button while a saved game is in progress, one button high
// otherwise, so that the boxes laid out under it by the centre's vertical layout sit right below.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class RectTransform;
class VerticalLayoutGroup;
}  // namespace gridlark::platform

namespace gridlark {

class MainUICenterGroupAligner final : public platform::Component {
  public:
    static constexpr float kTwoButtonsHeight = 480;
    static constexpr float kOneButtonHeight = 240;

    // Set in the scene; the layout may be missing while the centre holds no boxes.
    platform::VerticalLayoutGroup* verticalLayout = nullptr;
    platform::RectTransform* mainButtonsGroupRectTransform = nullptr;

    void OnEnable() override;

  private:
    platform::Routine C_Align();
    platform::RoutineHandle _align;
};

}  // namespace gridlark
