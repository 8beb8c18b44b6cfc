#pragma once
// JSON from outside the program (files, replies, downloads) is read with a bound on its nesting: the
// parsers and every walk of a parsed tree go one level deeper per array or object, so a text nested a
// million levels deep would exhaust the stack. No document of the game's comes near kDeepestJson, so a
// deeper text is refused by a cheap scan of its brackets before any parser sees it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace gridlark::platform {

inline constexpr int kDeepestJson = 128;

// Whether the arrays and objects of p_text nest at most p_limit levels deep (brackets inside strings
// do not count). The scan stops at the first level past the limit.
bool JsonNestsWithin(std::string_view p_text, int p_limit = kDeepestJson);

// JsonNestsWithin with the default limit, and a log line when the text nests deeper.
bool JsonDepthAllowed(std::string_view p_text);

// The JSON value of a text, or nothing when the text is not JSON or nests deeper than kDeepestJson
// (with a log line); never throws.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view p_text);

}  // namespace gridlark::platform
