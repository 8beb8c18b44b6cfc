#pragma once
// The packaged level store: one UTF8 text file the game reads once at start. The first line is
// "gridlark-levels 1"; every other line is one level, four fields split by single spaces:
//     <difficulty name> <id> <puzzle string> <solution string>
// e.g. "easy 17 0030... 4839...". Lines keep list order; a leading byte-order mark, blank lines and
// lines starting with '#' are ignored. A line that is malformed (unknown difficulty, bad id, strings that
// fail the level checks) is skipped with a log line and the rest still load.
#include <string>

namespace gridlark {

class LevelsDatabaseSO;

class LevelStoreFile {
  public:
    static constexpr const char* kHeader = "gridlark-levels 1";

    // Appends the levels of the file to the store's lists. False when the file cannot be opened or is
    // not a level store. The number of skipped lines goes to o_skipped when it is given.
    static bool Read(const std::string& p_path, LevelsDatabaseSO& o_store, size_t* o_skipped = nullptr);
    // The same, from the file's text; p_origin names it in log lines.
    static bool Parse(const std::string& p_text, const std::string& p_origin, LevelsDatabaseSO& o_store,
                      size_t* o_skipped = nullptr);

    // The store as file text, lists in order easy, medium, hard, expert, simple.
    static std::string Format(const LevelsDatabaseSO& p_store);
    // Writes the text beside the file and renames it over the old one, so a failed write leaves the old
    // file whole. False, with a log line, when it cannot.
    static bool Write(const std::string& p_path, const LevelsDatabaseSO& p_store);
};

}  // namespace gridlark
