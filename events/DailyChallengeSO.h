#pragma once
// The daily challenge calendar: the state of every day's game that the player started or finished, in a
// tree of years, months and days (in creation order), and the selected date. Dates are matched by their
// year, month and day only. Every change is written at once.
#include <string_view>

#include "engine/DailyChallengeCalendar.h"
#include "engine/DailyChallengeData.h"
#include "engine/SavedByDate.h"
#include "engine/SavedGameState.h"
#include "events/E_DailyChallengeStatus.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

inline constexpr char kDayChallengeKey[] = "dayChallenge";

class DailyChallengeSO final : public platform::DataAsset,
                               public IDataContainer,
                               public DailyChallengeCalendar {
  public:
    using Calendar = SavedByDate<DailyChallengeData, kDayChallengeKey>;
    // The calendar's first month, February 2022, for every player.
    static constexpr int32_t StartGameYear = 2022;
    static constexpr int32_t StartGameMonth = 2;

    // Raised by SetSelectedDay before the date changes.
    static inline platform::Event<> OnDaySelected;

    GRIDLARK_SERIALIZABLE(DailyChallengeSO)
    void Fields(auto& v) { v("dailyChallengesList", dailyChallengesList.yearList); }
    void ResetData() override { dailyChallengesList.ResetData(); }

    // Raises OnDaySelected, then selects the date and takes its status as the current day's.
    void SetSelectedDay(platform::DateTime p_DateData) override;
    platform::DateTime SelectedDate() const override { return _selectedDate; }
    E_DailyChallengeStatus CurrentDayStatus() const { return _currentDayStatus; }
    // The date's status; o_CompletedPercentage (0 to 1) and o_GameTime (seconds) of its record, both 0
    // without one.
    E_DailyChallengeStatus GetChallengeStatus(platform::DateTime p_DateData, float& o_CompletedPercentage,
                                              int32_t& o_GameTime) const;
    // Stores a fresh record of the selected date with the date's level (creating its year, month and day
    // as needed); a record already there loses its progress and completed flag. Saves.
    void CreateNewChallenge();
    // Seconds played of the selected date's game; 0 without a record.
    float CurrentDailyChallengePlayTime() const;
    // The selected date's record. A date without one (callers never ask for it) gets an empty record
    // of that date outside the calendar, with a log line.
    DailyChallengeData& GetSelectedChallengeData() override;
    // The date's record was solved once; o_status as the record reads (NotCreated without one).
    bool IsDayCompleted(platform::DateTime p_DateData, E_DailyChallengeStatus& o_status) const;
    // Every day of the date's month has a completed record.
    bool IsMonthCompleted(platform::DateTime p_DateData) const override;

    // A completed selected day keeps its flag and loses its progress; another day starts afresh.
    void RestartSelectedChallenge();
    // Restarts the saved game's day (without raising OnDaySelected) and its saved score and combo.
    void RestartSavedChallenge() override;
    // Replaces the date's record with the running game's state; saves.
    void SaveChallegeState(const SavedGameState& p_game) override;
    // Marks the date's record completed and clears its progress; saves.
    void SaveDailyAsCompleted(platform::DateTime p_ChallengeDate) override;
    // A recovered account's "daily_challenges" (dates as year-month-day, with or without leading zeros):
    // each becomes a completed day without progress. A text that is no calendar date is logged and
    // skipped. Saves once.
    void RecoverDailyChallengesData(const platform::Json& p_Data);

    Calendar dailyChallengesList;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // The date's record; null, with a log line saying what cannot be done without it, when the calendar
    // lacks it.
    DailyChallengeData* ExpectDay(platform::DateTime p_date, std::string_view p_what);
    static E_DailyChallengeStatus StatusOf(const DailyChallengeData* p_day);

    platform::DateTime _selectedDate = platform::DateTime::MinValue();
    E_DailyChallengeStatus _currentDayStatus = E_DailyChallengeStatus::NotCreated;
    DailyChallengeData _missingDay;
};

}  // namespace gridlark
