/*
 * Fills and orders a list of medal years that the caller owns. ApplyServerMedals parses each
 * server element and asks FindEventEntry for the matching entry, which checks year and week, adds
 * whatever records are missing and returns a pointer into the list. Adding an entry sorts that
 * year's events ascending again, so SortLatestFirst has to run after the last medals are applied.
 */
#include "services/RoadmapMedalYears.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gridlark {
namespace {

constexpr int32_t WEEKS_PER_YEAR = 52;

// A whole decimal number that is the whole text (no sign but a minus, no spaces, no overflow).
std::optional<int32_t> WholeNumber(std::string_view p_text) {
    int32_t value = 0;
    // An empty text is an error here, and "15x" stops before its end, so both are refused.
    const auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), value);
    if (error != std::errc() || end != p_text.data() + p_text.size()) return std::nullopt;
    return value;
}

// A text from outside, shortened and escaped for a log line.
std::string Shown(std::string_view p_text) { return fmt::format("{:?}", p_text.substr(0, 40)); }

// The year and the week of a "week" text such as "2024.15".
std::optional<std::pair<int32_t, int32_t>> YearAndWeek(std::string_view p_text) {
    // The first full stop divides the text: "2024.15" gives 2024 and 15, while "2024.15.1" leaves
    // "15.1" as the week, which is no whole number.
    const size_t stop = p_text.find('.');
    if (stop == std::string_view::npos) return std::nullopt;
    const auto year = WholeNumber(p_text.substr(0, stop));
    const auto week = WholeNumber(p_text.substr(stop + 1));
    if (!year || !week) return std::nullopt;
    return std::pair{*year, *week};
}

// The element's "medal": a value name or its number; anything else is none.
E_MedalType MedalOf(const platform::Json& p_element) {
    const auto it = p_element.find("medal");
    if (it == p_element.end()) return E_MedalType::none;
    // Kept at 64 bits until the range is checked; cut to 32 bits, 4294967297 would become 1.
    std::optional<int64_t> number;
    if (it->is_number_integer()) number = it->get<int64_t>();
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        for (const auto& [value, name] : EnumDescriptions<E_MedalType>::table) {
            if (name == text) return value;
        }
        number = WholeNumber(text);
    }
    // Gold is the upper bound, so a medal value added above it would read as none when sent as a
    // number, though its name would still match in the table.
    const bool known = number && *number >= 0 && *number <= static_cast<int64_t>(E_MedalType::gold);
    return known ? static_cast<E_MedalType>(*number) : E_MedalType::none;
}

}  // namespace

void RoadmapMedalYears::LogSkipped(std::string_view p_reason) const {
    platform::Log::Warningf("[{}] Roadmap medal skipped: {}", logTag, p_reason);
}

// The result points into a vector that a later call may enlarge or sort, so use it before calling
// again.
RoadmapEventMedalData* RoadmapMedalYears::FindEventEntry(int32_t p_year, int32_t p_week,
                                                         std::string_view p_source) {
    const int32_t currentYear = platform::Time::UtcNow().Year();
    if (p_year < startYear || p_year > currentYear) {
        LogSkipped(
            fmt::format("{}: year {} lies outside {} to {}", p_source, p_year, startYear, currentYear));
        return nullptr;
    }
    if (p_week < 1 || p_week > WEEKS_PER_YEAR) {
        LogSkipped(fmt::format("{}: week {} is no roadmap week", p_source, p_week));
        return nullptr;
    }
    // Gaps are filled for the whole span, not just the year asked for. New records go to the end:
    // with 2024 present and a span of 2023 to 2025, the list becomes 2024, 2023, 2025.
    for (int32_t year = startYear; year <= currentYear; ++year) {
        const bool known =
            std::any_of(years.begin(), years.end(),
                        [year](const RoadmapEventsYearData& p_entry) { return p_entry.year == year; });
        if (!known) years.emplace_back(year);
    }
    // This search cannot fail, because the year was checked against the span and the loop above
    // has just given each year of it a record.
    auto& events = std::find_if(years.begin(), years.end(), [p_year](const RoadmapEventsYearData& p_entry) {
                       return p_entry.year == p_year;
                   })->eventsList;
    // Two weeks share an event: weeks 15 and 16 both give 8, and week 52 gives 26.
    const auto event = static_cast<E_RoadmapEvent>((p_week + 1) / 2);
    auto isEvent = [event](const RoadmapEventMedalData& p_entry) { return p_entry.eventName == event; };
    if (std::none_of(events.begin(), events.end(), isEvent)) {
        events.emplace_back(event);
        std::stable_sort(events.begin(), events.end(),
                         [](const auto& p_a, const auto& p_b) { return p_a.eventName < p_b.eventName; });
    }
    // Searched again because the insertion and the sort may have moved the entries.
    RoadmapEventMedalData& entry = *std::find_if(events.begin(), events.end(), isEvent);
    entry.SetWeek(p_week);
    return &entry;
}

void RoadmapMedalYears::ApplyServerMedals(const platform::Json& p_medals) {
    if (!p_medals.is_array()) {
        LogSkipped("the server's medals are no list");
        return;
    }
    for (const platform::Json& element : p_medals) {
        // The order of the tests matters: the key may be looked up only in an object, and indexing
        // a constant object by a missing key is undefined. One bad element does not stop the rest.
        if (!element.is_object() || !element.contains("week") || !element["week"].is_string()) {
            LogSkipped("a server element without a \"week\" text");
            continue;
        }
        const std::string& text = element["week"].get_ref<const std::string&>();
        const auto yearAndWeek = YearAndWeek(text);
        if (!yearAndWeek) {
            LogSkipped(fmt::format("the server week {} is not a year, a full stop and a week", Shown(text)));
            continue;
        }
        const auto [year, week] = *yearAndWeek;
        if (RoadmapEventMedalData* entry =
                FindEventEntry(year, week, fmt::format("server week {}", Shown(text))))
            entry->medalType = std::max(entry->medalType, MedalOf(element));
    }
}

void RoadmapMedalYears::SortLatestFirst() {
    for (RoadmapEventsYearData& year : years) {
        // Only the events within a year are reordered; the years stay where they are.
        std::stable_sort(year.eventsList.begin(), year.eventsList.end(),
                         [](const auto& p_a, const auto& p_b) { return p_a.eventName > p_b.eventName; });
    }
}

}  // namespace gridlark
