// The game executable refuses a data folder that another game process owns, and plays a read-only one
// without saving.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/storage/DataFolderLock.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

// Sets or clears the immutable mark of every file and folder of a tree: the kernel then refuses every
// change in it, to root as well (tests run as root, who writes through permission bits), as it would
// in a read-only mount. False when this machine does not allow it.
bool SetImmutable(const std::filesystem::path& p_root, bool p_on) {
    std::vector<std::filesystem::path> paths{p_root};
    for (const auto& entry : std::filesystem::recursive_directory_iterator(p_root))
        if (!entry.is_symlink()) paths.push_back(entry.path());
    bool all = true;
    for (const std::filesystem::path& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        int flags = 0;
        bool done = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = p_on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        all = all && done;
        if (fd >= 0) ::close(fd);
    }
    return all;
}

// Every file of the tree with its text.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& p_root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(p_root))
        if (entry.is_regular_file()) files[entry.path().string()] = testing::ReadText(entry.path());
    return files;
}

class DataFolderOwnerTest : public testing::TempDataDir {
  protected:
    ~DataFolderOwnerTest() override {
        if (std::filesystem::exists(DataFolder())) SetImmutable(DataFolder(), false);
    }
    static bool HaveGame() {
        const char* bin = std::getenv("GRIDLARK_TEST_BIN");
        return bin && std::filesystem::exists(std::filesystem::path(bin) / "gridlark");
    }
    // Runs the game headless for some frames on the test's data folder; its exit status. Its log goes
    // to Output().
    int RunGame(int p_frames = 1) const {
        const char* bin = std::getenv("GRIDLARK_TEST_BIN");
        const std::filesystem::path binary = std::filesystem::path(bin ? bin : "") / "gridlark";
        const std::string command = binary.string() + " --headless --frames " + std::to_string(p_frames) +
                                    " --environment Development >/dev/null 2>" +
                                    (Root() / "stderr.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Output() const { return testing::ReadText(Root() / "stderr.txt"); }
    static size_t Count(const std::string& p_text, const std::string& p_part) {
        size_t n = 0;
        for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) ++n;
        return n;
    }
};

TEST_F(DataFolderOwnerTest, ASecondGameOnTheSameDataFolderStopsAndSaysWhy) {
    if (!HaveGame()) GTEST_SKIP() << "run through ctest";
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

TEST_F(DataFolderOwnerTest, AReadOnlyDataFolderIsPlayedWithoutSavingAndSaysSoOnce) {
    if (!HaveGame()) GTEST_SKIP() << "run through ctest";
    ASSERT_EQ(RunGame(120), 0) << Output();  // a first start leaves its files
    const std::map<std::string, std::string> before = Snapshot(DataFolder());
    ASSERT_FALSE(before.empty());
    if (!SetImmutable(DataFolder(), true)) GTEST_SKIP() << "this machine cannot make a folder read-only";

    EXPECT_EQ(RunGame(120), 0) << Output();
    const std::string output = Output();
    EXPECT_EQ(Count(output, "is read-only: the game runs without saving"), 1u) << output;
    for (const char* failure : {"could not be saved", "[AtomicFile]", "Cannot", "not ours"})
        EXPECT_EQ(Count(output, failure), 0u) << failure << "\n" << output;
    EXPECT_EQ(Snapshot(DataFolder()), before) << "every file as it was";
}

}  // namespace
}  // namespace gridlark
