/*
 * Each reader looks its key up first: a missing key gives nothing silently, a value of the wrong
 * kind gives nothing after a line from LogIgnored. Both whole-number readers go through one
 * template, so a number and a text of digits obey the same range rule at either width. No state is
 * kept between calls.
 */
#include "services/ReplyFields.h"

#include <charconv>
#include <limits>
#include <string>

#include "platform/core/Log.h"

namespace gridlark {
namespace {

void LogIgnored(const char* p_key, const platform::Json& p_value, const char* p_expected) {
    platform::Log::Warningf("[API Manager] The reply's \"{}\" is {} instead of {}; the local value is kept",
                            p_key, p_value.type_name(), p_expected);
}

template <class T>
std::optional<T> PresentWholeOf(const platform::Json& p_reply, const char* p_key) {
    auto it = p_reply.find(p_key);
    if (it == p_reply.end()) return std::nullopt;
    if (it->is_number_integer()) {
        // An unsigned value past the signed 64-bit range fits no store either.
        const bool fits = !it->is_number_unsigned() ||
                          it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        // The conversion waits for the check above, because 9223372036854775808 would turn
        // negative as a signed value. The 0 is a filler that the next test refuses.
        const int64_t value = fits ? it->get<int64_t>() : 0;
        // 3000000000 passes here for 64 bits, but for 32 bits it drops through to the log line.
        if (fits && value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max())
            return static_cast<T>(value);
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        T value = 0;
        // Parsing stops at the first character that is no digit, so "12a" ends early and is
        // refused, as are a leading space, a plus sign and a number too large for T.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    LogIgnored(p_key, *it, "a whole number in range");
    return std::nullopt;
}

}  // namespace

std::optional<int32_t> PresentIntegerOf(const platform::Json& p_reply, const char* p_key) {
    return PresentWholeOf<int32_t>(p_reply, p_key);
}

std::optional<int64_t> PresentLongOf(const platform::Json& p_reply, const char* p_key) {
    return PresentWholeOf<int64_t>(p_reply, p_key);
}

std::optional<std::string> PresentTextOf(const platform::Json& p_reply, const char* p_key) {
    auto it = p_reply.find(p_key);
    if (it == p_reply.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    LogIgnored(p_key, *it, "a text");
    return std::nullopt;
}

const platform::Json* PresentNodeOf(const platform::Json& p_reply, const char* p_key, bool p_array) {
    auto it = p_reply.find(p_key);
    if (it == p_reply.end()) return nullptr;
    // The pointer leads into p_reply itself and is valid only as long as that reply lives
    // unchanged.
    if (p_array ? it->is_array() : it->is_object()) return &*it;
    LogIgnored(p_key, *it, p_array ? "an array" : "an object");
    return nullptr;
}

int32_t RequestIdOf(const platform::Json& p_reply) {
    return PresentIntegerOf(p_reply, "request_id").value_or(0);
}

}  // namespace gridlark
