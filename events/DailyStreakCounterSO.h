#pragma once
// The weekly daily streak: the calendar days in a row with at least one solved board, shown as a week of
// seven days that begins on the weekday the streak's week began. A full week pays coins and starts its
// marks over while the streak number keeps growing; a day without a solve loses the streak, which the
// player may recover before the next solve resets it.
#include <cstdint>
#include <vector>

#include "events/DailyStreakCounterDayData.h"
#include "foundation/IDataContainer.h"
#include "foundation/SimpleDate.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

class DailyStreakCounterSO final : public platform::DataAsset, public IDataContainer {
  public:
    static constexpr int32_t RECOVERY_COIN_COST = 300;
    static constexpr int32_t RewardCompleteCoinsAmount = 200;
    static constexpr int32_t kWeekDays = 7;

    // Raised when a lost streak is reset.
    platform::Event<> OnLoseStreak;

    GRIDLARK_SERIALIZABLE(DailyStreakCounterSO)
    void Fields(auto& v) {
        v("_streakAmount", _streakAmount);
        v("_lastStreakDate", _lastStreakDate);
        v("_daysOfWeekList", _daysOfWeekList);
    }
    void ResetData() override;

    int32_t StreakAmount() const { return _streakAmount; }
    const SimpleDate& LastStreakDate() const { return _lastStreakDate; }
    const std::vector<DailyStreakCounterDayData>& DaysOfWeekList() const { return _daysOfWeekList; }
    bool IsStreakEmpty() const { return _daysOfWeekList.empty() && _streakAmount == 0; }
    bool HasStreakData() const { return !_daysOfWeekList.empty(); }
    // The last counted day lies two or more local days before today, with a streak running.
    bool IsStreakLost() const;
    bool IsTodayStreakComplete() const { return DaysSinceLastStreak() == 0; }
    // The clock was turned back below the last counted day.
    bool IsUserCheating() const { return DaysSinceLastStreak() < 0; }
    // Today completed the week: counted today, no mark left, a streak running.
    bool MustShowCompletedWeekMessage() const {
        return IsTodayStreakComplete() && IsFullProgressEmpty() && _streakAmount > 0;
    }
    bool IsFullProgressEmpty() const;
    bool IsFullProgressComplete() const;
    bool HasCoinsToUseRecovery() const;

    // Counts a solved board.
    void RegisterStreak();
    // Streak 0 and the week emptied; the last counted day stays.
    void LoseStreak();
    // Keeps a lost streak: its marked days end yesterday. With coins, 300 of them are paid.
    void RecoverStreak(bool p_UseCoins);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // Whole local days from the last counted day to today (negative when it lies ahead).
    int DaysSinceLastStreak() const;
    // A week of seven unmarked days beginning p_offset days from today.
    static std::vector<DailyStreakCounterDayData> WeekFrom(int p_offset);

    int32_t _streakAmount = 0;
    SimpleDate _lastStreakDate = SimpleDate(1, 1, 1);
    std::vector<DailyStreakCounterDayData> _daysOfWeekList;
};

}  // namespace gridlark
