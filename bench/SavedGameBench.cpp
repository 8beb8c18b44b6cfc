// The saved game in the production environment (encrypted): a 9x9 board in progress with notes in
// every empty square and a long undo queue, saved and read back.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/DataManager.h"
#include "foundation/DataRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

using namespace gridlark;

const std::string kPuzzle =
    "003020600900305001001806400008102900700000008006708200002609500800203009005010300";
const std::string kSolution =
    "483921657967345821251876493548132976729564138136798245372689514814253769695417382";

struct Fixture {
    std::filesystem::path folder;
    platform::Engine engine;

    Fixture() : folder(std::filesystem::temp_directory_path() / "gridlark-bench-saved-game") {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("GRIDLARK_DATA_DIR", folder.c_str(), 1);
        platform::Log::SetConsoleEnabled(false);
        BuildDataRegistry(E_GameEnvironment::Production);
        engine.Frame();
        LevelsDatabaseSO* levels = DataManager::LevelsDatabase();
        levels->Clear();
        levels->AddLevel(E_SudokuDifficulty::easy, 1, kPuzzle, kSolution);
        SudokuGameSO* game = DataManager::GameData();
        game->CreateNewSudokuBoard(E_SudokuDifficulty::easy);
        // Three notes in every empty square (each one an undo step), then half the squares filled.
        game->ChangeInputMode();
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 9; ++x) {
                if (kPuzzle[y * 9 + x] != '0') continue;
                game->SetSelectedSquare(x, y);
                for (int n : {1, 5, 9}) game->SetNumberToSquare(n);
            }
        }
        game->ChangeInputMode();
        for (int i = 0; i < 81; i += 2) {
            if (kPuzzle[i] != '0') continue;
            game->SetSelectedSquare(i % 9, i / 9);
            game->SetNumberToSquare(kSolution[i] - '0');
        }
        game->SaveCurrentGame();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SaveSavedGameEncrypted(benchmark::State& state) {
    Shared();
    for (auto _ : state) DataManager::SudokuSavedData()->SaveData();
    state.counters["undo_steps"] = static_cast<double>(DataManager::GameData()->UndoQueueList().size());
}
BENCHMARK(BM_SaveSavedGameEncrypted)->Unit(benchmark::kMicrosecond);

void BM_LoadSavedGameEncrypted(benchmark::State& state) {
    Shared();
    for (auto _ : state) DataManager::SudokuSavedData()->LoadData();
}
BENCHMARK(BM_LoadSavedGameEncrypted)->Unit(benchmark::kMicrosecond);

}  // namespace
