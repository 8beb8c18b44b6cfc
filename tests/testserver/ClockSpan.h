#pragma once
// A span of time as a tester writes it: an optional sign, then one or more whole numbers each followed
// by its unit, d (days), h (hours), m (minutes) or s (seconds): "12h", "3d", "-90m", "1d12h".
#include <chrono>
#include <optional>
#include <string_view>

namespace gridlark::testserver {

// Nothing for a text of another form or a span beyond a hundred years either way.
std::optional<std::chrono::seconds> ParseClockSpan(std::string_view p_text);

}  // namespace gridlark::testserver
