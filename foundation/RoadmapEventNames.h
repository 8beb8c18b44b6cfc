/*
 * Ties each roadmap theme to a fixed text name through a compile-time table, which
 * RoadmapEventName reaches by way of the general enum description lookup.
 */
#pragma once
// The roadmap themes' value names, used in text keys ("event_spring") and art file names ("08_spring").
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"
#include "foundation/RoadmapEventsYearData.h"

namespace gridlark {

template <>
struct EnumDescriptions<E_RoadmapEvent> {
    using E = E_RoadmapEvent;
    // Each enumerator has a row, none included, in the order of the enum. A new theme needs a row
    // here too, and changing a string changes the text keys and art file names made from it.
    static constexpr std::pair<E, std::string_view> table[] = {
        {E::none, "none"},
        {E::new_year, "new_year"},
        {E::winter, "winter"},
        {E::snowflake, "snowflake"},
        {E::valentine, "valentine"},
        {E::ramadan, "ramadan"},
        {E::st_patricks, "st_patricks"},
        {E::easter, "easter"},
        {E::spring, "spring"},
        {E::earth_day, "earth_day"},
        {E::mothers_day, "mothers_day"},
        {E::flowers, "flowers"},
        {E::summer, "summer"},
        {E::fathers_day, "fathers_day"},
        {E::blossom, "blossom"},
        {E::summer_vibes, "summer_vibes"},
        {E::wanderlust, "wanderlust"},
        {E::sunset, "sunset"},
        {E::beach_party, "beach_party"},
        {E::autumn, "autumn"},
        {E::oktoberfest, "oktoberfest"},
        {E::harvest, "harvest"},
        {E::halloween, "halloween"},
        {E::pumpkin, "pumpkin"},
        {E::thanksgiving, "thanksgiving"},
        {E::hanukkah, "hanukkah"},
        {E::christmas, "christmas"},
    };
};

// Spring, with the value 8, gives just "spring"; the caller adds a prefix such as "event_" or
// "08_".
inline std::string_view RoadmapEventName(E_RoadmapEvent p_event) {
    return EnumExtensionMethods::GetDescription(p_event);
}

}  // namespace gridlark
