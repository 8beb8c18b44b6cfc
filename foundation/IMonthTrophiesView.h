#pragma once
// The month trophies as the daily challenge reaches them: the view lives with the profile, above the
// calendar, so the calendar and the month-completed screen find it by its screen name.
#include "foundation/ScreensManager.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class IMonthTrophiesView {
  public:
    virtual ~IMonthTrophiesView() = default;
    // The trophies show the year of the date from their next redraw on.
    virtual void ForceTrophiesDate(platform::DateTime p_date) = 0;
    // The trophy of the date handed before flies into its slot.
    virtual void PlayMonthCompletedAnimation() = 0;

    // The view behind TrophiesAwards; null where no such screen is registered.
    static IMonthTrophiesView* Find(ScreensManager* p_screens) {
        return p_screens
                   ? dynamic_cast<IMonthTrophiesView*>(p_screens->GetScreen(E_ScreenName::TrophiesAwards))
                   : nullptr;
    }
};

}  // namespace gridlark
