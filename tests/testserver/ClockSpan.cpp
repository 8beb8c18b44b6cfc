/*
 * Reads number and unit pairs from the front of the text, adds up their seconds and applies the
 * sign at the end, giving nothing as soon as a part does not fit.
 */
#include "ClockSpan.h"

#include <charconv>
#include <cstdint>

namespace gridlark::testserver {

namespace {

constexpr int64_t kLongest = int64_t{100} * 366 * 24 * 3600;

std::optional<int64_t> UnitSeconds(char p_unit) {
    switch (p_unit) {
        case 'd':
            return 24 * 3600;
        case 'h':
            return 3600;
        case 'm':
            return 60;
        case 's':
            return 1;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::chrono::seconds> ParseClockSpan(std::string_view p_text) {
    int64_t sign = 1;
    if (!p_text.empty() && (p_text.front() == '-' || p_text.front() == '+')) {
        sign = p_text.front() == '-' ? -1 : 1;
        p_text.remove_prefix(1);
    }
    if (p_text.empty()) return std::nullopt;
    int64_t total = 0;
    while (!p_text.empty()) {
        int64_t count = 0;
        auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), count);
        // A number that ends the text has no unit, so "90" is refused.
        if (error != std::errc() || end == p_text.data() || end == p_text.data() + p_text.size())
            return std::nullopt;
        const std::optional<int64_t> unit = UnitSeconds(*end);
        // Comparing with the limit divided by the unit avoids overflow in the product: at most
        // 36600 days pass. from_chars accepts a minus sign, so "1d-2h" is stopped by the test for
        // a negative count.
        if (!unit || count < 0 || count > kLongest / *unit) return std::nullopt;
        total += count * *unit;
        if (total > kLongest) return std::nullopt;
        p_text.remove_prefix(static_cast<size_t>(end - p_text.data()) + 1);
    }
    return std::chrono::seconds(sign * total);
}

}  // namespace gridlark::testserver
