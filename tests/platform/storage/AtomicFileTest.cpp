/*
 * Checks that AtomicFile replaces a file whole or not at all. Write puts the text in a temporary
 * file beside the target and renames it over the target, Append works on the file at a given
 * offset, and RemoveLeftovers deletes the temporary files that an interrupted write left. Two
 * static settings let the tests step in: a hook that runs between write and rename and can stop
 * the rename, and a pretend amount of free space.
 */
#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::ReadText;

class AtomicFileTest : public gridlark::testing::TempDataDir {
  protected:
    // The hook and the free space are static and outlive a test, so both are cleared here, even
    // when an ASSERT leaves the test early. A hook left behind could also refer to the local
    // variables of a finished test.
    ~AtomicFileTest() override {
        AtomicFile::SetBeforeRenameHook(nullptr);
        AtomicFile::SetFreeSpace(std::nullopt);
    }
    std::filesystem::path File() const { return Root() / "store.json"; }
};

TEST_F(AtomicFileTest, WriteCreatesAndReplacesTheWholeFile) {
    ASSERT_TRUE(AtomicFile::Write(File(), "first, a long text"));
    ASSERT_TRUE(AtomicFile::Write(File(), "second"));
    EXPECT_EQ(ReadText(File()), "second");
    for (const auto& entry : std::filesystem::directory_iterator(Root()))
        EXPECT_FALSE(AtomicFile::IsTempFile(entry.path())) << "a finished write leaves no temporary file";
    EXPECT_EQ(AtomicFile::Read(File()), "second");
    EXPECT_EQ(AtomicFile::Read(Root() / "missing"), std::nullopt);
    const auto perms = std::filesystem::status(File()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(AtomicFileTest, ACrashBetweenWriteAndRenameKeepsTheOldFile) {
    ASSERT_TRUE(AtomicFile::Write(File(), "old"));
    std::string tempContents;
    // Returning false makes Write give up before the rename and report failure, with the temporary
    // file left where it is.
    AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path& temp) {
        tempContents = ReadText(temp);
        return false;  // the process dies here
    });
    EXPECT_FALSE(AtomicFile::Write(File(), "new"));
    EXPECT_EQ(tempContents, "new") << "the new text was complete on the disk before the rename";
    EXPECT_EQ(ReadText(File()), "old");
    AtomicFile::SetBeforeRenameHook(nullptr);
    ASSERT_TRUE(AtomicFile::Write(File(), "after restart"));
    EXPECT_EQ(ReadText(File()), "after restart")
        << "a left-over temporary file does not block the next write";
}

TEST_F(AtomicFileTest, AnAppendCutsTheFileBackToWhereItWasAndAFailedOneLeavesItThere) {
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(File(), "head|"));
    // The offset is the length the file should keep: head| is 5 bytes, and one| brings it to 9,
    // where two| goes.
    ASSERT_TRUE(AtomicFile::Append(File(), 5, "one|", error)) << error;
    ASSERT_TRUE(AtomicFile::Append(File(), 9, "two|", error)) << error;
    EXPECT_EQ(ReadText(File()), "head|one|two|");
    // The file is 13 bytes long by now; offset 9 drops two| before 2| is written, which gives 11.
    ASSERT_TRUE(AtomicFile::Append(File(), 9, "2|", error)) << "a cut tail is written over";
    EXPECT_EQ(ReadText(File()), "head|one|2|");
    EXPECT_FALSE(AtomicFile::Append(File(), 50, "far", error))
        << "a file shorter than it was is not appended to";
    EXPECT_FALSE(AtomicFile::Append(Root() / "missing", 0, "x", error));
    EXPECT_FALSE(std::filesystem::exists(Root() / "missing"));

    // The stand-in for a nearly full disk: what does not fit fails as on a full disk and changes nothing.
    AtomicFile::SetFreeSpace(4);
    // The text three| needs 6 bytes and the later "a new text" needs 10, so neither fits in 4.
    EXPECT_FALSE(AtomicFile::Append(File(), 11, "three|", error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(ReadText(File()), "head|one|2|");
    EXPECT_FALSE(AtomicFile::Write(File(), "a new text", error));
    EXPECT_EQ(ReadText(File()), "head|one|2|");
    EXPECT_TRUE(AtomicFile::Append(File(), 11, "3|", error)) << "what fits is written";
    // The append took 2 of the 4 bytes, so ab just fits. Its rename frees the 13 bytes of the old
    // file, and that makes room for the 10 of the next write.
    EXPECT_TRUE(AtomicFile::Write(File(), "ab", error));
    EXPECT_TRUE(AtomicFile::Write(File(), "a new text", error)) << "a replaced file gives its room back";
    EXPECT_EQ(ReadText(File()), "a new text");
}

TEST_F(AtomicFileTest, AWriteIntoAMissingFolderFailsAndSaysSo) {
    gridlark::testing::LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(Root() / "no" / "such" / "folder" / "f", "x"));
    EXPECT_TRUE(log.Contains("[AtomicFile] Cannot create"));
}

TEST_F(AtomicFileTest, TwoWritersOfOneFileNeverShareATemporaryFile) {
    // The second writer runs while the first is between its write and its rename, as a second process
    // on the same folder would.
    std::vector<std::filesystem::path> temps;
    bool second = false;
    AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path& temp) {
        temps.push_back(temp);
        // The flag is set before the nested Write, because that Write calls this same hook;
        // otherwise it would recurse without end. The inner rename finishes first and the outer
        // one follows, so the first writer's text is what stays.
        if (!second) {
            second = true;
            EXPECT_TRUE(AtomicFile::Write(File(), "the second writer's text"));
        }
        return true;
    });
    EXPECT_TRUE(AtomicFile::Write(File(), "the first writer's text"));
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]);
    EXPECT_EQ(temps[0].parent_path(), File().parent_path()) << "the rename stays in one file system";
    EXPECT_EQ(ReadText(File()), "the first writer's text") << "the last rename wins, whole";
}

TEST_F(AtomicFileTest, LeftOverTemporaryFilesAreSweptAndNothingElse) {
    const std::filesystem::path nested = Root() / "Data" / "store.zqgl";
    std::filesystem::create_directories(nested.parent_path());
    ASSERT_TRUE(AtomicFile::Write(nested, "kept"));
    AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });  // killed
    EXPECT_FALSE(AtomicFile::Write(nested, "lost"));
    AtomicFile::SetBeforeRenameHook(nullptr);
    gridlark::testing::WriteText(Root() / "Prefs.json.tmp", "{");  // an older version's temporary name
    gridlark::testing::WriteText(Root() / "notes.txt", "not ours to remove");

    gridlark::testing::LogCapture log;
    // The two are the temporary file of the stopped write, one folder down, and Prefs.json.tmp at
    // the top.
    EXPECT_EQ(AtomicFile::RemoveLeftovers(Root()), 2);
    EXPECT_EQ(log.Count("left over by a save that did not finish"), 2u) << log.Joined();
    EXPECT_EQ(ReadText(nested), "kept");
    EXPECT_TRUE(std::filesystem::exists(Root() / "notes.txt"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Root()))
        EXPECT_FALSE(AtomicFile::IsTempFile(entry.path())) << entry.path();
}

}  // namespace
}  // namespace gridlark::platform
