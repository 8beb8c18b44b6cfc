// One move on a 9x9 board in the production environment: the engine call with every event raised (no
// views attached), and the encrypted saves of the stores the move changes. A move in the middle of a
// game changes no persistent store; the move that solves the board writes the game's records.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ProductionBoard.h"
#include "engine/ScoreSystemSO.h"
#include "foundation/ABTestSO.h"

namespace {

using namespace gridlark;
using bench::kPuzzle;
using bench::kSolution;

struct Fixture : bench::ProductionBoard {
    Fixture() : ProductionBoard("gridlark-bench-move") {
        // Every feature of a move switched on: score, combo, experience pop-ups, number completion.
        DataManager::ABTest()->OverwriteFromJson(*platform::ParseJson(
            R"({"_lineBoxFillAnims":2,"_scoreSystem":2,"_comboCounter":2,"_experienceMiniPopup":2,)"
            R"("_interstitialsMidgame":2,"_dailyStreakCounter":2,"_autoCompleteTriggers":2})"));
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// A correct number in the middle of a game; the square is emptied again outside the timing.
void BM_CorrectMove(benchmark::State& state) {
    Fixture& f = Shared();
    f.UseLevel(kPuzzle);
    f.game->SetSelectedSquare(0, 0);
    for (auto _ : state) {
        f.game->SetNumberToSquare(4);
        state.PauseTiming();
        f.game->SquareByPos(0, 0)->inputNumber = 0;
        f.game->RemoveLastUndoAction();
        f.game->ScoreSystem()->InitScoreSystem(0);  // the square scores again
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CorrectMove)->Unit(benchmark::kMicrosecond);

// The last correct number: the game is recorded and every changed store is saved, encrypted.
void BM_SolvingMove(benchmark::State& state) {
    Fixture& f = Shared();
    std::string lastOpen = kSolution;
    lastOpen[40] = '0';  // (4, 4)
    for (auto _ : state) {
        state.PauseTiming();
        f.UseLevel(lastOpen);
        f.game->SetSelectedSquare(4, 4);
        state.ResumeTiming();
        f.game->SetNumberToSquare(kSolution[40] - '0');
    }
    if (!f.game->IsBoardAlreadyCompleted()) state.SkipWithError("the board was not solved");
}
BENCHMARK(BM_SolvingMove)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A whole game from an empty board: 81 correct moves, the last one solving it; time per move.
void BM_WholeGameOf81Moves(benchmark::State& state) {
    Fixture& f = Shared();
    const std::string empty(81, '0');
    for (auto _ : state) {
        state.PauseTiming();
        f.UseLevel(empty);
        state.ResumeTiming();
        for (int k = 0; k < 81; ++k) {
            f.game->SetSelectedSquare(k % 9, k / 9);
            f.game->SetNumberToSquare(kSolution[k] - '0');
        }
    }
    if (!f.game->IsBoardAlreadyCompleted()) state.SkipWithError("the board was not solved");
    state.SetItemsProcessed(state.iterations() * 81);
}
BENCHMARK(BM_WholeGameOf81Moves)->Unit(benchmark::kMillisecond);

}  // namespace
