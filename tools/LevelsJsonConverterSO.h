#pragma once
// Imports the level file of one 9x9 difficulty: every element of its "sudokus" array, in order, becomes a
// level through the level creator. Malformed elements are skipped by the reader and refused by the
// creator, each with a log line; the rest still import.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "tools/E_NewSudokuType.h"
#include "tools/LevelCreatorSO.h"

namespace gridlark {

class LevelsJsonConverterSO {
  public:
    E_NewSudokuType extractSudokuType = E_NewSudokuType::Easy;
    LevelCreatorSO* levelCreator = nullptr;

    // The level file of a 9x9 difficulty (Simple has none).
    void SetLevelsFile(E_NewSudokuType p_type, std::string p_path);

    // Reads the file of extractSudokuType and imports it. The number of levels made; nothing when the
    // file could not be read. Simple reads nothing and makes none.
    std::optional<int32_t> ExtractLevelsFromJson();

    // The length of the "sudokus" array of a file read before (0 until then).
    int32_t EasyLevelsAmount() const { return Amount(_easyLevels); }
    int32_t MediumLevelsAmount() const { return Amount(_mediumLevels); }
    int32_t HardLevelsAmount() const { return Amount(_hardLevels); }
    int32_t ExpertLevelsAmount() const { return Amount(_expertLevels); }

  private:
    static int32_t Amount(const nlohmann::ordered_json& p_file);
    std::string* FileOf(E_NewSudokuType p_type);
    nlohmann::ordered_json* ParsedOf(E_NewSudokuType p_type);

    std::string _easyLevelsFile, _mediumLevelsFile, _hardLevelsFile, _expertLevelsFile;
    nlohmann::ordered_json _easyLevels, _mediumLevels, _hardLevels, _expertLevels;
};

}  // namespace gridlark
