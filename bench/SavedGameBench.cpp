// The saved game in the production environment (encrypted): a 9x9 board in progress with notes in
// every empty square and a long undo queue, saved and read back.
#include <benchmark/benchmark.h>

#include "bench/ProductionBoard.h"
#include "engine/SudokuSavedDataSO.h"

namespace {

using namespace gridlark;
using bench::kPuzzle;
using bench::kSolution;

struct Fixture : bench::ProductionBoard {
    Fixture() : ProductionBoard("gridlark-bench-saved-game") {
        UseLevel(kPuzzle);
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
