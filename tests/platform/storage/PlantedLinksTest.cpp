// A symbolic link planted where the game writes (the lock, the outside services' record, any file the
// atomic writer replaces) sends nothing to the file it points at: the link is kept aside as
// "<name>.link" with a log line, and the game writes a file of its own in its place.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/sdk/SdkLog.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolderLock.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::LogCapture;
using gridlark::testing::ReadText;
using gridlark::testing::WriteText;

class PlantedLinksTest : public gridlark::testing::TempDataDir {
  protected:
    // A file outside the data folder, as someone else's, and a link to it at p_where.
    std::filesystem::path Plant(const std::filesystem::path& p_where) {
        const std::filesystem::path victim = Root() / "victim.txt";
        WriteText(victim, "someone else's file");
        std::filesystem::permissions(victim, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::others_read);
        std::filesystem::create_directories(p_where.parent_path());
        std::filesystem::create_symlink(victim, p_where);
        return victim;
    }
};

TEST_F(PlantedLinksTest, EveryWriterLeavesTheLinkedFileAsItWasAndWritesItsOwn) {
    struct Writer {
        const char* name;
        std::filesystem::path file;
        std::function<void()> write;
        std::string written;  // what the game's own file holds afterwards; empty: anything
    };
    std::unique_ptr<DataFolderLock> lock;
    const Writer writers[] = {
        {"the lock", DataFolderLock::LockFileOf(DataFolder()),
         [&] {
             std::string error;
             lock = DataFolderLock::Acquire(DataFolder(), error);
             EXPECT_NE(lock, nullptr) << error;
         },
         ""},
        {"the outside services' record", StoreFolder() / "sdk-log.jsonl",
         [] { RecordSdkCall("ads", "Init"); }, "{\"call\":\"Init\",\"service\":\"ads\"}\n"},
        {"an atomic write", StoreFolder() / "UserInventorySO.zqgl.dev",
         [&] { EXPECT_TRUE(AtomicFile::Write(StoreFolder() / "UserInventorySO.zqgl.dev", "{}")); }, "{}"},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        const std::filesystem::path victim = Plant(writer.file);
        LogCapture log;
        writer.write();
        EXPECT_EQ(ReadText(victim), "someone else's file");
        EXPECT_EQ(std::filesystem::status(victim).permissions() & std::filesystem::perms::others_read,
                  std::filesystem::perms::others_read)
            << "its mode is unchanged";
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(writer.file)))
            << "the game's own file";
        if (!writer.written.empty()) EXPECT_EQ(ReadText(writer.file), writer.written);
        std::filesystem::path aside = writer.file;
        aside += ".link";
        EXPECT_TRUE(std::filesystem::is_symlink(aside));
        EXPECT_EQ(std::filesystem::read_symlink(aside), victim) << "the link is kept";
        EXPECT_TRUE(log.Contains("is a link to " + victim.string())) << log.Joined();
        lock.reset();
        std::filesystem::remove(victim);
    }
}

TEST_F(PlantedLinksTest, ALinkAtTheLockIsNoObstacleToTheNextStart) {
    Plant(DataFolderLock::LockFileOf(DataFolder()));
    std::string error;
    auto first = DataFolderLock::Acquire(DataFolder(), error);
    ASSERT_NE(first, nullptr) << error;
    EXPECT_EQ(DataFolderLock::Acquire(DataFolder(), error), nullptr) << "the game's own lock holds";
    first.reset();
    EXPECT_NE(DataFolderLock::Acquire(DataFolder(), error), nullptr);
}

}  // namespace
}  // namespace gridlark::platform
