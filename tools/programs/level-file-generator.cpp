// Joins puzzle sources into one level file.
#include <fmt/format.h>

#include <fstream>
#include <iostream>

#include "tools/SudokuFilesGenerator.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage = R"(usage: level-file-generator --name NAME --out FOLDER [--sources FILE]

Joins puzzle sources into the level file FOLDER/NAME.json.
  --name NAME      file name without ".json" (e.g. Easy)
  --out FOLDER     the levels folder to write into (e.g. assets/Levels)
  --sources FILE   puzzle sources, one JSON text per line (default: standard input):
                   {"blocks":[{"num":0,"andNum":4},...]}, one block per square, row by row
Malformed sources are skipped with a log line.
)";
}

int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"name", "out", "sources"}, {})) return 2;
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    const auto name = options.Require("name");
    const auto out = options.Require("out");
    if (!name || !out) return 2;

    // Declared outside the if below because the reference chosen later may refer to it until the
    // last line is read. It stays unopened when the sources come from standard input.
    std::ifstream file;
    const auto sources = options.Get("sources");
    if (sources) {
        file.open(*sources);
        if (!file) {
            fmt::print(stderr, "cannot open {}\n", *sources);
            return 1;
        }
    }
    // One reference serves both cases, so the reading loop does not need to know where the lines
    // come from.
    std::istream& in = sources ? file : std::cin;
    SudokuFilesGenerator generator;
    generator.fileName = *name;
    // Each line is one complete source, so a JSON text must not be spread over several lines. Only
    // empty lines are dropped here; a line of blanks is still passed on to the generator.
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) generator.levelsList.push_back(line);
    return generator.GenerateSudokuFile(*out) ? 0 : 1;
}
