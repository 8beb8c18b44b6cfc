/*
 * Drives one day cell of the calendar. SetDayData clears the cell, looks up the day's challenge
 * status and sets the widgets from it; SelectDay then passes the cell's date to the daily
 * challenge and shows the highlight. From Awake on, the cell drops its highlight whenever
 * OnDaySelected is raised, whichever day was chosen.
 */
#include "events/CalendarDayController.h"

#include <string>

#include "events/DailyChallengeSO.h"
#include "foundation/AudioManager.h"
#include "foundation/DataManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gridlark {

using G = E_SkinGroup;

void CalendarDayController::Awake() {
    DailyChallengeSO::OnDaySelected.Subscribe(*this, [this] { DeselectDay(); });
}

void CalendarDayController::SetDayData(int32_t p_Year, int32_t p_Month, int32_t p_Day, bool p_IsDayBlocked) {
    // Clearing first keeps nothing of the day the cell showed before.
    ResetData();
    _dayData = platform::DateTime(p_Year, p_Month, p_Day);
    _isDayBlocked = p_IsDayBlocked;
    dayLabel->SetText(std::to_string(p_Day));
    int32_t time = 0;
    // Has to run before the widgets are set, since the bar and its fill depend on the status and
    // percentage it gives. The time is not shown in the cell.
    _dayStatus = DataManager::DailyChallenge()->GetChallengeStatus(_dayData, _dayCompletedPercentage, time);
    const bool started = _dayStatus == E_DailyChallengeStatus::InProgress ||
                         _dayStatus == E_DailyChallengeStatus::CompletedInProgress;
    // Both in-progress statuses show the bar; with any other status it stays hidden.
    progressBarGroup->SetActive(started);
    progressBarFillImage->SetFillAmount(_dayCompletedPercentage);
    completedStarObject->SetActive(IsCompleted());
    daySkinModifier->ChangeColor(p_IsDayBlocked ? G::grayscale_light : G::text_primary_dark);
    SetInteractable(!p_IsDayBlocked);
}

void CalendarDayController::ResetData() {
    // A cleared cell carries the minimum date instead of a real day. The highlight objects and the
    // button's state are not touched here.
    _dayData = platform::DateTime::MinValue();
    _dayStatus = E_DailyChallengeStatus::NotCreated;
    _dayCompletedPercentage = 0;
    _isDayBlocked = false;
    dayLabel->SetText("");
    progressBarGroup->SetActive(false);
    completedStarObject->SetActive(false);
}

void CalendarDayController::SelectDay() {
    // A cell without a date or with a blocked day ignores the tap entirely, the sound included.
    if (!HasDate() || _isDayBlocked) return;
    // Comes before the highlight is switched on, so a deselection raised during this call cannot
    // wipe it.
    DataManager::DailyChallenge()->SetSelectedDay(_dayData);
    const bool completed = IsCompleted();
    // Exactly one of the two highlights is shown, depending on whether the day is completed.
    selectedObject->SetActive(!completed);
    selectedCompletedObject->SetActive(completed);
    daySkinModifier->ChangeColor(completed ? G::text_primary_dark : G::text_secondary);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_tap_button);
}

void CalendarDayController::DeselectDay() {
    selectedObject->SetActive(false);
    selectedCompletedObject->SetActive(false);
    // A blocked day keeps the gray that SetDayData gave it.
    if (!_isDayBlocked) daySkinModifier->ChangeColor(G::text_primary_dark);
}

void CalendarDayController::DisableCompletedStar() { completedStarObject->SetActive(false); }
void CalendarDayController::EnableCompletedStar() { completedStarObject->SetActive(true); }

void CalendarDayController::SetInteractable(bool p_Interactable) {
    dayButton->SetInteractable(p_Interactable);
}

bool CalendarDayController::IsSameDate(platform::DateTime p_DateData) const {
    // Compares only year, month and day, so a differing time of day still matches. A cell without
    // a date matches nothing.
    return HasDate() && _dayData.Year() == p_DateData.Year() && _dayData.Month() == p_DateData.Month() &&
           _dayData.Day() == p_DateData.Day();
}

}  // namespace gridlark
