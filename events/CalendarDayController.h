#pragma once
// One day cell of the daily challenge calendar: the day number, a bar of a started day's progress, a star
// of a completed day and the selection marks. A cell outside the shown month is empty and dead.
#include <cstdint>

#include "events/E_DailyChallengeStatus.h"
#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;

class CalendarDayController final : public platform::Component {
  public:
    platform::RectTransform* dayRectTransform = nullptr;
    platform::Button* dayButton = nullptr;
    platform::Text* dayLabel = nullptr;
    SkinModifier* daySkinModifier = nullptr;
    platform::GameObject* completedStarObject = nullptr;
    platform::GameObject* progressBarGroup = nullptr;
    platform::Image* progressBarFillImage = nullptr;
    platform::GameObject* selectedObject = nullptr;
    platform::GameObject* selectedCompletedObject = nullptr;

    void Awake() override;

    // Fills the cell with the date's state from the calendar.
    void SetDayData(int32_t p_Year, int32_t p_Month, int32_t p_Day, bool p_IsDayBlocked);
    // An empty cell: no number, no date, no bar, no star.
    void ResetData();
    // Selects the cell's date in the calendar and marks the cell.
    void SelectDay();
    void DeselectDay();
    void DisableCompletedStar();
    void EnableCompletedStar();
    void SetInteractable(bool p_Interactable);
    bool IsSameDate(platform::DateTime p_DateData) const;

    bool IsBlocked() const { return _isDayBlocked; }
    bool IsCompleted() const {
        return _dayStatus == E_DailyChallengeStatus::Completed ||
               _dayStatus == E_DailyChallengeStatus::CompletedInProgress;
    }
    bool HasDate() const { return _dayData != platform::DateTime::MinValue(); }
    int32_t Day() const { return _dayData.Day(); }
    platform::DateTime Date() const { return _dayData; }
    E_DailyChallengeStatus Status() const { return _dayStatus; }

  private:
    platform::DateTime _dayData = platform::DateTime::MinValue();
    E_DailyChallengeStatus _dayStatus = E_DailyChallengeStatus::NotCreated;
    float _dayCompletedPercentage = 0;
    bool _isDayBlocked = false;
};

}  // namespace gridlark
