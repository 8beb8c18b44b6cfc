/*
 * Turns the text of a level file into a list of puzzle and solution pairs. ReadText fetches the
 * bytes, ParseJson has ToStrictJson rewrite loose spellings before parsing and then checks the
 * top-level shape, and Entries collects the usable pairs. The class holds no state; the one rule
 * of order is that Entries gets a file ParseJson has accepted.
 */
#include "engine/LevelFileReader.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace gridlark {
namespace {

using platform::Log;

// The cast is needed because isalpha is undefined for negative values, which a plain char holding
// a UTF8 byte can have.
bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '$'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || std::isdigit(static_cast<unsigned char>(c)); }

// The first character at or after p_from that is not white space, or '\0'.
char NextSignificant(std::string_view p_text, size_t p_from) {
    for (size_t k = p_from; k < p_text.size(); ++k)
        if (!std::isspace(static_cast<unsigned char>(p_text[k]))) return p_text[k];
    return '\0';
}

// The length of the string literal that starts with the quote at p_from, quotes included.
size_t StringLength(std::string_view p_text, size_t p_from) {
    // A backslash skips the character after it, so an escaped quote does not end the literal. That
    // step, or a missing closing quote, can carry k to the end or past it; the min below cuts the
    // length to what the text holds.
    size_t k = p_from + 1;
    while (k < p_text.size() && p_text[k] != '"') k += p_text[k] == '\\' ? 2 : 1;
    return std::min(k + 1, p_text.size()) - p_from;
}

}  // namespace

std::string LevelFileReader::ToStrictJson(std::string_view p_text) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (p_text.starts_with(kByteOrderMark)) p_text.remove_prefix(kByteOrderMark.size());
    std::string out;
    out.reserve(p_text.size() + 16);
    size_t k = 0;
    while (k < p_text.size()) {
        const char c = p_text[k];
        if (c == '"') {
            const size_t length = StringLength(p_text, k);
            out.append(p_text.substr(k, length));
            k += length;
        } else if (IsIdentifierStart(c)) {
            size_t end = k;
            while (end < p_text.size() && IsIdentifierPart(p_text[end])) ++end;
            const std::string_view word = p_text.substr(k, end - k);
            // The colon tells a key from a value: sudokus before a colon gets quotes, true before
            // a comma does not.
            if (NextSignificant(p_text, end) == ':') {
                out.append("\"").append(word).append("\"");
            } else {
                out.append(word);  // true, false, null, or an error the parser reports
            }
            k = end;
        } else if (c == ',' &&
                   (NextSignificant(p_text, k + 1) == ']' || NextSignificant(p_text, k + 1) == '}')) {
            // Only the comma is dropped; the bracket is copied on a later turn. Of two commas
            // before a bracket the first stays, so that text remains invalid.
            ++k;
        } else {
            out.push_back(c);
            ++k;
        }
    }
    return out;
}

std::optional<nlohmann::ordered_json> LevelFileReader::ParseJson(std::string_view p_text,
                                                                 std::string_view p_origin) {
    std::optional<nlohmann::ordered_json> file = platform::ParseJson(ToStrictJson(p_text));
    if (!file) {
        Log::Errorf("[LevelFile] {} is not valid JSON", p_origin);
        return std::nullopt;
    }
    // The order matters: on a non-const JSON value the [] operator throws for a number or string
    // and would add a missing key.
    if (!file->is_object() || !file->contains("sudokus") || !(*file)["sudokus"].is_array()) {
        Log::Errorf("[LevelFile] {} has no \"sudokus\" array", p_origin);
        return std::nullopt;
    }
    return file;
}

std::vector<LevelFileEntry> LevelFileReader::Entries(const nlohmann::ordered_json& p_file,
                                                     std::string_view p_origin) {
    std::vector<LevelFileEntry> entries;
    // A missing key makes at throw, so p_file has to have passed ParseJson.
    const auto& sudokus = p_file.at("sudokus");
    for (size_t k = 0; k < sudokus.size(); ++k) {
        const auto& element = sudokus[k];
        const bool usable = element.is_object() && element.contains("unsolved") &&
                            element["unsolved"].is_string() && element.contains("solved") &&
                            element["solved"].is_string();
        if (!usable) {
            Log::Warningf(
                "[LevelFile] Skipped element {} of {}: not an object with text \"unsolved\" and \"solved\"",
                k, p_origin);
            // Later elements move up: if element 1 of 3 is skipped, element 2 becomes entry 1.
            continue;
        }
        entries.push_back({element["unsolved"].get<std::string>(), element["solved"].get<std::string>()});
    }
    return entries;
}

std::optional<std::vector<LevelFileEntry>> LevelFileReader::Parse(std::string_view p_text,
                                                                  std::string_view p_origin) {
    auto file = ParseJson(p_text, p_origin);
    if (!file) return std::nullopt;
    return Entries(*file, p_origin);
}

std::optional<std::string> LevelFileReader::ReadText(const std::string& p_path) {
    std::ifstream in(p_path, std::ios::binary);
    if (!in) {
        Log::Errorf("[LevelFile] Cannot open {}", p_path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace gridlark
