#pragma once
// Helpers every fuzzer uses: the bytes as text, and a quiet console (GRIDLARK_FUZZ_LOG=1 keeps the log
// lines, to see why an input was turned down).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace gridlark::fuzz {

inline std::string_view TextOf(const uint8_t* p_data, size_t p_size) {
    return {reinterpret_cast<const char*>(p_data), p_size};
}

inline void QuietConsole() {
    const char* log = std::getenv("GRIDLARK_FUZZ_LOG");
    platform::Log::SetConsoleEnabled(log != nullptr && std::string_view(log) == "1");
}

}  // namespace gridlark::fuzz
