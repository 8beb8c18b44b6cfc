#pragma once
// Reading the values of a server reply, which may give a whole number as a number or as a text.
#include <cstdint>
#include <optional>

#include "platform/storage/JsonFields.h"

namespace gridlark {

// A whole number given as a number or as a text of digits (0 when the text is no number); nothing when
// the key is missing.
std::optional<int32_t> PresentIntegerOf(const platform::Json& p_reply, const char* p_key);

}  // namespace gridlark
