// The game executable refuses a data folder that another game process owns.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/storage/DataFolderLock.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

class DataFolderOwnerTest : public testing::TempDataDir {
  protected:
    // Runs the game headless for a frame on the test's data folder; its exit status.
    int RunGame() const {
        const char* bin = std::getenv("GRIDLARK_TEST_BIN");
        const std::filesystem::path binary = std::filesystem::path(bin ? bin : "") / "gridlark";
        const std::string command = binary.string() + " --headless --frames 1 --environment Development 2>" +
                                    (Root() / "stderr.txt").string() + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(DataFolderOwnerTest, ASecondGameOnTheSameDataFolderStopsAndSaysWhy) {
    const char* bin = std::getenv("GRIDLARK_TEST_BIN");
    if (!bin || !std::filesystem::exists(std::filesystem::path(bin) / "gridlark"))
        GTEST_SKIP() << "run through ctest";
    std::string error;
    auto owner = platform::DataFolderLock::Acquire(DataFolder(), error);
    ASSERT_NE(owner, nullptr) << error;
    EXPECT_EQ(RunGame(), 3);
    EXPECT_NE(testing::ReadText(Root() / "stderr.txt").find("is in use by another game process"),
              std::string::npos)
        << testing::ReadText(Root() / "stderr.txt");
    EXPECT_FALSE(std::filesystem::exists(StoreFolder())) << "the refused game wrote nothing";

    owner.reset();
    EXPECT_EQ(RunGame(), 0) << testing::ReadText(Root() / "stderr.txt");
}

}  // namespace
}  // namespace gridlark
