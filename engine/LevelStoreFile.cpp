/*
 * Converts between the store's lists and their text form. Read loads the file and leaves the work
 * to Parse, which takes the lines one by one and lets AddLine check the fields and append the
 * level; Write saves what Format builds. Reading only appends, so a caller that wants to replace
 * the lists has to clear them first. Comments and skipped lines do not enter the store, so a file
 * read and written again loses them.
 */
#include "engine/LevelStoreFile.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/LevelValidator.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuBoardShape.h"
#include "platform/core/Log.h"

namespace gridlark {
namespace {

using platform::Log;

// Each space ends a field, so a doubled or trailing space gives an empty field, and a level line
// with one fails AddLine's count of 4.
std::vector<std::string_view> SplitSpaces(std::string_view p_line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= p_line.size()) {
        const size_t end = std::min(p_line.find(' ', start), p_line.size());
        fields.push_back(p_line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// A known name without a list is refused too: AddLevel would ignore such a level while Parse
// counted it as added.
std::optional<E_SudokuDifficulty> ListDifficulty(std::string_view p_name) {
    const auto difficulty = DifficultyFromName(p_name);
    if (!difficulty) return std::nullopt;
    for (E_SudokuDifficulty listed : LevelsDatabaseSO::ListDifficulties())
        if (listed == *difficulty) return difficulty;
    return std::nullopt;
}

std::optional<int32_t> ParseId(std::string_view p_text) {
    int32_t id = 0;
    const auto [end, error] = std::from_chars(p_text.data(), p_text.data() + p_text.size(), id);
    // The error check refuses a number beyond int32_t, the end check 17x, and the last test -3; 0
    // is a valid id.
    if (error != std::errc{} || end != p_text.data() + p_text.size() || id < 0) return std::nullopt;
    return id;
}

// The reason a level line is unusable, or nothing when it was added to the store.
std::optional<std::string> AddLine(std::string_view p_line, LevelsDatabaseSO& o_store) {
    const auto fields = SplitSpaces(p_line);
    if (fields.size() != 4) return fmt::format("{} fields instead of 4", fields.size());
    const auto difficulty = ListDifficulty(fields[0]);
    if (!difficulty) return fmt::format("unknown difficulty '{}'", fields[0]);
    const auto id = ParseId(fields[1]);
    if (!id) return fmt::format("bad id '{}'", fields[1]);
    if (auto fault =
            LevelValidator::FormatFault(fields[2], fields[3], SudokuBoardShape::ForDifficulty(*difficulty)))
        return fault;
    o_store.AddLevel(*difficulty, *id, std::string(fields[2]), std::string(fields[3]));
    return std::nullopt;
}

}  // namespace

bool LevelStoreFile::Read(const std::string& p_path, LevelsDatabaseSO& o_store, size_t* o_skipped) {
    std::ifstream in(p_path, std::ios::binary);
    if (!in) {
        Log::Errorf("[LevelsDatabase] Cannot open {}", p_path);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), p_path, o_store, o_skipped);
}

bool LevelStoreFile::Parse(const std::string& p_text, const std::string& p_origin, LevelsDatabaseSO& o_store,
                           size_t* o_skipped) {
    std::string_view rest = p_text;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);  // a byte-order mark an editor may add
    int lineNumber = 0;
    size_t added = 0, skipped = 0;
    while (!rest.empty()) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, end);
        // The min covers a last line without a line break, where end + 1 would pass the end.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Without this, a file with Windows line ends would fail the header comparison, and each
        // solution would be one character too long.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank and comment lines count too, so the logged number is the line's place in the file.
        // The header has to come before even a comment.
        if (++lineNumber == 1) {
            if (line == kHeader) continue;
            Log::Errorf("[LevelsDatabase] {} is not a level store", p_origin);
            return false;
        }
        if (line.empty() || line.front() == '#') continue;
        if (auto fault = AddLine(line, o_store)) {
            Log::Warningf("[LevelsDatabase] Skipped line {} of {}: {}", lineNumber, p_origin, *fault);
            ++skipped;
        } else {
            ++added;
        }
    }
    if (lineNumber == 0) {
        Log::Errorf("[LevelsDatabase] {} is not a level store", p_origin);
        return false;
    }
    // The count is written only on success; after a false result the caller's variable is
    // unchanged.
    if (o_skipped) *o_skipped = skipped;
    Log::Infof("[LevelsDatabase] Loaded {} levels from {} ({} skipped)", added, p_origin, skipped);
    return true;
}

std::string LevelStoreFile::Format(const LevelsDatabaseSO& p_store) {
    std::string text = fmt::format("{}\n", kHeader);
    for (E_SudokuDifficulty difficulty : LevelsDatabaseSO::ListDifficulties()) {
        for (const auto& level : *p_store.LevelsList(difficulty))
            text += fmt::format("{} {} {} {}\n", DifficultyName(difficulty), level->id, level->unsolved,
                                level->solved);
    }
    return text;
}

bool LevelStoreFile::Write(const std::string& p_path, const LevelsDatabaseSO& p_store) {
    const std::string temporary = p_path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Format(p_store);
        // Flushing first lets the check below see a write error that would otherwise surface only
        // when the stream closes.
        out.flush();
        if (!out) {
            Log::Errorf("[LevelsDatabase] Cannot write {}", temporary);
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The block above has closed the stream, so the whole text has been written to the temporary
    // file before it takes the old one's place.
    if (std::rename(temporary.c_str(), p_path.c_str()) != 0) {
        Log::Errorf("[LevelsDatabase] Cannot replace {}", p_path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace gridlark
