#pragma once
// The dashboard's daily streak button: the streak number with a flame, coloured once today is counted.
// It opens the streak screen, or the recovery dialog while the streak is lost.
#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class GameObject;
class Text;
}  // namespace platform
class DailyStreakCounterSO;

class DailyStreakCounterSidebar final : public platform::Component {
  public:
    // Set in the scene.
    platform::Text* _streakValueText = nullptr;
    platform::GameObject* _flameColor = nullptr;
    platform::GameObject* _flameGray = nullptr;
    DailyStreakCounterSO* _streakData = nullptr;

    void UpdateData();
    void Button_DailyStreakSidebar();
};

DailyStreakCounterSidebar* BuildDailyStreakCounterSidebar(platform::GameObject* p_parent);

}  // namespace gridlark
