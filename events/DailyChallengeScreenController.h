#pragma once
// The daily challenge calendar: one month as a grid of day cells (Monday first), the month's trophy above
// it, month navigation from February 2022 up to the current month, and a play button with a continue or
// restart menu for a started day. Returning from a first solve flies a star into the day's cell; a solve
// that completed the month opens the month-completed screen.
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/DateTime.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark::platform {
class Button;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class CalendarDayController;

class DailyChallengeScreenController final : public ScreenBase {
  public:
    static constexpr const char* TWEEN_ID = "CompletedDayStar";
    static constexpr const char* TWEEN_ID_TROPHY = "CompletedMonthTrophyAnim";
    // The column the calendar is laid out in, scaled to the room between the bars.
    static constexpr float DESIGN_HEIGHT = 1740;

    // Set by the builder.
    platform::GridLayoutGroup* _calendarGridLayout = nullptr;
    platform::GameObject* awardsButtonObject = nullptr;
    platform::Text* monthAndYearLabel = nullptr;
    platform::Image* monthTrophyImage = nullptr;
    platform::RectTransform* monthTrophyRectTransform = nullptr;
    platform::Button* decreaseMonthButton = nullptr;
    platform::Button* increaseMonthButton = nullptr;
    std::vector<CalendarDayController*> calendarDaysList;
    platform::GameObject* playMenuObject = nullptr;
    platform::Text* playButtonLabel = nullptr;
    platform::GameObject* completedStartObject = nullptr;
    platform::RectTransform* completedStarRectTransform = nullptr;
    platform::GameObject* sparkObject = nullptr;
    platform::RectTransform* sparkRectTransform = nullptr;
    platform::RectTransform* columnRectTransform = nullptr;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void ShowScreen(bool p_Open) override;

    // Prepares the screen for the month of p_Date before it opens.
    void InitScreenData(platform::DateTime p_Date, bool p_RunCompletedDayAnimation, bool p_WasMonthCompleted);

    void DecreaseMonthButton();
    void IncreaseMonthButton();
    void MonthAwardButton();
    void PlayButton();
    void ContinueButton();
    void RestartButton();
    void RestartPlayMenuButton();

    platform::DateTime CurrentDate() const { return _currentDate; }
    bool IsPlayMenuOpen() const;

  private:
    void UpdateCalendarData();
    void SetSelectedCalendarDay();
    void UpdateMonthButtons();
    void ChangeMonth(int p_months);
    bool IsCurrentMonth() const;
    // After an interstitial: the selected day's game starts on the game screen.
    void StartSelectedGame(bool p_create, bool p_restart);
    platform::Routine C_CompletedDayStar(platform::DateTime p_Date);
    void MonthWasCompletedFlow();
    void FitToScreen();

    platform::DateTime _currentDate;
    int _startDay = 0;
    int _monthDaysAmount = 0;
    bool _isPrepared = false;
    float _fittedHeight = -1;
    platform::RectTransform* _targetRectTransform = nullptr;
    platform::RoutineHandle _starHandle;
};

// Builds the calendar screen under the screen layer.
DailyChallengeScreenController* BuildDailyChallengeScreen(platform::GameObject* p_parent);

}  // namespace gridlark
