#pragma once
// A start of the game on a temporary data folder: the registry with every store, loaded from the
// folder's files; a later Start() on the same folder is the next app start.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/SudokuSquareData.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "platform/storage/JsonFields.h"
#include "support/TempDataDir.h"

namespace gridlark::testing {

class StoresFixture : public TempDataDir {
  protected:
    DataManager* Start() {
        DataManager* registry = BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
        return registry;
    }
    std::filesystem::path StoreFile(const std::string& p_type) const {
        return StoreFolder() / (p_type + ".zqgl.dev");
    }
    bool HasStoreFile(const std::string& p_type) const { return std::filesystem::exists(StoreFile(p_type)); }
    void WriteStoreFile(const std::string& p_type, std::string_view p_json) const {
        WriteText(StoreFile(p_type), p_json);
    }
    platform::Json StoreJson(const std::string& p_type) const {
        return platform::ParseJson(ReadText(StoreFile(p_type))).value_or(platform::Json());
    }
    // The experiment variants (puzzle streak, score, combo) as the player's file holds them; read at once
    // when the registry runs, else at the next start.
    void SetExperiments(int32_t p_streak, int32_t p_score, int32_t p_combo) const {
        WriteStoreFile("ABTestSO",
                       fmt::format(R"({{"_sudokuStreakCounter":{},"_scoreSystem":{},"_comboCounter":{}}})",
                                   p_streak, p_score, p_combo));
        if (DataManager::Instance) DataManager::ABTest()->LoadData();
    }
};

// The squares of a level as a fresh board holds them, row by row.
inline std::vector<std::shared_ptr<SudokuSquareData>> SquaresOf(const std::string& p_unsolved,
                                                                const std::string& p_solved) {
    std::vector<std::shared_ptr<SudokuSquareData>> squares;
    for (size_t k = 0; k < p_unsolved.size(); ++k) {
        auto square = std::make_shared<SudokuSquareData>();
        square->inputNumber = p_unsolved[k] - '0';
        square->correctNumber = p_solved[k] - '0';
        square->numberType =
            square->inputNumber != 0 ? E_SquareNumberType::Prefilled : E_SquareNumberType::UserFill;
        squares.push_back(std::move(square));
    }
    return squares;
}

}  // namespace gridlark::testing
