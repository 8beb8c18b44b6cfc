/*
 * Parses hex colour text two digits at a time into bytes, which Rgba8 scales to floats.
 */
#include "platform/geometry/Color.h"

namespace gridlark::platform {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Six digits leave the last byte at 255, an opaque colour.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "80" gives 8 * 16 + 0 = 128, about 0.502 as a channel.
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Rgba8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace gridlark::platform
