#pragma once
// The board engine on a fresh data folder in the Production environment (every store encrypted), for
// the benchmarks of moves and of the saved game.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DataRegistry.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace gridlark::bench {

// A 9x9 puzzle and its solution.
inline const std::string kPuzzle =
    "003020600900305001001806400008102900700000008006708200002609500800203009005010300";
inline const std::string kSolution =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

struct ProductionBoard {
    std::filesystem::path folder;
    platform::Engine engine;
    SudokuGameSO* game = nullptr;

    explicit ProductionBoard(const std::string& p_folderName)
        : folder(std::filesystem::temp_directory_path() / p_folderName) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("GRIDLARK_DATA_DIR", folder.c_str(), 1);
        platform::Log::SetConsoleEnabled(false);
        BuildDataRegistry(E_GameEnvironment::Production);
        engine.Frame();  // the registry starts: encrypted files from here on
        game = DataManager::GameData();
    }
    ~ProductionBoard() { std::filesystem::remove_all(folder); }

    // A new easy game on the one level given.
    void UseLevel(const std::string& p_puzzle) {
        LevelsDatabaseSO* levels = DataManager::LevelsDatabase();
        levels->Clear();
        levels->AddLevel(E_SudokuDifficulty::easy, 1, p_puzzle, kSolution);
        game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
    }
};

}  // namespace gridlark::bench
