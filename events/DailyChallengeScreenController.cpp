/*
 * Runs the daily challenge calendar, from laying out a month to launching the selected day's game.
 * InitScreenData prepares a date and ShowScreen opens it, falling back to today when nothing was
 * prepared. Preparation and month paging both go through UpdateCalendarData, which refills the
 * cells from _currentDate and then picks a selected day. The play, continue and restart buttons
 * lead to StartSelectedGame, which works on the selection held by the shared DailyChallengeSO. The
 * star flight and the trophy animation run on top of a month that is already laid out, so they
 * start after that refill.
 */
#include "events/DailyChallengeScreenController.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/GameResultSO.h"
#include "engine/SudokuGameSO.h"
#include "events/CalendarDayController.h"
#include "events/DailyChallengeSO.h"
#include "events/MonthChallengeCompletedScreenController.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/IMonthTrophiesView.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MainUIGroups.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/UserProgressSO.h"

namespace gridlark {

using platform::DateTime;
using platform::Ease;
using platform::Wait;
namespace tween = platform::tween;

namespace {

// Trophy tints: full colour for a completed month, half brightness but still opaque for an
// unfinished one.
constexpr platform::Color kBright{1, 1, 1, 1};
constexpr platform::Color kDimmed{0.5f, 0.5f, 0.5f, 1};

DailyChallengeSO* Calendar() { return DataManager::DailyChallenge(); }
// Can be null, so callers test it before they use it.
ScreensManager* Screens() { return ScreensManager::Instance; }
void TapSound() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_tap_button);
}
bool SameMonth(DateTime a, DateTime b) { return a.Year() == b.Year() && a.Month() == b.Month(); }

}  // namespace

// The day-selected event is shared, not owned by a cell: whichever day is picked, an open play
// menu belongs to the previous day and is closed.
void DailyChallengeScreenController::Awake() {
    ScreenBase::Awake();
    DailyChallengeSO::OnDaySelected.Subscribe(*this, [this] { RestartPlayMenuButton(); });
}

// The star tweens hold this screen and a day cell in their completion callbacks, so they must not
// outlive the screen.
void DailyChallengeScreenController::OnDestroy() { platform::Tweens::Current().Kill(TWEEN_ID); }

// _fittedHeight starts at -1, which no real height equals, so the first pass fits the column.
// After that the exact comparison holds until the height changes, because FitToScreen stores the
// very value it measured.
void DailyChallengeScreenController::LateUpdate() {
    if (screenObject->rectTransform().rect().height != _fittedHeight) FitToScreen();
}

// Scales the column down, never up, to the height left above the bottom menu. With a height of
// 1600 and a menu of 200 the room is 1400, the scale 1400 / 1740, about 0.8, and the column moves
// up by 100, half of what the menu takes. Without a main UI the menu counts as 0, and a room of
// zero or less keeps scale 1 instead of collapsing or flipping the column.
void DailyChallengeScreenController::FitToScreen() {
    const MainUIGroups* mainUi = Screens() ? Screens()->MainUi() : nullptr;
    const float menuHeight = mainUi ? mainUi->BottomMenuHeight() : 0;
    _fittedHeight = screenObject->rectTransform().rect().height;
    const float room = _fittedHeight - menuHeight;
    const float scale = room > 0 ? std::min(1.0f, room / DESIGN_HEIGHT) : 1.0f;
    columnRectTransform->SetLocalScale({scale, scale});
    columnRectTransform->SetAnchoredPosition({0, menuHeight / 2});
}

void DailyChallengeScreenController::ShowScreen(bool p_Open) {
    // Opened without a date (the bottom menu), the calendar shows today's month.
    if (p_Open && !_isPrepared) InitScreenData(platform::Time::Now(), false, false);
    // Preparation lasts for one opening. Without this reset the next visit from the bottom menu
    // would show the old month again.
    if (!p_Open) _isPrepared = false;
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) FitToScreen();
}

// Call it before ShowScreen: the flag set here keeps ShowScreen from replacing the date with
// today. The order inside matters as well, since UpdateCalendarData hides the star and kills its
// tweens, and the star routine looks up its cell by the dates just filled in.
void DailyChallengeScreenController::InitScreenData(DateTime p_Date, bool p_RunCompletedDayAnimation,
                                                    bool p_WasMonthCompleted) {
    _isPrepared = true;
    _currentDate = p_Date.Date();
    // The trophies view lives on the profile screen; without it there is nowhere to go.
    awardsButtonObject->SetActive(DataManager::UserProgress()->TrophiesEarned() > 0 &&
                                  ScreenCatalog::Find(E_ScreenName::TrophiesAwards));
    UpdateCalendarData();
    UpdateMonthButtons();
    if (p_RunCompletedDayAnimation)
        _starHandle.Start(this, C_CompletedDayStar(p_Date), platform::StartMode::Replace);
    // UpdateCalendarData may already have tinted the trophy as completed, so it is dimmed again
    // for MonthWasCompletedFlow to light it up. Input stays blocked through the delay, so the
    // player cannot page to another month in between, and returns only after the flow has started.
    if (p_WasMonthCompleted) {
        monthTrophyImage->SetColor(kDimmed);
        if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(true);
        platform::Scheduler::Current().CallDelayed(this, 2, [this] {
            MonthWasCompletedFlow();
            if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(false);
        });
    }
}

bool DailyChallengeScreenController::IsCurrentMonth() const {
    return SameMonth(_currentDate, platform::Time::Now());
}

// Rebuilds everything that depends on _currentDate, then selects a day and closes the play menu.
// Both the first opening and each month change come through here.
void DailyChallengeScreenController::UpdateCalendarData() {
    const int year = _currentDate.Year(), month = _currentDate.Month();
    // In the order the language writes a month and its year ("December 2026", "2026年12月").
    std::string title =
        boardui::KeyValueWith("month_year_value", "{month}", LocalizationManager::GetMonthName(month, false));
    // Only {month} was filled in above. A translation without {year} is left as it is.
    if (const size_t at = title.find("{year}"); at != std::string::npos)
        title.replace(at, std::string_view("{year}").size(), std::to_string(year));
    monthAndYearLabel->SetText(title);
    monthTrophyImage->SetSprite(DataManager::GameLocalDatabase()->GetTrophySprite(month));
    monthTrophyImage->SetColor(Calendar()->IsMonthCompleted(_currentDate) ? kBright : kDimmed);
    // Monday is the first column.
    _startDay = (static_cast<int>(DateTime(year, month, 1).GetDayOfWeek()) + 6) % 7;
    // _startDay is the number of blank cells before the 1st. The platform counts Sunday as 0, so a
    // month starting on Sunday gives (0 + 6) % 7 = 6 blanks and one starting on Monday gives (1 +
    // 6) % 7 = 0.
    _monthDaysAmount = DateTime::DaysInMonth(year, month);
    const DateTime today = platform::Time::Now();
    const bool currentMonth = IsCurrentMonth();
    int day = 0;
    for (size_t i = 0; i < calendarDaysList.size(); ++i) {
        CalendarDayController* cell = calendarDaysList[i];
        const int position = static_cast<int>(i);
        // Cells outside the month are cleared, not skipped, because they may still hold a day of
        // the month shown before. With _startDay 1 and 28 days, cells 1 to 28 are filled while
        // cell 0 and those from 29 on are blank.
        if (position < _startDay || position - _startDay >= _monthDaysAmount) {
            cell->SetInteractable(false);
            cell->ResetData();
            cell->DeselectDay();
            continue;
        }
        ++day;
        // The last argument marks days after today, which can only occur in the current month.
        // Today itself stays open.
        cell->SetDayData(year, month, day, currentMonth && day > today.Day());
    }
    SetSelectedCalendarDay();
    playMenuObject->SetActive(false);
    completedStartObject->SetActive(false);
    // The cells have new dates by now, so a star still in flight would land on the wrong day.
    platform::Tweens::Current().Kill(TWEEN_ID);
}

// Picks the first match of three: the last day of a completed month, else the latest day that is
// open and unsolved, else today. The last case serves a current month whose open days are all
// solved; when no cell carries today's date, nothing is selected.
void DailyChallengeScreenController::SetSelectedCalendarDay() {
    auto inMonth = [](const CalendarDayController* c) { return c->HasDate(); };
    if (Calendar()->IsMonthCompleted(_currentDate)) {
        for (CalendarDayController* cell : calendarDaysList)
            if (inMonth(cell) && cell->Day() == _monthDaysAmount) return cell->SelectDay();
    }
    for (auto it = calendarDaysList.rbegin(); it != calendarDaysList.rend(); ++it) {
        CalendarDayController* cell = *it;
        if (inMonth(cell) && !cell->IsBlocked() && !cell->IsCompleted()) return cell->SelectDay();
    }
    const DateTime today = platform::Time::Now();
    for (CalendarDayController* cell : calendarDaysList)
        if (cell->IsSameDate(today)) return cell->SelectDay();
}

// Year * 12 + month puts months on one line across the turn of the year: December 2022 is 24276
// and January 2023 is 24277. Going back stops at the start month, going forward at the current
// one.
void DailyChallengeScreenController::UpdateMonthButtons() {
    decreaseMonthButton->SetInteractable(_currentDate.Year() * 12 + _currentDate.Month() >
                                         DailyChallengeSO::StartGameYear * 12 +
                                             DailyChallengeSO::StartGameMonth);
    increaseMonthButton->SetInteractable(!IsCurrentMonth());
}

// The month is made zero-based so that division and remainder carry over the year. From January
// 2026, one month back gives 24312 - 1 = 24311, which is year 2025 with remainder 11, so December.
// Day 1 is used because a day such as 31 need not exist in the new month.
void DailyChallengeScreenController::ChangeMonth(int p_months) {
    const int index = _currentDate.Year() * 12 + (_currentDate.Month() - 1) + p_months;
    _currentDate = DateTime(index / 12, index % 12 + 1, 1);
    UpdateCalendarData();
    UpdateMonthButtons();
}

// The handler tests the button state itself, so a direct call cannot page past the limit either.
void DailyChallengeScreenController::DecreaseMonthButton() {
    if (decreaseMonthButton->interactable()) ChangeMonth(-1);
}
void DailyChallengeScreenController::IncreaseMonthButton() {
    if (increaseMonthButton->interactable()) ChangeMonth(1);
}

// The trophies view is given the month before its screen opens, so that it can open on the month
// shown here.
void DailyChallengeScreenController::MonthAwardButton() {
    if (!Screens()) return;
    if (IMonthTrophiesView* trophies = IMonthTrophiesView::Find(Screens()))
        trophies->ForceTrophiesDate(_currentDate);
    Screens()->CloseAllScreens();
    Screens()->ShowScreen(E_ScreenName::TrophiesAwards);
}

bool DailyChallengeScreenController::IsPlayMenuOpen() const { return playMenuObject->activeSelf(); }

// A day not yet created is created and started. A started, unsolved day with play time on it
// toggles the continue or restart menu, and the button then reads as cancel. A solved day, or a
// created one with no play time, starts directly without being reset.
void DailyChallengeScreenController::PlayButton() {
    DailyChallengeSO* calendar = Calendar();
    const E_DailyChallengeStatus status = calendar->CurrentDayStatus();
    if (status == E_DailyChallengeStatus::NotCreated) {
        StartSelectedGame(true, false);
    } else if (status != E_DailyChallengeStatus::Completed && calendar->CurrentDailyChallengePlayTime() > 0) {
        const bool open = !IsPlayMenuOpen();
        playMenuObject->SetActive(open);
        playButtonLabel->SetText(LocalizationManager::GetKeyValue(open ? "cancel" : "play"));
    } else {
        StartSelectedGame(false, false);
    }
    TapSound();
}

void DailyChallengeScreenController::ContinueButton() {
    StartSelectedGame(false, false);
    TapSound();
}

void DailyChallengeScreenController::RestartButton() {
    StartSelectedGame(false, true);
    TapSound();
}

// Closes the menu and gives the button its play label back; it does not restart a game.
void DailyChallengeScreenController::RestartPlayMenuButton() {
    playMenuObject->SetActive(false);
    playButtonLabel->SetText(LocalizationManager::GetKeyValue("play"));
}

// The callback captures the two flags only and reaches the rest through shared objects, so it does
// not depend on this screen when the ad ends. Creating or resetting the challenge comes before
// PlayDailyChallenge, which needs the finished state.
void DailyChallengeScreenController::StartSelectedGame(bool p_create, bool p_restart) {
    DataManager::Ads()->ShowInterstitialAd([p_create, p_restart] {
        if (p_create) Calendar()->CreateNewChallenge();
        if (p_restart) Calendar()->RestartSelectedChallenge();
        if (!Screens()) return;
        Screens()->CloseAllScreens();
        DataManager::GameData()->PlayDailyChallenge();
        Screens()->ShowScreen(E_ScreenName::Game);
    });
}

// Flies the star in three steps, timed from the start of the tweens: it grows until 0.5, travels
// and shrinks until 1.1, then the cell's own star takes over while a spark grows, spins and fades
// until 2.5. A date with no cell in the shown month ends the routine before anything changes.
platform::Routine DailyChallengeScreenController::C_CompletedDayStar(DateTime p_Date) {
    CalendarDayController* target = nullptr;
    for (CalendarDayController* cell : calendarDaysList)
        if (cell->IsSameDate(p_Date)) target = cell;
    if (!target) co_return;
    // The cell's own star is hidden so that it appears only when the flying one lands.
    target->DisableCompletedStar();
    co_await Wait::Frames(2);
    _targetRectTransform = target->dayRectTransform;
    completedStarRectTransform->SetLocalScale({0, 0});
    completedStarRectTransform->SetAnchoredPosition({0, -336});
    sparkRectTransform->SetLocalScale({0, 0});
    sparkRectTransform->SetRotation(0);
    completedStartObject->SetActive(true);
    // Tweens left from an earlier run would pull at the same scale and position, and their last
    // callback would hide the star in the middle of this flight.
    platform::Tweens::Current().Kill(TWEEN_ID);
    co_await Wait::Frames(1);

    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_medal_won_flying);
    // The cell's world position is converted to the space of the star's parent, in which the star
    // is moved.
    platform::RectTransform& star = *completedStarRectTransform;
    const platform::Vector2 destination =
        star.parent()->InverseTransformPoint(_targetRectTransform->position());
    tween::Scale(star, 1.0f, 0.5).SetEase(Ease::OutBack).SetId(TWEEN_ID);
    tween::Scale(star, 0.48f, 0.6).SetDelay(0.5).SetEase(Ease::InQuad).SetId(TWEEN_ID);
    tween::Move(star, destination, 0.6)
        .SetDelay(0.5)
        .SetEase(Ease::InBack)
        .SetId(TWEEN_ID)
        .OnComplete([target] {
            if (AudioManager::Instance)
                AudioManager::Instance->PlaySound(E_AudioClipType::sfx_medal_won_tinkle);
            target->EnableCompletedStar();
        });
    tween::PunchScale(star, {0.5f, 0.5f}, 0.4, 1, 1).SetDelay(1.1).SetEase(Ease::OutBack).SetId(TWEEN_ID);
    platform::RectTransform& spark = *sparkRectTransform;
    tween::Scale(spark, 1.0f, 0.4).SetDelay(1.1).SetEase(Ease::OutBack).SetId(TWEEN_ID);
    tween::Rotate(spark, 300.0f, 1.4).SetDelay(1.1).SetEase(Ease::InQuad).SetId(TWEEN_ID);
    // Ends last, at 1.9 + 0.6 = 2.5, so its callback is the one that hides the star and spark
    // together.
    tween::Scale(spark, 0.0f, 0.6).SetDelay(1.9).SetEase(Ease::InBack).SetId(TWEEN_ID).OnComplete([this] {
        completedStartObject->SetActive(false);
    });
}

// Takes the date from the game result, not from _currentDate. The trophy animation runs whether or
// not the completed screen was found.
void DailyChallengeScreenController::MonthWasCompletedFlow() {
    if (!Screens()) return;
    const DateTime date = DataManager::GameResultData()->challengeDate;
    if (auto* completed = Screens()->GetScreen<MonthChallengeCompletedScreenController>(
            E_ScreenName::MonthChallengeCompleted)) {
        completed->InitScreenData(date);
        Screens()->ShowScreen(E_ScreenName::MonthChallengeCompleted);
    }
    platform::RectTransform& trophy = *monthTrophyRectTransform;
    // The size is read before the first tween starts, since the trophy shrinks to nothing and has
    // to grow back to exactly this size. The tint changes at 0.25, when the trophy has no size and
    // the switch cannot be seen.
    const platform::Vector2 size = trophy.sizeDelta();
    tween::Size(trophy, {0, 0}, 0.25).SetEase(Ease::InExpo).SetId(TWEEN_ID_TROPHY).OnComplete([this] {
        monthTrophyImage->SetColor(kBright);
    });
    tween::Size(trophy, size, 0.6).SetDelay(0.25).SetEase(Ease::OutBack).SetId(TWEEN_ID_TROPHY);
}

}  // namespace gridlark
