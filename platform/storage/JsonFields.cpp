#include "platform/storage/JsonFields.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace json_detail {

void LogWrongType(std::string_view p_path, std::string_view p_typeName) {
    Log::Warningf("[Json] {} has the wrong type ({}); keeping the current value", p_path, p_typeName);
}

void AppendString(std::string& o_text, std::string_view p_text) {
    // Printable ASCII other than '"' and '\\' stands as it is; any other text (escapes, UTF8, bytes that
    // are not UTF8) goes through the library's own writer, so that both writers give the same bytes.
    static constexpr std::array<bool, 256> kPlain = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
        return plain;
    }();
    const bool plain = std::all_of(p_text.begin(), p_text.end(),
                                   [](char p_char) { return kPlain[static_cast<unsigned char>(p_char)]; });
    if (!plain) {
        o_text += DumpJson(Json(p_text));
        return;
    }
    const size_t at = o_text.size();
    o_text.resize(at + p_text.size() + 2);
    char* out = o_text.data() + at;
    out[0] = '"';
    std::copy(p_text.begin(), p_text.end(), out + 1);
    out[p_text.size() + 1] = '"';
}

void AppendDouble(std::string& o_text, double p_value) {
    if (!std::isfinite(p_value)) {
        o_text += "null";
        return;
    }
    // The library's own shortest-digits routine, the one its dump uses.
    char digits[64];
    o_text.append(digits, nlohmann::detail::to_chars(digits, digits + sizeof(digits), p_value));
}

double ShortestFloat(float p_value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof(text), p_value);
    double out = p_value;
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

}  // namespace json_detail

std::string JsonPath::Text() const {
    if (_parent == nullptr) return std::string(_name);
    std::string text = _parent->Text();
    if (!text.empty()) text += '.';
    text += _name;
    return text;
}

std::string DumpJson(const Json& p_json) {
    return p_json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace gridlark::platform
