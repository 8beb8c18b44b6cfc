// Adds one level to the level store with the next level id.
#include <fmt/format.h>

#include "tools/LevelAuthoring.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage =
    R"(usage: level-creator --store STORE --counter COUNTER --type TYPE --unsolved PUZZLE --solved SOLUTION
       level-creator --store STORE --counter COUNTER --next-id

Makes one level with the id the counter holds and raises the counter by one.
  --type TYPE         easy, medium, hard, expert or simple
  --unsolved PUZZLE   the puzzle: 81 digits (36 for simple), row by row, 0 for an empty square
  --solved SOLUTION   its solution, the same length, no 0
  --store STORE       the level store file; made when missing
  --counter FILE      the id counter file
  --next-id           only print the id the next level would get
A level that is malformed, lacks exactly one solution, or is already in the store is refused.
)";
}

// Ends with 2 for a wrong command line, 1 when opening, making or saving fails, and 0 on success.
// The store and counter options are needed in both forms of the command.
int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"type", "unsolved", "solved", "store", "counter"}, {"next-id"})) return 2;
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    const auto storePath = options.Require("store");
    const auto counterPath = options.Require("counter");
    if (!storePath || !counterPath) return 2;
    LevelAuthoring authoring;
    if (!authoring.Open(*storePath, *counterPath)) return 1;
    // Handled before the level's own options are required, so the id can be asked for without a
    // puzzle. This path returns without calling Save.
    if (options.Has("next-id")) {
        fmt::print("{}\n", authoring.creator.currentUniqueId);
        return 0;
    }

    const auto typeName = options.Require("type");
    const auto unsolved = options.Require("unsolved");
    const auto solved = options.Require("solved");
    if (!typeName || !unsolved || !solved) return 2;
    // The result is empty for an unknown name, which is why it is tested before it is
    // dereferenced.
    const auto type = NewSudokuTypeFromName(*typeName);
    if (!type) {
        fmt::print(stderr, "--type must be easy, medium, hard, expert or simple\n");
        return 2;
    }
    // The solution goes in before the puzzle, the reverse of the order on the command line. Both
    // are text options, so the compiler would not notice a swap.
    const LevelDataSO* level = authoring.creator.CreateNewLevelData(*type, *solved, *unsolved);
    // A null level means that none was made. Returning here skips Save, and the success line
    // further down is printed only once Save has succeeded.
    if (!level) return 1;
    if (!authoring.Save()) return 1;
    fmt::print("{} level {} made\n", *typeName, level->id);
    return 0;
}
