/*
 * Imports the level file of the selected difficulty by reading the text, parsing it, keeping the
 * parsed JSON and passing each entry to the level creator. Each difficulty except Simple has two
 * slots, a path and the last parsed file, which FileOf and ParsedOf pick by the same type. The
 * path and levelCreator must be set before an import. The kept JSON is what the amount getters
 * count later.
 */
#include "tools/LevelsJsonConverterSO.h"

#include "engine/LevelFileReader.h"
#include "platform/core/Log.h"

namespace gridlark {

using platform::Log;

void LevelsJsonConverterSO::SetLevelsFile(E_NewSudokuType p_type, std::string p_path) {
    if (std::string* file = FileOf(p_type)) *file = std::move(p_path);
}

std::optional<int32_t> LevelsJsonConverterSO::ExtractLevelsFromJson() {
    std::string* path = FileOf(extractSudokuType);
    nlohmann::ordered_json* parsed = ParsedOf(extractSudokuType);
    // Zero here means there is nothing to import for this type, while nullopt below means that the
    // import could not run.
    if (!path || !parsed) return 0;
    if (!levelCreator) {
        Log::Error("[LevelsJsonConverter] No level creator");
        return std::nullopt;
    }
    const auto text = LevelFileReader::ReadText(*path);
    if (!text) return std::nullopt;
    // Parsed into a local first, so a failed read or parse leaves the previously kept file and its
    // amount unchanged.
    auto file = LevelFileReader::ParseJson(*text, *path);
    if (!file) return std::nullopt;
    *parsed = std::move(*file);
    int32_t made = 0;
    for (const LevelFileEntry& entry : LevelFileReader::Entries(*parsed, *path)) {
        // A refused level returns null and is not counted, and the loop goes on with the next
        // entry.
        if (levelCreator->CreateNewLevelData(extractSudokuType, entry.solved, entry.unsolved)) ++made;
    }
    // The total is the raw array length, so it also counts elements that were skipped or refused.
    Log::Infof("[LevelsJsonConverter] Made {} of {} levels from {}", made, Amount(*parsed), *path);
    return made;
}

int32_t LevelsJsonConverterSO::Amount(const nlohmann::ordered_json& p_file) {
    // A slot that has not been filled holds JSON null, which is not an object and so counts as 0.
    return p_file.is_object() && p_file.contains("sudokus") ? static_cast<int32_t>(p_file["sudokus"].size())
                                                            : 0;
}

std::string* LevelsJsonConverterSO::FileOf(E_NewSudokuType p_type) {
    switch (p_type) {
        case E_NewSudokuType::Easy:
            return &_easyLevelsFile;
        case E_NewSudokuType::Medium:
            return &_mediumLevelsFile;
        case E_NewSudokuType::Hard:
            return &_hardLevelsFile;
        case E_NewSudokuType::Expert:
            return &_expertLevelsFile;
        case E_NewSudokuType::Simple:
            return nullptr;
    }
    return nullptr;
}

// Must cover the same types as FileOf, because an import needs both pointers.
nlohmann::ordered_json* LevelsJsonConverterSO::ParsedOf(E_NewSudokuType p_type) {
    switch (p_type) {
        case E_NewSudokuType::Easy:
            return &_easyLevels;
        case E_NewSudokuType::Medium:
            return &_mediumLevels;
        case E_NewSudokuType::Hard:
            return &_hardLevels;
        case E_NewSudokuType::Expert:
            return &_expertLevels;
        case E_NewSudokuType::Simple:
            return nullptr;
    }
    return nullptr;
}

}  // namespace gridlark
