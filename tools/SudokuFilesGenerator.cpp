/*
 * Builds one level file from many puzzle sources. GenerateSudokuFile opens the target and asks
 * LevelFileText for the text, which calls ReadSource for each source and appends the two digit
 * strings it leaves in the scratch fields. Those fields are shared between calls and are valid
 * only right after ReadSource has returned true.
 */
#include "tools/SudokuFilesGenerator.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

std::string SudokuFilesGenerator::LevelFileText() {
    // Starts afresh on each call, so calling it twice does not double the levels. With no usable
    // source the text is {sudokus:[]}.
    _jsonText = "{sudokus:[";
    for (size_t k = 0; k < levelsList.size(); ++k) {
        if (!ReadSource(levelsList[k], k)) continue;
        // The strings hold only the characters 0 to 9, so they need no JSON escaping.
        _jsonText += "{\"unsolved\":\"" + _sudokuUnsolved + "\",\"solved\":\"" + _sudokuSolved + "\"},";
    }
    _jsonText += "]}";
    return _jsonText;
}

bool SudokuFilesGenerator::GenerateSudokuFile(const std::string& p_levelsFolder) {
    const std::string path = p_levelsFolder + "/" + fileName + ".json";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The three bytes are the UTF-8 byte-order mark. They are written here and are not part of
    // what LevelFileText returns.
    out << "\xEF\xBB\xBF" << LevelFileText();
    out.flush();
    if (!out) {
        Log::Errorf("[SudokuFilesGenerator] Cannot write {}", path);
        return false;
    }
    return true;
}

bool SudokuFilesGenerator::ReadSource(const std::string& p_source, size_t p_position) {
    const auto source = nlohmann::json::parse(p_source, nullptr, false);
    if (source.is_discarded() || !source.is_object() || !source.contains("blocks") ||
        !source["blocks"].is_array()) {
        Log::Warningf("[SudokuFilesGenerator] Skipped source {}: no \"blocks\" array", p_position);
        return false;
    }
    // Cleared for each source, since the loop below appends one character per block.
    _sudokuUnsolved.clear();
    _sudokuSolved.clear();
    for (const auto& block : source["blocks"]) {
        // Gives the digit under the key, or -1 when the block is no object, the key is absent, or
        // the value is not an integer from 0 to 9. As 0 is a valid digit, failure needs a negative
        // value.
        const auto digit = [&](const char* p_key) -> int {
            if (!block.is_object() || !block.contains(p_key) || !block[p_key].is_number_integer()) return -1;
            const auto value = block[p_key].get<int64_t>();
            return value >= 0 && value <= 9 ? static_cast<int>(value) : -1;
        };
        const int given = digit("num"), answer = digit("andNum");
        if (given < 0 || answer < 0) {
            Log::Warningf(
                "[SudokuFilesGenerator] Skipped source {}: a block without digits \"num\" and \"andNum\"",
                p_position);
            // The scratch strings may be half filled at this point, so the caller must not use
            // them after false.
            return false;
        }
        _sudokuUnsolved += static_cast<char>('0' + given);
        _sudokuSolved += static_cast<char>('0' + answer);
    }
    return true;
}

}  // namespace gridlark
