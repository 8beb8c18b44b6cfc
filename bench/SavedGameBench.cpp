// The saved game in the production environment (encrypted): a 9x9 board in progress with notes in
// every empty square and an undo queue, saved and read back.
//
// Every undo step holds a copy of each square whose notes its change may remove (its row, column and
// box), so the file grows by about 3-4 KB a step: the queue's length sets the cost. "MagicNotes/N" is a
// game with the magic-note booster's notes and N entries since (48: one entry before the board is
// solved); "LongGame" has three notes typed into every empty square and half the board filled, 168
// steps (~630 KB of JSON).
#include <benchmark/benchmark.h>

#include "bench/ProductionBoard.h"
#include "bench/StoreWork.h"
#include "engine/SudokuSavedDataSO.h"

namespace {

using namespace gridlark;
using bench::kPuzzle;
using bench::kSolution;

struct Fixture : bench::ProductionBoard {
    Fixture() : ProductionBoard("gridlark-bench-saved-game") {}

    void EnterCorrectNumbers(int p_count, int p_stride) {
        for (int i = 0; i < 81 && p_count > 0; i += p_stride) {
            if (kPuzzle[i] != '0') continue;
            game->SetSelectedSquare(i % 9, i / 9);
            game->SetNumberToSquare(kSolution[i] - '0');
            --p_count;
        }
    }

    void StartWithMagicNotes(int p_entries) {
        UseLevel(kPuzzle);
        game->SetMagicNotes();
        EnterCorrectNumbers(p_entries, 1);
        game->SaveCurrentGame();
    }

    void PlayLongGame() {
        UseLevel(kPuzzle);
        game->ChangeInputMode();
        for (int i = 0; i < 81; ++i) {
            if (kPuzzle[i] != '0') continue;
            game->SetSelectedSquare(i % 9, i / 9);
            for (int n : {1, 5, 9}) game->SetNumberToSquare(n);
        }
        game->ChangeInputMode();
        EnterCorrectNumbers(81, 2);
        game->SaveCurrentGame();
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void Report(benchmark::State& state) {
    state.counters["undo_steps"] = static_cast<double>(DataManager::GameData()->UndoQueueList().size());
    std::string json;
    DataManager::SudokuSavedData()->WriteJsonText(json);
    state.counters["json_kb"] = static_cast<double>(json.size()) / 1024;
}

void Save(benchmark::State& state) {
    for (auto _ : state) DataManager::SudokuSavedData()->SaveData();
    Report(state);
}

void Load(benchmark::State& state) {
    for (auto _ : state) DataManager::SudokuSavedData()->LoadData();
    Report(state);
}

// The game's own part of the same, without the file system.
void BM_SerializeAndEncryptSavedGame_MagicNotes(benchmark::State& state) {
    Shared().StartWithMagicNotes(static_cast<int>(state.range(0)));
    bench::SerializeAndEncrypt(state, *DataManager::SudokuSavedData());
    Report(state);
}
void BM_DecryptAndDeserializeSavedGame_MagicNotes(benchmark::State& state) {
    Shared().StartWithMagicNotes(static_cast<int>(state.range(0)));
    bench::DecryptAndDeserialize(state, *DataManager::SudokuSavedData());
    Report(state);
}
BENCHMARK(BM_SerializeAndEncryptSavedGame_MagicNotes)
    ->Arg(0)
    ->Arg(10)
    ->Arg(25)
    ->Arg(48)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecryptAndDeserializeSavedGame_MagicNotes)
    ->Arg(0)
    ->Arg(10)
    ->Arg(25)
    ->Arg(48)
    ->Unit(benchmark::kMicrosecond);

void BM_SaveSavedGame_MagicNotes(benchmark::State& state) {
    Shared().StartWithMagicNotes(static_cast<int>(state.range(0)));
    Save(state);
}
void BM_LoadSavedGame_MagicNotes(benchmark::State& state) {
    Shared().StartWithMagicNotes(static_cast<int>(state.range(0)));
    Load(state);
}
BENCHMARK(BM_SaveSavedGame_MagicNotes)->Arg(0)->Arg(10)->Arg(25)->Arg(48)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSavedGame_MagicNotes)->Arg(0)->Arg(10)->Arg(25)->Arg(48)->Unit(benchmark::kMicrosecond);

void BM_SaveSavedGame_LongGame(benchmark::State& state) {
    Shared().PlayLongGame();
    Save(state);
}
void BM_LoadSavedGame_LongGame(benchmark::State& state) {
    Shared().PlayLongGame();
    Load(state);
}
BENCHMARK(BM_SaveSavedGame_LongGame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSavedGame_LongGame)->Unit(benchmark::kMicrosecond);

}  // namespace
