#pragma once
// Shown over the calendar when a solve completed every day of a month: the month's trophy and a message.
#include "foundation/ScreenBase.h"
#include "platform/core/DateTime.h"

namespace gridlark::platform {
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class MonthChallengeCompletedScreenController final : public ScreenBase {
  public:
    static constexpr const char* TWEEN_ID = "MonthCompletedScreenAnim";

    platform::Text* screenMessageLabel = nullptr;
    platform::Image* trophyImage = nullptr;
    platform::RectTransform* trophyRectTransform = nullptr;

    // Fills the message and the trophy for the month of the date.
    void InitScreenData(platform::DateTime p_MonthDate);
    void ShowScreen(bool p_Open) override;
    // Closes this screen and the calendar; the month's trophy flies into the profile's trophies.
    void ThankYouButton();

  private:
    platform::DateTime _monthDate;
};

MonthChallengeCompletedScreenController* BuildMonthChallengeCompletedScreen(platform::GameObject* p_parent);

}  // namespace gridlark
