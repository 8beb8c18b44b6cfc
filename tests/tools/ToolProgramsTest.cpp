// The authoring programs end to end: sources -> level file -> store, then simple levels into the same store.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/LevelsDatabaseSO.h"
#include "support/TempFolder.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

using testing::kPuzzle9;
using testing::kSolution9;

// Each test gets its own temporary folder, so the store, counter and log of one test never reach
// another.
class ToolProgramsTest : public ::testing::Test {
  protected:
    // Runs a tool with its output going to a log file in the temporary folder; the exit code.
    int Run(const std::string& p_tool, const std::string& p_arguments) {
        // Without the variable there is no folder to find the tools in, and -1 is a value no exit
        // code can take. The tests check the variable first and skip.
        const char* bin = std::getenv("GRIDLARK_TEST_BIN");
        if (!bin) return -1;
        // p_arguments goes to the shell as it stands, so callers quote their own paths, with
        // Quoted() for names in the folder. The log is opened with >>, so a later run adds to the
        // output of the earlier ones.
        const std::string command =
            fmt::format("'{}/tools/{}' {} >>'{}' 2>&1", bin, p_tool, p_arguments, folder.File("output.log"));
        // std::system gives a wait status, not an exit code; it has to be unpacked before it can
        // be compared with 0, 1 or 2.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Quoted(const std::string& p_name) const { return "'" + folder.File(p_name) + "'"; }
    testing::TempFolder folder;
};

TEST_F(ToolProgramsTest, EveryToolExplainsItself) {
    if (!std::getenv("GRIDLARK_TEST_BIN")) GTEST_SKIP() << "run through ctest";
    for (const char* tool : {"level-file-generator", "levels-json-converter", "level-creator",
                             "create-sudoku-tool", "country-names-tool"}) {
        EXPECT_EQ(Run(tool, "--help"), 0) << tool;
        EXPECT_EQ(Run(tool, "--no-such-option"), 2) << tool;
    }
}

TEST_F(ToolProgramsTest, SourcesBecomeNumberedLevelsInTheStore) {
    if (!std::getenv("GRIDLARK_TEST_BIN")) GTEST_SKIP() << "run through ctest";
    std::ofstream sources(folder.File("sources.jsonl"));
    // Swapping two digits throughout gives a different puzzle that is just as valid, as long as
    // its solution is swapped too.
    for (const std::string& puzzle : {kPuzzle9, testing::SwapOnesAndTwos(kPuzzle9)}) {
        const std::string solution = puzzle == kPuzzle9 ? kSolution9 : testing::SwapOnesAndTwos(kSolution9);
        sources << testing::PuzzleSource(puzzle, solution) << "\n";
    }
    // Closing writes out the buffered lines before another process reads the file.
    sources.close();
    // All the tools share one store and one counter, so the ids must run on from tool to tool.
    const std::string files = "--store " + Quoted("store.txt") + " --counter " + Quoted("counter.json");
    // ASSERT rather than EXPECT, because the import below needs the Hard.json this run makes.
    ASSERT_EQ(Run("level-file-generator",
                  "--name Hard --out '" + folder.Path() + "' --sources " + Quoted("sources.jsonl")),
              0);
    ASSERT_EQ(Run("levels-json-converter", "--type hard --file " + Quoted("Hard.json") + " " + files), 0);
    ASSERT_EQ(Run("create-sudoku-tool", "--count 3 --seed 4 " + files), 0);
    EXPECT_EQ(Run("levels-json-converter", "--type hard --file " + Quoted("Hard.json") + " " + files), 0)
        << "importing again refuses the repeats and still succeeds";
    // A one-square level must be refused with exit code 1, and the counts below show that it left
    // nothing in the store.
    EXPECT_EQ(Run("level-creator", "--type simple --unsolved 1 --solved 1 " + files), 1);

    LevelsDatabaseSO store;
    ASSERT_TRUE(store.LoadFromFile(folder.File("store.txt")));
    // Two hard levels take ids 1 and 2, then three simple ones take 3, 4 and 5. The last index of
    // each list is therefore 1 with id 2, and 2 with id 5.
    ASSERT_EQ(store.LevelsCount(E_SudokuDifficulty::hard), 2u);
    EXPECT_EQ(store.GetSudokuIdByIndex(E_SudokuDifficulty::hard, 1), 2);
    ASSERT_EQ(store.LevelsCount(E_SudokuDifficulty::simple), 3u);
    EXPECT_EQ(store.GetSudokuIdByIndex(E_SudokuDifficulty::simple, 2), 5);
    std::ifstream counter(folder.File("counter.json"));
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(counter)), std::istreambuf_iterator<char>());
    // Five levels were stored, so the next id is 6; the refused repeats and the refused simple
    // level used none up.
    EXPECT_EQ(text, "{\"currentUniqueId\":6}\n");
}

}  // namespace
}  // namespace gridlark
