// Solving the shipped levels: what the level tools and the test of the shipped levels pay per puzzle.
#include <benchmark/benchmark.h>

#include "engine/LevelStoreFile.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/SudokuSolver.h"
#include "platform/core/Log.h"

namespace {

using namespace gridlark;

// The lambda runs on the first call alone, so the file is read once however many difficulties are
// measured. The store is never deleted and the returned reference stays valid until exit.
const LevelsDatabaseSO& Store() {
    static LevelsDatabaseSO* store = [] {
        platform::Log::SetConsoleEnabled(false);
        auto* loaded = new LevelsDatabaseSO();
        LevelStoreFile::Read(LevelsDatabaseSO::PackagedFilePath(), *loaded);
        return loaded;
    }();
    return *store;
}

void BM_CountSolutions(benchmark::State& p_state) {
    const auto difficulty = static_cast<E_SudokuDifficulty>(p_state.range(0));
    const auto& levels = *Store().LevelsList(difficulty);
    const auto shape = SudokuBoardShape::ForDifficulty(difficulty);
    size_t k = 0;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(SudokuSolver::CountSolutions(levels[k]->unsolved, shape, 2));
        // Moves to the next level and wraps at the end: with three levels k runs 0, 1, 2, 0. The
        // reported time is thus an average over the levels reached, and the list must not be
        // empty.
        k = (k + 1) % levels.size();
    }
    p_state.SetLabel(std::string(DifficultyName(difficulty)));
}
BENCHMARK(BM_CountSolutions)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(5);

void BM_LoadPackagedStore(benchmark::State& p_state) {
    for (auto _ : p_state) {
        // A new store for each pass, so no load finds the levels of the one before. Building and
        // destroying it counts in the time.
        LevelsDatabaseSO store;
        benchmark::DoNotOptimize(store.LoadFromFile(LevelsDatabaseSO::PackagedFilePath()));
    }
}
BENCHMARK(BM_LoadPackagedStore)->Unit(benchmark::kMillisecond);

}  // namespace
