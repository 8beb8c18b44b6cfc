/*
 * Checks the text form of the level store: a header line, then one level per line with difficulty,
 * id, puzzle and solution. Format and Parse must undo each other, and Write and LoadFromFile carry
 * the same text through a file. A bad line costs only itself and a log line, while a wrong header
 * rejects the whole text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/LevelStoreFile.h"
#include "engine/LevelsDatabaseSO.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/TestLevels.h"

namespace gridlark {
namespace {

using D = E_SudokuDifficulty;
using testing::kPuzzle6;
using testing::kPuzzle9;
using testing::kSolution6;
using testing::kSolution9;

// Builds a line just as the store has it, so a case can spoil one field and leave the other three
// valid.
std::string Line(std::string_view p_difficulty, std::string_view p_id, std::string_view p_unsolved,
                 std::string_view p_solved) {
    return fmt::format("{} {} {} {}\n", p_difficulty, p_id, p_unsolved, p_solved);
}

TEST(LevelStoreFileTest, FormatAndParseKeepEveryListInOrder) {
    LevelsDatabaseSO written;
    // The levels are added out of order on purpose. The text groups them by difficulty with easy
    // first, but within easy, id 4 stays ahead of id 3 because it was added first.
    written.AddLevel(D::expert, 9, kPuzzle9, kSolution9);
    written.AddLevel(D::easy, 4, testing::SwapOnesAndTwos(kPuzzle9), testing::SwapOnesAndTwos(kSolution9));
    written.AddLevel(D::easy, 3, kPuzzle9, kSolution9);
    written.AddLevel(D::simple, 12, kPuzzle6, kSolution6);

    const std::string text = LevelStoreFile::Format(written);
    EXPECT_TRUE(text.starts_with("gridlark-levels 1\neasy 4 "));
    LevelsDatabaseSO read;
    testing::LogCapture log;
    // Starts at a value that cannot be right, so the check for 0 proves that Parse sets it.
    size_t skipped = 99;
    ASSERT_TRUE(LevelStoreFile::Parse(text, "store", read, &skipped));
    EXPECT_EQ(skipped, 0u);
    // Formatting what was read must give the same text again, which compares every level and its
    // place at once.
    EXPECT_EQ(LevelStoreFile::Format(read), text);
    EXPECT_EQ(read.GetSudokuIdByIndex(D::easy, 0), 4);
    EXPECT_EQ(read.GetSudokuIdByIndex(D::easy, 1), 3);
    EXPECT_EQ(read.LevelsCount(D::simple), 1u);
    EXPECT_EQ(read.LevelsCount(D::medium), 0u);
}

TEST(LevelStoreFileTest, MalformedLinesAreSkippedWithALogLineAndTheRestLoad) {
    std::string bad9 = kPuzzle9;
    bad9[5] = 'x';
    std::string clash = kSolution9;
    // Row 0 still holds each digit once after the swap, but columns 0 and 1 now each repeat one.
    std::swap(clash[0], clash[1]);
    std::string wrongGiven = kPuzzle9;
    wrongGiven[2] = '4';  // the solution has 3 there
    // Each line is spoiled in one way and paired with the reason it must log. Names are
    // case-sensitive, so "Easy" is unknown. The size follows from the difficulty: simple needs 6 x
    // 6 = 36 characters, the others here 9 x 9 = 81.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {Line("daily_challenge", "1", kPuzzle9, kSolution9), "unknown difficulty"},
        {Line("Easy", "1", kPuzzle9, kSolution9), "unknown difficulty"},
        {Line("easy", "1x", kPuzzle9, kSolution9), "bad id"},
        {Line("easy", "-3", kPuzzle9, kSolution9), "bad id"},
        {"easy 1 " + kPuzzle9 + "\n", "fields"},
        {Line("easy", "1", kPuzzle9, kSolution9 + " extra"), "fields"},
        {Line("easy", "1", kPuzzle9.substr(1), kSolution9), "puzzle has 80 characters"},
        {Line("easy", "1", bad9, kSolution9), "puzzle has 'x'"},
        {Line("easy", "1", kPuzzle9, std::string(81, '0')), "solution has '0'"},
        {Line("easy", "1", kPuzzle9, clash), "solution repeats"},
        {Line("easy", "1", wrongGiven, kSolution9), "differs from the solution"},
        {Line("simple", "1", kPuzzle9, kSolution9), "puzzle has 81 characters, not 36"},
        {Line("hard", "1", kPuzzle6, kSolution6), "puzzle has 36 characters, not 81"},
    };
    for (const auto& [line, reason] : cases) {
        SCOPED_TRACE(line);
        const std::string text = std::string(LevelStoreFile::kHeader) + "\n" +
                                 Line("easy", "7", kPuzzle9, kSolution9) + line +
                                 Line("simple", "8", kPuzzle6, kSolution6);
        LevelsDatabaseSO store;
        testing::LogCapture log;
        size_t skipped = 0;
        ASSERT_TRUE(LevelStoreFile::Parse(text, "store", store, &skipped));
        EXPECT_EQ(skipped, 1u);
        EXPECT_EQ(log.Count("[LevelsDatabase] Skipped line 3 of store: "), 1u);
        EXPECT_EQ(log.Count(reason), 1u);
        // Only the good easy level with id 7 counts. Most of the bad lines name easy too and would
        // make it 2.
        EXPECT_EQ(store.LevelsCount(D::easy), 1u);
        EXPECT_EQ(store.LevelsCount(D::simple), 1u);
    }
}

TEST(LevelStoreFileTest, ByteOrderMarkBlankCommentAndWindowsLinesAreAccepted) {
    // The first lines end in a carriage return and a line feed, the level line in a line feed
    // alone, and both work in one text. Blank and comment lines do not count as skipped.
    const std::string text =
        "\xEF\xBB\xBFgridlark-levels 1\r\n\r\n# a comment\r\n" + Line("medium", "2", kPuzzle9, kSolution9);
    LevelsDatabaseSO store;
    testing::LogCapture log;
    size_t skipped = 0;
    ASSERT_TRUE(LevelStoreFile::Parse(text, "store", store, &skipped));
    EXPECT_EQ(skipped, 0u);
    EXPECT_EQ(store.GetSudokuIdByIndex(D::medium, 0), 2);
}

TEST(LevelStoreFileTest, TextThatIsNoStoreLoadsNothing) {
    // Covers an empty text, a level line without a header, binary data with a zero byte, hence the
    // given length of 7, and a header with another version number.
    for (const std::string& text : {std::string(), std::string("easy 1 2 3\n"),
                                    std::string("\xff\xfe\x00junk", 7), std::string("gridlark-levels 2\n")}) {
        LevelsDatabaseSO store;
        testing::LogCapture log;
        // The count of skipped lines is optional and left out here.
        EXPECT_FALSE(LevelStoreFile::Parse(text, "odd", store));
        EXPECT_EQ(log.Count("[LevelsDatabase] odd is not a level store"), 1u);
        EXPECT_EQ(store.LevelsCount(D::easy), 0u);
    }
}

TEST(LevelStoreFileTest, WriteReplacesTheFileAndFailsCleanly) {
    testing::TempFolder folder;
    const std::string path = folder.File("LevelsDatabase.txt");
    LevelsDatabaseSO store;
    store.AddLevel(D::hard, 5, kPuzzle9, kSolution9);
    testing::LogCapture log;
    ASSERT_TRUE(LevelStoreFile::Write(path, store));
    store.AddLevel(D::simple, 6, kPuzzle6, kSolution6);
    // The second write goes over an existing file, and the load below must find both levels.
    ASSERT_TRUE(LevelStoreFile::Write(path, store));
    // No temporary file may stay beside the store after a successful write.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    LevelsDatabaseSO loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(loaded.LevelsCount(D::hard), 1u);
    EXPECT_EQ(loaded.LevelsCount(D::simple), 1u);
    ASSERT_TRUE(loaded.LoadFromFile(path)) << "loading again replaces, not appends";
    EXPECT_EQ(loaded.LevelsCount(D::hard), 1u);

    // The folder in this path does not exist, so the file cannot be created.
    EXPECT_FALSE(LevelStoreFile::Write(folder.File("missing/x.txt"), store));
    EXPECT_EQ(log.Count("[LevelsDatabase] Cannot write"), 1u);
    EXPECT_FALSE(loaded.LoadFromFile(folder.File("absent.txt")));
    EXPECT_EQ(log.Count("[LevelsDatabase] Cannot open"), 1u);
    // A failed load also empties the store: the hard level loaded before is gone.
    EXPECT_EQ(loaded.LevelsCount(D::hard), 0u);
}

}  // namespace
}  // namespace gridlark
