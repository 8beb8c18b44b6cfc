/*
 * Counts solved days against a seven-entry list of weekdays, by local date and without the time of
 * day. RegisterStreak is the entry for a solve: it first settles a lost streak, then marks today,
 * copies the outcome to the result snapshot and pays for a full week. RecoverStreak has to come
 * before that next solve, since a lost streak is cleared there. RegisterStreak, LoseStreak and
 * RecoverStreak each end in a save.
 */
#include "events/DailyStreakCounterSO.h"

#include <algorithm>
#include <cmath>

#include "events/DailyStreakCounterResultSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Engine.h"
#include "services/InventoryAPI.h"
#include "services/UserInventorySO.h"

namespace gridlark {

namespace {

platform::DateTime Today() { return platform::Time::Now().Date(); }
SimpleDate SimpleOf(platform::DateTime p_date) {
    return SimpleDate(p_date.Day(), p_date.Month(), p_date.Year());
}
bool IsMarked(const DailyStreakCounterDayData& p_day) { return p_day.isDayComplete; }

}  // namespace

void DailyStreakCounterSO::ResetData() {
    _streakAmount = 0;
    _lastStreakDate = SimpleDate(1, 1, 1);
    _daysOfWeekList.clear();
}

int DailyStreakCounterSO::DaysSinceLastStreak() const {
    // Both sides are cut to midnight, so a solve at 23:50 and a look at 00:10 are one day apart.
    // The reset date of 1/1/1 gives a huge count, which lets a first solve count.
    return static_cast<int>(std::floor((Today() - _lastStreakDate.Date().Date()).TotalDays()));
}

bool DailyStreakCounterSO::IsStreakLost() const { return _streakAmount > 0 && DaysSinceLastStreak() >= 2; }

bool DailyStreakCounterSO::IsFullProgressEmpty() const {
    return std::none_of(_daysOfWeekList.begin(), _daysOfWeekList.end(), IsMarked);
}

bool DailyStreakCounterSO::IsFullProgressComplete() const {
    // An empty list passes too, so RegisterStreak fills the week before it asks.
    return std::all_of(_daysOfWeekList.begin(), _daysOfWeekList.end(), IsMarked);
}

bool DailyStreakCounterSO::HasCoinsToUseRecovery() const {
    return DataManager::UserInventory()->Coins() >= RECOVERY_COIN_COST;
}

std::vector<DailyStreakCounterDayData> DailyStreakCounterSO::WeekFrom(int p_offset) {
    std::vector<DailyStreakCounterDayData> week;
    for (int d = 0; d < kWeekDays; ++d) week.push_back({Today().AddDays(p_offset + d).GetDayOfWeek()});
    return week;
}

void DailyStreakCounterSO::RegisterStreak() {
    DailyStreakCounterResultSO* snapshot = DataManager::DailyStreakCounterResult();
    snapshot->ResetData();
    if (IsStreakLost()) {
        // This solve only ends the lost streak; the next one starts a new streak.
        LoseStreak();
        return;
    }
    if (_daysOfWeekList.empty()) _daysOfWeekList = WeekFrom(0);
    if (DaysSinceLastStreak() != 0) {
        const platform::DayOfWeek today = Today().GetDayOfWeek();
        auto entry = std::find_if(_daysOfWeekList.begin(), _daysOfWeekList.end(),
                                  [&](const auto& d) { return d.dayOfWeek == today && !d.isDayComplete; });
        if (entry != _daysOfWeekList.end()) {
            _lastStreakDate = SimpleOf(Today());
            entry->isDayComplete = true;
            ++_streakAmount;
            snapshot->SetStreakAsCompleted();
        }
    }
    // Copied before the marks are cleared below, so the result screen still gets the full week.
    snapshot->SetStreakData(_streakAmount, _daysOfWeekList);
    if (IsFullProgressComplete()) {
        DataManager::UserInventory()->ModifyCoinsValue(RewardCompleteCoinsAmount, false);
        InventoryAPI::DailyStreakCounterReward(RewardCompleteCoinsAmount);
        // The weekdays stay and only the marks go, so another solve today neither counts nor pays
        // again.
        for (DailyStreakCounterDayData& day : _daysOfWeekList) day.isDayComplete = false;
    }
    SaveData();
}

void DailyStreakCounterSO::LoseStreak() {
    _streakAmount = 0;
    _daysOfWeekList.clear();
    OnLoseStreak();
    SaveData();
}

void DailyStreakCounterSO::RecoverStreak(bool p_UseCoins) {
    const auto marked =
        static_cast<int>(std::count_if(_daysOfWeekList.begin(), _daysOfWeekList.end(), IsMarked));
    // With 3 marked days and today a Thursday, the week begins on Monday, Monday to Wednesday are
    // marked and the last date is Wednesday. Today's entry stays open, so the next solve adds to
    // the kept amount.
    _daysOfWeekList = WeekFrom(-marked);
    for (int i = 0; i < marked; ++i) _daysOfWeekList[static_cast<size_t>(i)].isDayComplete = true;
    _lastStreakDate = SimpleOf(Today().AddDays(-1));
    if (p_UseCoins) {
        DataManager::UserInventory()->ModifyCoinsValue(-RECOVERY_COIN_COST, true);
        InventoryAPI::DailyStreakCounterRecover(RECOVERY_COIN_COST);
    }
    SaveData();
}

}  // namespace gridlark
