// Imports the level file of one 9x9 difficulty into the level store.
#include <fmt/format.h>

#include "tools/LevelAuthoring.h"
#include "tools/LevelsJsonConverterSO.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage =
    R"(usage: levels-json-converter --type TYPE --file LEVELFILE --store STORE --counter COUNTER

Makes one level per element of the level file's "sudokus" array, numbered by the level creator, and
appends them to the level store.
  --type TYPE      easy, medium, hard or expert
  --file FILE      the level file (e.g. assets/Levels/Easy.json)
  --store STORE    the level store file (e.g. assets/Levels/LevelsDatabase.txt); made when missing
  --counter FILE   the level creator's id counter (e.g. tools/levels/LevelCreatorSO.json)
Levels that are malformed, lack exactly one solution, or are already in the store are refused with a log
line and use no id.
)";
}

// Ends with 2 for a wrong command line, 1 when opening, extracting or saving fails, and 0 on
// success.
int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"type", "file", "store", "counter"}, {})) return 2;
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    const auto typeName = options.Require("type");
    const auto file = options.Require("file");
    const auto storePath = options.Require("store");
    const auto counterPath = options.Require("counter");
    if (!typeName || !file || !storePath || !counterPath) return 2;
    // Simple is a name the lookup knows, so it has to be excluded separately: this tool takes the
    // 9x9 difficulties only.
    const auto type = NewSudokuTypeFromName(*typeName);
    if (!type || *type == E_NewSudokuType::Simple) {
        fmt::print(stderr, "--type must be easy, medium, hard or expert\n");
        return 2;
    }

    LevelAuthoring authoring;
    if (!authoring.Open(*storePath, *counterPath)) return 1;
    LevelsJsonConverterSO converter;
    // The converter borrows the creator that belongs to authoring, so the id printed at the end
    // and the state that Save writes come from the same object.
    converter.levelCreator = &authoring.creator;
    // The same type goes into the field and into SetLevelsFile. Keep the two equal, so that the
    // file given is the one for the difficulty being extracted.
    converter.extractSudokuType = *type;
    converter.SetLevelsFile(*type, *file);
    const auto made = converter.ExtractLevelsFromJson();
    // This tests for a missing result, not for a count of zero. A run that makes 0 levels still
    // goes on to save and ends with 0, while a missing result leaves without saving.
    if (!made) return 1;
    if (!authoring.Save()) return 1;
    fmt::print("{} {} levels made; next id {}\n", *made, *typeName, authoring.creator.currentUniqueId);
    return 0;
}
