#pragma once
// Reading the values of a server reply, which may give a whole number as a number or as a text. A value
// of the wrong kind is never taken: it is logged and reads as missing, so the local value is kept.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/storage/JsonFields.h"

namespace gridlark {

// A whole number given as a number or as a text of digits; nothing when the key is missing, and nothing
// (with a log line) when the value is no whole number of 32 bits.
std::optional<int32_t> PresentIntegerOf(const platform::Json& p_reply, const char* p_key);
// The same for a number of 64 bits (a count of seconds).
std::optional<int64_t> PresentLongOf(const platform::Json& p_reply, const char* p_key);
// The key's text; nothing when the key is missing, and nothing (with a log line) when it is no text.
std::optional<std::string> PresentTextOf(const platform::Json& p_reply, const char* p_key);
// The key's object or array; null when the key is missing, and null (with a log line) for another kind.
const platform::Json* PresentNodeOf(const platform::Json& p_reply, const char* p_key, bool p_array = false);

// The reply's "request_id" (a text of digits or a number); 0 when it has none.
int32_t RequestIdOf(const platform::Json& p_reply);

}  // namespace gridlark
