// Generates simple 6x6 levels into the level store.
#include <fmt/format.h>

#include "platform/core/Random.h"
#include "tools/CreateSudokuToolSO.h"
#include "tools/LevelAuthoring.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage =
    R"(usage: create-sudoku-tool --store STORE --counter COUNTER [--count N] [--seed N]

Generates simple 6x6 puzzles (boxes 3 wide and 2 high), each with exactly one solution and 2 to 4 empty
squares per row, and adds them to the level store as simple levels with the next level ids.
  --store STORE     the level store file; made when missing
  --counter FILE    the id counter file
  --count N         how many levels to make (default 290)
  --seed N          seed of the random generator, for a repeatable run (default: a random seed)
)";
}

int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"store", "counter", "count", "seed"}, {})) return 2;
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    const auto storePath = options.Require("store");
    const auto counterPath = options.Require("counter");
    if (!storePath || !counterPath) return 2;
    // The batch size of the tool class is the default. The usage text repeats it as a plain
    // number, so the two have to be changed together.
    long count = CreateSudokuToolSO::kBatchSize;
    if (options.Has("count")) {
        // An unreadable number and a count below 1 both end the run here, before the store is
        // opened; --count 0 is refused, for example.
        const auto value = options.GetNumber("count");
        if (!value || *value < 1) return 2;
        count = *value;
    }
    // Seeding has to come before CreatePuzzleBatch, or the run would not be repeatable. Without
    // --seed the generator is not touched here.
    if (options.Has("seed")) {
        const auto seed = options.GetNumber("seed");
        if (!seed) return 2;
        platform::Random::Seed(static_cast<uint64_t>(*seed));
    }

    LevelAuthoring authoring;
    if (!authoring.Open(*storePath, *counterPath)) return 1;
    CreateSudokuToolSO tool;
    // The tool only borrows the creator. authoring is declared first and therefore outlives it.
    tool.levelCreator = &authoring.creator;
    const int32_t made = tool.CreatePuzzleBatch(static_cast<int32_t>(count));
    // Saving comes before the count is compared, so a short batch still keeps the levels that were
    // made. With 290 asked for and 280 made, the 280 are saved and the exit code is 1.
    if (!authoring.Save()) return 1;
    fmt::print("{} simple levels made; next id {}\n", made, authoring.creator.currentUniqueId);
    return made == count ? 0 : 1;
}
