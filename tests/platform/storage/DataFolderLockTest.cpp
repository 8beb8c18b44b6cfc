/*
 * Tests the lock that gives one owner at a time the data folder. Acquire returns an owning
 * pointer, or null with the reason in error; destroying the object gives the lock up. Acquire also
 * sweeps the temporary files of unfinished saves, so a new owner starts without them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/storage/DataFolderLock.h"
#include "support/TempDataDir.h"

namespace gridlark::platform {
namespace {

using gridlark::testing::LogCapture;
using gridlark::testing::WriteText;

class DataFolderLockTest : public gridlark::testing::TempDataDir {};

TEST_F(DataFolderLockTest, OneOwnerAtATimeAndNoLockOutlivesItsOwner) {
    std::string error;
    auto owner = DataFolderLock::Acquire(Root(), error);
    ASSERT_NE(owner, nullptr) << error;
    {
        LogCapture log;
        // The second attempt comes from the same process and is still refused, so the pid in the
        // message is our own.
        EXPECT_EQ(DataFolderLock::Acquire(Root(), error), nullptr);
        EXPECT_NE(error.find("is in use by another game process (pid " + std::to_string(::getpid()) + ")"),
                  std::string::npos)
            << error;
        EXPECT_TRUE(log.Contains("[DataFolderLock] The data folder is not ours"));
    }
    // Released in a step of its own: in a plain assignment Acquire would run while the old lock
    // was still held, and fail.
    owner.reset();
    owner = DataFolderLock::Acquire(Root(), error);
    EXPECT_NE(owner, nullptr) << "the lock went with its owner";
}

TEST_F(DataFolderLockTest, TheOwnerSweepsWhatAKilledOwnerLeft) {
    WriteText(Root() / "Data" / "UserInventorySO.zqgl.4242-7.tmp", "half a save");
    WriteText(Root() / "Data" / "UserInventorySO.zqgl", "the save");
    std::string error;
    LogCapture log;
    const auto owner = DataFolderLock::Acquire(Root(), error);
    ASSERT_NE(owner, nullptr);
    EXPECT_FALSE(std::filesystem::exists(Root() / "Data" / "UserInventorySO.zqgl.4242-7.tmp"));
    EXPECT_TRUE(std::filesystem::exists(Root() / "Data" / "UserInventorySO.zqgl"));
    EXPECT_TRUE(log.Contains("left over by a save that did not finish"));
}

TEST_F(DataFolderLockTest, AFolderThatCannotHoldTheLockIsRefused) {
    WriteText(Root() / "blocker", "a file, not a folder");
    std::string error;
    EXPECT_EQ(DataFolderLock::Acquire(Root() / "blocker", error), nullptr);
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

}  // namespace
}  // namespace gridlark::platform
