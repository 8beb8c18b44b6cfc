/*
 * Turns the calendar's records into day statuses and saves the changes made to them.
 * SetSelectedDay chooses the date that CreateNewChallenge, RestartSelectedChallenge and
 * GetSelectedChallengeData then work on, while SaveChallegeState and SaveDailyAsCompleted get
 * their date from the caller. A day's record has to exist before its game can be saved, restarted
 * or marked completed, because ExpectDay looks a record up and adds none.
 */
#include "events/DailyChallengeSO.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>
#include <string>

#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyChallengeLevelsSO.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Log.h"

namespace gridlark {

using platform::DateTime;
using platform::Log;

void DailyChallengeSO::SetSelectedDay(DateTime p_DateData) {
    // The event carries no date, and a listener that reads SelectedDate during it still gets the
    // previous day.
    OnDaySelected();
    _selectedDate = p_DateData;
    _currentDayStatus = StatusOf(dailyChallengesList.FindRecord(p_DateData));
}

E_DailyChallengeStatus DailyChallengeSO::GetChallengeStatus(DateTime p_DateData, float& o_CompletedPercentage,
                                                            int32_t& o_GameTime) const {
    const DailyChallengeData* day = dailyChallengesList.FindRecord(p_DateData);
    o_CompletedPercentage = day ? day->CompletedPercentage() : 0.0f;
    o_GameTime = day ? day->gameTime : 0;
    return StatusOf(day);
}

void DailyChallengeSO::CreateNewChallenge() {
    std::shared_ptr<SudokuLevelData> level =
        DataManager::DailyChallengeLevels()->GetDailyChallengeSudoku(_selectedDate);
    // Without a level the record is stored all the same, holding an empty SudokuLevelData, and the
    // day counts as in progress.
    dailyChallengesList.SaveByDate(_selectedDate,
                                   DailyChallengeData(_selectedDate, level ? *level : SudokuLevelData()));
    _currentDayStatus = E_DailyChallengeStatus::InProgress;
    SaveData();
}

float DailyChallengeSO::CurrentDailyChallengePlayTime() const {
    const DailyChallengeData* day = dailyChallengesList.FindRecord(_selectedDate);
    return day ? static_cast<float>(day->gameTime) : 0.0f;
}

bool DailyChallengeSO::IsDayCompleted(DateTime p_DateData, E_DailyChallengeStatus& o_status) const {
    const DailyChallengeData* day = dailyChallengesList.FindRecord(p_DateData);
    o_status = StatusOf(day);
    return day && day->isBoardCompleted;
}

DailyChallengeData& DailyChallengeSO::GetSelectedChallengeData() {
    if (DailyChallengeData* day = ExpectDay(_selectedDate, "an empty record is handed out")) return *day;
    _missingDay = DailyChallengeData();
    _missingDay.SetChallengeDate(_selectedDate);
    return _missingDay;
}

bool DailyChallengeSO::IsMonthCompleted(DateTime p_DateData) const {
    const Calendar::SaveMonth* month = dailyChallengesList.FindMonth(p_DateData);
    if (!month) return false;
    const auto days = static_cast<size_t>(DateTime::DaysInMonth(p_DateData.Year(), p_DateData.Month()));
    const auto completed =
        std::count_if(month->daysList.begin(), month->daysList.end(),
                      [](const Calendar::SaveDay& p_day) { return p_day.dayData.isBoardCompleted; });
    // The number of records is checked as well as the completed ones, so a month with unplayed
    // days fails: February 2024 needs 29 records, all completed.
    return month->daysList.size() >= days && static_cast<size_t>(completed) == days;
}

void DailyChallengeSO::RestartSelectedChallenge() {
    DailyChallengeData* day = ExpectDay(_selectedDate, "nothing is restarted");
    if (!day) return;
    _currentDayStatus = StatusOf(day);
    if (day->isBoardCompleted) {
        day->DailyCompletedResetData();
    } else {
        // A day's level is its date's; without a level store the day keeps the one it has.
        std::shared_ptr<SudokuLevelData> level =
            DataManager::DailyChallengeLevels()->GetDailyChallengeSudoku(_selectedDate);
        *day = DailyChallengeData(_selectedDate, level ? *level : day->baseLevelData);
    }
    SaveData();
}

void DailyChallengeSO::RestartSavedChallenge() {
    // The date has to be set first, since RestartSelectedChallenge works on _selectedDate.
    _selectedDate = DataManager::SudokuSavedData()->ChallengeDate();
    RestartSelectedChallenge();
    DataManager::SudokuSaveSystem()->RestartDailyChallengeSavedData(_selectedDate);
}

void DailyChallengeSO::SaveChallegeState(const SavedGameState& p_game) {
    // The date comes from the game, not from the selection, so a game is stored under its own day
    // even when another day is selected.
    DailyChallengeData* day = ExpectDay(p_game.ChallengeDate(), "the running game is not kept in it");
    if (!day) return;
    *day = DailyChallengeData(p_game);
    SaveData();
}

void DailyChallengeSO::SaveDailyAsCompleted(DateTime p_ChallengeDate) {
    Log::Infof("[SAVE DAILY COMPLETE] {0}", DateTimeUtils::DateToString(p_ChallengeDate));
    DailyChallengeData* day = ExpectDay(p_ChallengeDate, "no day is marked completed");
    if (!day) return;
    day->isBoardCompleted = true;
    day->DailyCompletedResetData();
    SaveData();
}

namespace {

// "2023-3-5" or "2023-03-05": three whole numbers joined by hyphens that name a day of the calendar.
std::optional<DateTime> RecoveredDate(const platform::Json& p_entry) {
    if (!p_entry.is_string()) return std::nullopt;
    const std::string& text = p_entry.get_ref<const std::string&>();
    int parts[3] = {0, 0, 0};
    const char* next = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 3; ++i) {
        // Before the second and third number one hyphen is checked and stepped over. For
        // "2023-3-5", from_chars stops at the first hyphen with 2023, and the next pass starts at
        // the 3. In "2023--3-5" the second hyphen is read as a minus sign, and the month -3 then
        // fails the date check.
        if (i > 0 && (next == end || *next++ != '-')) return std::nullopt;
        const auto [stop, error] = std::from_chars(next, end, parts[i]);
        if (error != std::errc()) return std::nullopt;
        next = stop;
    }
    // Text left over after the third number also fails, so "2023-03-05T10" is refused, as is
    // "2023-02-30", which names no real day.
    if (next != end || !DateTime::IsValidDate(parts[0], parts[1], parts[2])) return std::nullopt;
    return DateTime(parts[0], parts[1], parts[2]);
}

}  // namespace

void DailyChallengeSO::RecoverDailyChallengesData(const platform::Json& p_Data) {
    const auto days = p_Data.find("daily_challenges");
    // A missing key is passed over without a log line, while a value of another type gets the
    // warning below. Neither adds a day.
    if (days != p_Data.end() && days->is_array()) {
        for (const platform::Json& entry : *days) {
            const std::optional<DateTime> date = RecoveredDate(entry);
            if (!date) {
                Log::Warningf("[DailyChallenge] A recovered day {} is no date: skipped", entry.dump());
                continue;
            }
            std::shared_ptr<SudokuLevelData> level =
                DataManager::DailyChallengeLevels()->GetDailyChallengeSudoku(*date);
            DailyChallengeData day(*date, level ? *level : SudokuLevelData());
            day.isBoardCompleted = true;
            dailyChallengesList.SaveByDate(*date, std::move(day));
        }
    } else if (days != p_Data.end()) {
        Log::Warning("[DailyChallenge] The recovered days are no list: none recovered");
    }
    SaveData();
}

DailyChallengeData* DailyChallengeSO::ExpectDay(DateTime p_date, std::string_view p_what) {
    DailyChallengeData* day = dailyChallengesList.FindRecord(p_date);
    if (!day)
        Log::Errorf("[DailyChallenge] The calendar holds no day {}: {}", DateTimeUtils::DateToString(p_date),
                    p_what);
    return day;
}

// Derives the status from the record alone. A completed day whose undo queue holds entries is
// being played again and reads CompletedInProgress; with an empty queue it reads Completed. A day
// not yet completed is InProgress whatever its queue holds.
E_DailyChallengeStatus DailyChallengeSO::StatusOf(const DailyChallengeData* p_day) {
    if (!p_day) return E_DailyChallengeStatus::NotCreated;
    if (!p_day->isBoardCompleted) return E_DailyChallengeStatus::InProgress;
    return p_day->savedUndoQueue.empty() ? E_DailyChallengeStatus::Completed
                                         : E_DailyChallengeStatus::CompletedInProgress;
}

}  // namespace gridlark
