#pragma once
// What the board and its saves need of the daily challenge's calendar: a daily game is saved into its
// day, and a day is chosen, continued, restarted or completed through it. The calendar's store
// implements it; the game's composition hands it to the board and its save system.
#include "engine/DailyChallengeData.h"
#include "engine/SavedGameState.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class DailyChallengeCalendar {
  public:
    virtual void SetSelectedDay(platform::DateTime p_DateData) = 0;
    virtual platform::DateTime SelectedDate() const = 0;
    virtual DailyChallengeData& GetSelectedChallengeData() = 0;
    virtual bool IsMonthCompleted(platform::DateTime p_DateData) const = 0;
    virtual void RestartSavedChallenge() = 0;
    virtual void SaveChallegeState(const SavedGameState& p_game) = 0;
    virtual void SaveDailyAsCompleted(platform::DateTime p_ChallengeDate) = 0;

  protected:
    ~DailyChallengeCalendar() = default;
};

}  // namespace gridlark
