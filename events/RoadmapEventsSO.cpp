/*
 * Reads the server's roadmap_event replies into the stored event state. The week, dates and
 * progress go into the fields first; EventData then derives the theme from the week, lays out a
 * fresh level path when that theme differs from the stored one, and works out the seconds again.
 * The path itself lives in RoadmapLevelsSO, so UpdateServerData compares it with the server's
 * progress last and repairs it when it lags. EventData changes _eventData without saving it.
 */
#include "events/RoadmapEventsSO.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "events/EventWindow.h"
#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "services/ReplyFields.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

constexpr int32_t kWeeksInYear = 52;

struct EventWeek {
    int32_t year = 0;
    int32_t week = 1;
};

// "2026.51": a year and a week, both whole numbers; the week is taken as 1 to 52.
std::optional<EventWeek> WeekOf(const std::string& p_text) {
    // "2026.51" splits at index 4 into 2026 and 51. The first dot is the separator, so "2026.5.1"
    // is refused: its rest "5.1" is no whole number.
    const size_t dot = p_text.find('.');
    if (dot == std::string::npos) return std::nullopt;
    const auto number = [&](size_t p_from, size_t p_to) -> std::optional<int32_t> {
        int32_t value = 0;
        const char* first = p_text.data() + p_from;
        const char* last = p_text.data() + p_to;
        const auto [end, error] = std::from_chars(first, last, value);
        // from_chars stops at the first character it cannot use, so the end must be reached as
        // well; otherwise "51a" would pass as 51.
        if (error != std::errc() || end != last || first == last) return std::nullopt;
        return value;
    };
    const std::optional<int32_t> year = number(0, dot);
    const std::optional<int32_t> week = number(dot + 1, p_text.size());
    if (!year || !week) return std::nullopt;
    // "2026.0" becomes week 1 and "2026.60" week 52.
    return EventWeek{*year, std::min(kWeeksInYear, std::max(1, *week))};
}

// Whole seconds from now to the date, within 32 bits.
int32_t SecondsUntil(const std::string& p_date, const char* p_context) {
    const int64_t seconds = SecondsToEventDate(p_date, p_context);
    // A date further off than 32 bits of seconds stops at the limit; a bare cast could turn a far
    // future date into a past one.
    return static_cast<int32_t>(std::min<int64_t>(INT32_MAX, std::max<int64_t>(INT32_MIN, seconds)));
}

}  // namespace

void RoadmapEventsSO::ResetData() {
    _startDate.clear();
    _endDate.clear();
    _currentLevelIndex = 0;
    _eventData = RoadmapEventData();
}

bool RoadmapEventsSO::IsEventActive() const { return IsEventWindowOpen(_startDate, _endDate, TypeName()); }

bool RoadmapEventsSO::IsRoadmapUnlock() const {
    return DataManager::UserProgress()->TotalCompletedGames() > 3;
}

RoadmapEventData RoadmapEventsSO::EventData() {
    // Two weeks share a theme: weeks 7 and 8 give 3.5 and 4, both rounded up to event 4, and week
    // 52 gives event 26.
    const auto event =
        static_cast<E_RoadmapEvent>(std::ceil(static_cast<float>(_eventData.currentWeek) * 0.5f));
    RoadmapLevelsSO& levels = *DataManager::RoadmapLevels();
    if (event != _eventData.currentEvent) {
        levels.CreateEventLevels();
        _eventData.SetNewEventData();
    } else if (levels.RoadmapLevels().empty()) {
        // The path was lost (its file erased or unreadable): it is built again at the player's level.
        platform::Log::Warning("[RoadmapEvents] The event has no level path; it is built again");
        levels.CreateEventLevels();
        if (_eventData.currentLevel > 1) levels.FixLevelsTill(_eventData.currentLevel);
    }
    // Stored only after the comparison above, which needs the old theme to notice a change.
    _eventData.currentEvent = event;
    _eventData.secondsToStart = SecondsUntil(_startDate, "RoadmapEventsSO start");
    _eventData.secondsToEnd = SecondsUntil(_endDate, "RoadmapEventsSO end");
    return _eventData;
}

// Moves only the event's level number; the row on the path is completed by
// RoadmapLevelsSO::CompleteLevel.
void RoadmapEventsSO::CompleteLevel() {
    ++_eventData.currentLevel;
    SaveData();
}

void RoadmapEventsSO::UpdateUserReloadData(const platform::Json& p_data) {
    if (std::optional<std::string> text = PresentTextOf(p_data, "event_week")) {
        if (std::optional<EventWeek> week = WeekOf(*text)) {
            _eventData.serverEventWeek = *text;
            _eventData.currentYear = week->year;
            _eventData.currentWeek = week->week;
        } else {
            platform::Log::Warningf("[RoadmapEvents] The event week \"{}\" is no year.week; the week is kept",
                                    *text);
        }
    }
    if (std::optional<EventWindowTexts> window = ServerEventWindow(p_data, "RoadmapEvents")) {
        _startDate = window->start;
        _endDate = window->end;
    }
    // Needs the new week and dates in place. The save below then also covers a theme change made
    // here.
    const RoadmapEventData current = EventData();
    DataManager::RoadmapDatabase()->HaveLoadedEventImages(current.currentEvent);
    SaveData();
}

void RoadmapEventsSO::UpdateLevelCompleteServerData(const platform::Json& p_data) { ReadProgress(p_data); }

void RoadmapEventsSO::ReadProgress(const platform::Json& p_data) {
    // Progress 4 makes level 5 the next one, and a negative progress counts as 0. The largest
    // value is kept as it is, since adding 1 would overflow.
    if (std::optional<int32_t> progress = PresentIntegerOf(p_data, "progress"))
        _eventData.currentLevel = *progress == INT32_MAX ? INT32_MAX : std::max(0, *progress) + 1;
    if (std::optional<int32_t> position = PresentIntegerOf(p_data, "position"))
        _eventData.rankPosition = *position;
}

void RoadmapEventsSO::UpdateServerData(const platform::Json& p_data) {
    ReadProgress(p_data);
    if (std::optional<int32_t> players = PresentIntegerOf(p_data, "players"))
        _eventData.playersAmount = std::max(1, *players);
    UpdateUserReloadData(p_data);
    OnRoadmapScreenUpdate.Raise(EventData());
    RoadmapLevelsSO& levels = *DataManager::RoadmapLevels();
    const int32_t serverCompleted = _eventData.currentLevel - 1;
    // LastCompleteIndex counts path rows from 0. With 5 levels completed on the server, index 4
    // gives 5 > 5 and nothing happens, while index 3 gives 5 > 4 and the path is repaired.
    if (serverCompleted > levels.LastCompleteIndex() + 1) {
        levels.FixLevelsTill(serverCompleted);
        OnRoadmapLevelsFix.Raise();
    }
}

}  // namespace gridlark
