/*
 * Takes levels along the path an author uses: puzzle sources become a level file, the converter
 * reads that file, and the level creator checks each level, gives it an id and puts it in the
 * store. The id counter is shared state: it runs on across difficulties, moves only for accepted
 * levels and is saved beside the store. The last tests close and reopen both files to show that
 * ids are never repeated and that damaged files are refused.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/LevelStoreFile.h"
#include "engine/LevelsDatabaseSO.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestLevels.h"
#include "tools/LevelAuthoring.h"
#include "tools/LevelsJsonConverterSO.h"
#include "tools/SudokuFilesGenerator.h"

namespace gridlark {
namespace {

using D = E_SudokuDifficulty;
using testing::kPuzzle9;
using testing::kSolution9;
using testing::SwapOnesAndTwos;

// A missing file reads as empty, and binary mode keeps the byte-order mark that the exact
// comparisons need.
std::string ReadAll(const std::string& p_path) {
    std::ifstream in(p_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file, and the temporary stream closes it before the next statement reads it.
void WriteAll(const std::string& p_path, const std::string& p_text) {
    std::ofstream(p_path, std::ios::binary) << p_text;
}

TEST(SudokuFilesGeneratorTest, WritesTheExactLevelFileAndSkipsBadSources) {
    testing::TempFolder folder;
    SudokuFilesGenerator generator;
    generator.fileName = "Easy";
    // Two good sources around three bad ones: no JSON at all, a block without its second number,
    // and a number above 9. The bad ones are skipped one by one and do not stop the run.
    generator.levelsList = {testing::PuzzleSource("0102", "3142"), "not json", R"({"blocks":[{"num":1}]})",
                            R"({"blocks":[{"num":10,"andNum":1}]})", testing::PuzzleSource("20", "21")};
    testing::LogCapture log;
    ASSERT_TRUE(generator.GenerateSudokuFile(folder.Path()));
    // Not strict JSON: the key has no quotes and a comma follows the last level. The converter
    // tests below import files of exactly this form, so writer and reader have to change together.
    EXPECT_EQ(ReadAll(folder.File("Easy.json")),
              "\xEF\xBB\xBF{sudokus:[{\"unsolved\":\"0102\",\"solved\":\"3142\"},"
              "{\"unsolved\":\"20\",\"solved\":\"21\"},]}");
    EXPECT_EQ(log.Count("[SudokuFilesGenerator] Skipped source"), 3u);
    EXPECT_FALSE(generator.GenerateSudokuFile(folder.File("no/such/folder")));
}

// The creator is built on the store, so the store must stay declared before it. Starting at id 100
// makes the ids given in a test easy to tell from indexes.
class ConverterTest : public ::testing::Test {
  protected:
    ConverterTest() : creator(store) {
        converter.levelCreator = &creator;
        creator.currentUniqueId = 100;
    }
    // A generated level file of the given levels in the temporary folder.
    std::string LevelFile(const std::string& p_name,
                          const std::vector<std::pair<std::string, std::string>>& p_levels) {
        // Made by the real generator and not by hand, so the imports also test that both tools
        // agree on the format.
        SudokuFilesGenerator generator;
        generator.fileName = p_name;
        for (const auto& [unsolved, solved] : p_levels)
            generator.levelsList.push_back(testing::PuzzleSource(unsolved, solved));
        EXPECT_TRUE(generator.GenerateSudokuFile(folder.Path()));
        return folder.File(p_name + ".json");
    }
    testing::TempFolder folder;
    LevelsDatabaseSO store;
    LevelCreatorSO creator;
    LevelsJsonConverterSO converter;
};

TEST_F(ConverterTest, ImportsRunOnWithConsecutiveIdsAcrossDifficulties) {
    converter.SetLevelsFile(E_NewSudokuType::Easy,
                            LevelFile("Easy", {{kPuzzle9, kSolution9},
                                               {SwapOnesAndTwos(kPuzzle9), SwapOnesAndTwos(kSolution9)}}));
    std::string relabelled = kPuzzle9, relabelledSolution = kSolution9;
    // Swapping two digits everywhere keeps a sudoku valid with a single solution, which yields
    // another puzzle without writing one out. Puzzle and solution must be changed alike.
    for (auto* s : {&relabelled, &relabelledSolution})
        for (char& c : *s) c = c == '3' ? '4' : c == '4' ? '3' : c;
    converter.SetLevelsFile(E_NewSudokuType::Hard, LevelFile("Hard", {{relabelled, relabelledSolution}}));

    testing::LogCapture log;
    converter.extractSudokuType = E_NewSudokuType::Easy;
    // Easy takes 100 and 101, Hard goes on with 102, and the counter ends at 103, the next free
    // id.
    EXPECT_EQ(converter.ExtractLevelsFromJson(), 2);
    converter.extractSudokuType = E_NewSudokuType::Hard;
    EXPECT_EQ(converter.ExtractLevelsFromJson(), 1);
    EXPECT_EQ(converter.EasyLevelsAmount(), 2);
    EXPECT_EQ(converter.HardLevelsAmount(), 1);
    EXPECT_EQ(converter.MediumLevelsAmount(), 0);

    EXPECT_EQ(store.GetSudokuIdByIndex(D::easy, 0), 100);
    EXPECT_EQ(store.GetSudokuIdByIndex(D::easy, 1), 101);
    EXPECT_EQ(store.GetSudokuDataById(D::easy, 101)->unsolvedData, SwapOnesAndTwos(kPuzzle9));
    EXPECT_EQ(store.GetSudokuIdByIndex(D::hard, 0), 102);
    EXPECT_EQ(creator.currentUniqueId, 103);

    converter.extractSudokuType = E_NewSudokuType::Simple;
    // Zero, not nullopt: nothing to import is kept apart from a file that could not be read.
    EXPECT_EQ(converter.ExtractLevelsFromJson(), 0) << "simple levels have no level file";
}

// Six levels come from the generator and one element is added by hand. Two are imported, four are
// refused by the creator and one is skipped before it gets there.
TEST_F(ConverterTest, MalformedLevelsAreRefusedAndUseNoId) {
    std::string wrongGiven = kPuzzle9;
    wrongGiven[2] = '4';
    const std::string path = LevelFile("Medium", {{kPuzzle9, kSolution9},
                                                  {std::string(81, '0'), kSolution9},  // many solutions
                                                  {wrongGiven, kSolution9},
                                                  {kPuzzle9.substr(0, 36), kSolution9.substr(0, 36)},
                                                  {kPuzzle9, kSolution9},  // already imported
                                                  {SwapOnesAndTwos(kPuzzle9), SwapOnesAndTwos(kSolution9)}});
    // A hand-edited element that is no level at all.
    std::string text = ReadAll(path);
    // Put in right after the bracket, so it becomes element 0, the number the log line must name.
    text.insert(text.find('[') + 1, "{\"unsolved\":5},");
    WriteAll(path, text);

    converter.extractSudokuType = E_NewSudokuType::Medium;
    converter.SetLevelsFile(E_NewSudokuType::Medium, path);
    testing::LogCapture log;
    EXPECT_EQ(converter.ExtractLevelsFromJson(), 2);
    // The amount counts the elements in the file, 6 + 1, whether or not they were imported.
    EXPECT_EQ(converter.MediumLevelsAmount(), 7);
    EXPECT_EQ(log.Count("[LevelFile] Skipped element 0"), 1u);
    EXPECT_EQ(log.Count("[LevelCreator] Refused medium level"), 4u);
    EXPECT_EQ(log.Count("more than one solution"), 1u);
    EXPECT_EQ(log.Count("already in the store"), 1u);
    // The two imported levels stand far apart in the file, yet their ids are consecutive: a
    // refused level uses none up.
    EXPECT_EQ(store.GetSudokuIdByIndex(D::medium, 0), 100);
    EXPECT_EQ(store.GetSudokuIdByIndex(D::medium, 1), 101);
}

TEST_F(ConverterTest, UnreadableFilesImportNothing) {
    testing::LogCapture log;
    converter.extractSudokuType = E_NewSudokuType::Expert;
    converter.SetLevelsFile(E_NewSudokuType::Expert, folder.File("missing.json"));
    EXPECT_EQ(converter.ExtractLevelsFromJson(), std::nullopt);
    // Cut off inside the first level, so the file exists but cannot be parsed. Like the missing
    // file it must leave both the store and the counter alone.
    WriteAll(folder.File("bad.json"), "{sudokus:[{");
    converter.SetLevelsFile(E_NewSudokuType::Expert, folder.File("bad.json"));
    EXPECT_EQ(converter.ExtractLevelsFromJson(), std::nullopt);
    EXPECT_EQ(store.LevelsCount(D::expert), 0u);
    EXPECT_EQ(creator.currentUniqueId, 100);
}

// Each authoring object in the inner blocks is gone before the next one opens, so what the next
// one knows can only come from the two files.
TEST(LevelAuthoringTest, CounterAndStoreSurviveBetweenRuns) {
    testing::TempFolder folder;
    const std::string storePath = folder.File("LevelsDatabase.txt"),
                      counterPath = folder.File("LevelCreatorSO.json");
    testing::LogCapture log;
    {
        LevelAuthoring first;
        ASSERT_TRUE(first.Open(storePath, counterPath));
        // With neither file there yet, opening succeeds and the ids start at 1.
        EXPECT_EQ(first.creator.currentUniqueId, 1);
        ASSERT_TRUE(first.creator.CreateNewLevelData(E_NewSudokuType::Expert, kSolution9, kPuzzle9));
        ASSERT_TRUE(first.Save());
    }
    // The file holds the next free id, not the last one given.
    EXPECT_EQ(ReadAll(counterPath), "{\"currentUniqueId\":2}\n");
    {
        LevelAuthoring second;
        ASSERT_TRUE(second.Open(storePath, counterPath));
        EXPECT_EQ(second.store.GetSudokuIdByIndex(D::expert, 0), 1);
        const LevelDataSO* level = second.creator.CreateNewLevelData(E_NewSudokuType::Simple,
                                                                     testing::kSolution6, testing::kPuzzle6);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->id, 2);
        ASSERT_TRUE(second.Save());
    }
    // A counter behind the store (e.g. an old counter file) catches up instead of repeating ids.
    WriteAll(counterPath, "{\"currentUniqueId\":1}");
    LevelAuthoring third;
    ASSERT_TRUE(third.Open(storePath, counterPath));
    // The store already holds ids 1 and 2, so the counter of 1 is raised to 3.
    EXPECT_EQ(third.creator.currentUniqueId, 3);
}

TEST(LevelAuthoringTest, UnreadableFilesAreNeverWrittenOver) {
    testing::TempFolder folder;
    const std::string storePath = folder.File("LevelsDatabase.txt"),
                      counterPath = folder.File("LevelCreatorSO.json");
    testing::LogCapture log;
    // A good header and a good puzzle, but a solution of three digits, so the level line is
    // malformed and the store is refused as a whole.
    const std::string damaged = std::string(LevelStoreFile::kHeader) + "\neasy 1 " + kPuzzle9 + " 123\n";
    WriteAll(storePath, damaged);
    LevelAuthoring authoring;
    EXPECT_FALSE(authoring.Open(storePath, counterPath));
    EXPECT_EQ(log.Count("malformed lines; mend them"), 1u);

    // The store is good again, so the counter file is the only reason left to refuse.
    WriteAll(storePath, std::string(LevelStoreFile::kHeader) + "\n");
    // An empty file, a number written as text, a negative number and a list. An existing but empty
    // counter file is thus not treated like a missing one, which starts at 1.
    for (const char* counter : {"", "{\"currentUniqueId\":\"7\"}", "{\"currentUniqueId\":-1}", "[3]"}) {
        WriteAll(counterPath, counter);
        EXPECT_FALSE(authoring.Open(storePath, counterPath)) << counter;
    }
    EXPECT_EQ(log.Count("holds no level counter"), 4u);
}

}  // namespace
}  // namespace gridlark
