#include "platform/storage/JsonFields.h"

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace json_detail {

void LogWrongType(std::string_view p_path, const Json& p_value) {
    Log::Warningf("[Json] {} has the wrong type ({}); keeping the current value", p_path,
                  p_value.type_name());
}

double ShortestFloat(float p_value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof(text), p_value);
    double out = p_value;
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

}  // namespace json_detail

std::string DumpJson(const Json& p_json) {
    return p_json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> ParseJson(std::string_view p_text) {
    Json parsed = Json::parse(p_text.begin(), p_text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace gridlark::platform
