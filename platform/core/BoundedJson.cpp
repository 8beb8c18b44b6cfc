/*
 * Guards JSON parsing with a single pass over the text that counts open brackets and needs no
 * recursion. ParseJson runs that check first and hands the text to the parser only when it passes.
 */
#include "platform/core/BoundedJson.h"

#include "platform/core/Log.h"

namespace gridlark::platform {

bool JsonNestsWithin(std::string_view p_text, int p_limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < p_text.size(); ++i) {
        const char c = p_text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote among them
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 2, "[[1]]" passes and "[[[" fails at its third bracket. Bracket
            // kinds are not matched here; that is left to the parser.
            if (++depth > p_limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;  // a stray closer buys no room for openers after it
        }
    }
    return true;
}

bool JsonDepthAllowed(std::string_view p_text) {
    if (JsonNestsWithin(p_text)) return true;
    Log::Warningf("[Json] A text of {} bytes nests deeper than {} levels; it is not read", p_text.size(),
                  kDeepestJson);
    return false;
}

std::optional<nlohmann::ordered_json> ParseJson(std::string_view p_text) {
    if (!JsonDepthAllowed(p_text)) return std::nullopt;
    nlohmann::ordered_json parsed =
        nlohmann::ordered_json::parse(p_text.begin(), p_text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

}  // namespace gridlark::platform
