#include <gtest/gtest.h>

#include "platform/storage/AtomicFile.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::ReadText;

class AtomicFileTest : public gridlark::testing::TempDataDir {
  protected:
    ~AtomicFileTest() override { AtomicFile::SetBeforeRenameHook(nullptr); }
    std::filesystem::path File() const { return Root() / "store.json"; }
};

TEST_F(AtomicFileTest, WriteCreatesAndReplacesTheWholeFile) {
    ASSERT_TRUE(AtomicFile::Write(File(), "first, a long text"));
    ASSERT_TRUE(AtomicFile::Write(File(), "second"));
    EXPECT_EQ(ReadText(File()), "second");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(File())));
    EXPECT_EQ(AtomicFile::Read(File()), "second");
    EXPECT_EQ(AtomicFile::Read(Root() / "missing"), std::nullopt);
    const auto perms = std::filesystem::status(File()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

TEST_F(AtomicFileTest, ACrashBetweenWriteAndRenameKeepsTheOldFile) {
    ASSERT_TRUE(AtomicFile::Write(File(), "old"));
    std::string tempContents;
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

TEST_F(AtomicFileTest, AWriteIntoAMissingFolderFailsAndSaysSo) {
    gridlark::testing::LogCapture log;
    EXPECT_FALSE(AtomicFile::Write(Root() / "no" / "such" / "folder" / "f", "x"));
    EXPECT_TRUE(log.Contains("[AtomicFile] Cannot create"));
}

}  // namespace
}  // namespace gridlark::platform
