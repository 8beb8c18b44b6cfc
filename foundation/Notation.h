#pragma once
// Numbers and durations as the player reads them: spaced thousands, shortened amounts, durations in
// one or two units with localized unit words, a minutes-and-seconds clock, a label that counts from
// one amount to another, and the compass angle of a direction. Written the same whatever the locale.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/geometry/Vector2.h"

namespace gridlark::platform {
class Text;
}

namespace gridlark {

enum class E_ValueTrimType : int32_t { None = 0, Over1k = 1, Over10k = 2, Over100k = 3, Over1M = 4 };

class Notation {
  public:
    static std::string SpacedNumber(int p_value);
    static std::string SpacedNumberOverMillon(int p_value);
    static std::string TrimNumber(int p_value, E_ValueTrimType p_type);
    static std::string SingleShortDate(int p_seconds);
    static std::string ShortDate(int p_seconds);
    static std::string DigitalClock(int p_seconds);
    static std::string SingleLongDate(int p_seconds);
    static std::string LongDate(int p_seconds);
    static std::string MinutesLongDate(int p_minutes);
    static std::string HoursShortDate(int p_hours);
    static std::string HoursLongDate(int p_hours);

    // Counts the label from the cached amount to the new one in at most 36 steps, one every 0.03 s;
    // the cached amount becomes the new one at once. A label rolls one count at a time: a new roll
    // stops the one running on it. p_refit runs after each shown step (a container that fits the text).
    static void RollNumbers(int p_NewValue, int& p_CachedValue, platform::Text* p_label,
                            std::function<void()> p_refit = {});
    // Degrees counter-clockwise from the positive x axis, 0 up to under 360.
    static float DirectionAngle(platform::Vector2 p_direction);
};

}  // namespace gridlark
