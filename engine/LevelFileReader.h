#pragma once
// Reads level files: UTF8 JSON with an array "sudokus" of {"unsolved": ..., "solved": ...} objects, one
// difficulty per file, array order being level order. Accepts the form the level-file generator writes
// (a leading byte-order mark, the key sudokus without quotation marks, a comma after the last object) as
// well as strict JSON. Never throws: a text that is no level file gives nothing, and an element that is
// not an object with two text members is skipped; both with a log line.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gridlark {

struct LevelFileEntry {
    std::string unsolved;
    std::string solved;
    bool operator==(const LevelFileEntry&) const = default;
};

class LevelFileReader {
  public:
    // The parsed file, its "sudokus" member checked to be an array.
    static std::optional<nlohmann::ordered_json> ParseJson(std::string_view p_text,
                                                           std::string_view p_origin);
    // The usable entries of a parsed file, in array order.
    static std::vector<LevelFileEntry> Entries(const nlohmann::ordered_json& p_file,
                                               std::string_view p_origin);
    // Both steps on the text of a file.
    static std::optional<std::vector<LevelFileEntry>> Parse(std::string_view p_text,
                                                            std::string_view p_origin);
    // The text of a file; nothing, logged, when it cannot be opened.
    static std::optional<std::string> ReadText(const std::string& p_path);

    // The text as strict JSON: byte-order mark removed, bare keys quoted, commas before a closing bracket
    // or brace dropped. Text inside strings is left alone.
    static std::string ToStrictJson(std::string_view p_text);
};

}  // namespace gridlark
