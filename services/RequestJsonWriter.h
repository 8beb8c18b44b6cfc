#pragma once
// The compact JSON writer of request texts. The signature is computed over exactly these bytes, so the
// text is written here and never by a general JSON library: keys in insertion order, no white space,
// texts with the protocol's escapes, 32-bit integers in decimal, an absent text as null.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace gridlark {

// A value of a request key: an absent text (null), a text, or a 32-bit integer.
using WssValue = std::variant<std::monostate, std::string, int32_t>;
// The keys of a request in the order they go on the wire.
using WssContent = std::vector<std::pair<std::string, WssValue>>;

class RequestJsonWriter {
  public:
    static std::string Write(const WssContent& p_content);
    // Appends the text as a JSON string. Bytes that are not UTF8 become U+FFFD, so the text on the wire
    // is always valid.
    static void AppendString(std::string& o_out, std::string_view p_text);
};

}  // namespace gridlark
