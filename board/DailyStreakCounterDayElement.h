#pragma once
// One weekday of the daily streak's week: its short name and a flame, full size when the day is marked.
#include <array>
#include <string>

#include "events/DailyStreakCounterDayData.h"
#include "platform/core/Component.h"

namespace gridlark {

namespace platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace platform

class DailyStreakCounterDayElement final : public platform::Component {
  public:
    // Set in the scene; an element without a flame only shows its label.
    platform::Text* _dayAcronText = nullptr;
    platform::RectTransform* _flameRectTransform = nullptr;

    void UpdateData(const DailyStreakCounterDayData& p_DayData);
    // The flame at scale 0, waiting for AnimFlame.
    void InitForAnim();
    void AnimFlame();
};

// The week's seven day elements joined by the progress bar, whose width between two neighbouring flames
// is one segment. Laid out at full segment size and scaled to 0.8 of it; the caller places the group.
struct DailyStreakWeekViews {
    static constexpr float kSegment = 180;
    platform::GameObject* group = nullptr;
    platform::RectTransform* bar = nullptr;
    std::array<DailyStreakCounterDayElement*, 7> days{};
};
DailyStreakWeekViews BuildDailyStreakWeek(platform::GameObject* p_parent, const std::string& p_name);

}  // namespace gridlark
