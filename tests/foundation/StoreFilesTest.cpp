// The store files' failure and group rules, driven through the registry as the game builds it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "app/DataRegistry.h"
#include "engine/DifficultyProgressionSO.h"
#include "foundation/DataManager.h"
#include "foundation/StoreFiles.h"
#include "platform/storage/AtomicFile.h"
#include "services/UserInventorySO.h"
#include "support/StoreFolderSnapshot.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::ReadText;
using testing::WriteText;

class StoreFilesTest : public testing::TempDataDir {
  protected:
    ~StoreFilesTest() override { platform::AtomicFile::SetBeforeRenameHook(nullptr); }
    void Start() {
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
    }
    std::filesystem::path FileOf(const std::string& p_type) const {
        return StoreFolder() / (p_type + ".zqgl.dev");
    }
    static UserInventorySO& Inventory() { return *DataManager::UserInventory(); }
};

// A fault that makes every save fail while it lasts; false when this machine cannot make it.
struct SaveFault {
    const char* kind;
    bool keepsOldFile;  // an old file exists while the fault lasts
    std::function<bool(const std::filesystem::path& p_root, const std::filesystem::path& p_storeFolder)>
        begin;
    std::function<void(const std::filesystem::path& p_storeFolder)> end;
};

const SaveFault kSaveFaults[] = {
    // The file size limit stands in for a full disk: writes past it fail with EFBIG, also for root.
    {"disk full", true,
     [](const auto&, const auto&) {
         ::signal(SIGXFSZ, SIG_IGN);
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = 16;
         return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
     },
     [](const auto&) {
         rlimit limit{};
         ::getrlimit(RLIMIT_FSIZE, &limit);
         limit.rlim_cur = limit.rlim_max;
         ::setrlimit(RLIMIT_FSIZE, &limit);
         ::signal(SIGXFSZ, SIG_DFL);
     }},
    {"read-only folder", true,
     [](const auto&, const auto& p_storeFolder) {
         std::filesystem::permissions(
             p_storeFolder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return ::access(p_storeFolder.c_str(), W_OK) != 0;  // root writes anyway
     },
     [](const auto& p_storeFolder) {
         std::filesystem::permissions(p_storeFolder, std::filesystem::perms::owner_all);
     }},
    // A data folder whose parent is a file cannot be made, whoever asks.
    {"folder under a file", false,
     [](const auto& p_root, const auto&) {
         WriteText(p_root / "blocker", "a file");
         ::setenv("GRIDLARK_DATA_DIR", (p_root / "blocker" / "data").c_str(), 1);
         return true;
     },
     [](const auto& p_storeFolder) {
         ::setenv("GRIDLARK_DATA_DIR", p_storeFolder.parent_path().c_str(), 1);
     }},
};

TEST_F(StoreFilesTest, AFailingSaveIsLoggedOnceKeepsTheOldFileAndTheGameGoesOn) {
    for (const SaveFault& fault : kSaveFaults) {
        SCOPED_TRACE(fault.kind);
        std::filesystem::remove_all(StoreFolder());
        Start();
        Inventory().SaveData();
        const std::string old = ReadText(FileOf("UserInventorySO"));
        LogCapture log;
        if (!fault.begin(Root(), StoreFolder())) {
            fault.end(StoreFolder());
            std::cout << "[ SKIPPED  ] " << fault.kind << ": this machine cannot make the fault\n";
            continue;
        }
        for (int save = 0; save < 5; ++save) Inventory().ModifyCoinsValue(10, false);
        fault.end(StoreFolder());
        EXPECT_EQ(log.Count("[DataManager] UserInventorySO.zqgl.dev could not be saved"), 1u) << log.Joined();
        EXPECT_EQ(Inventory().Coins(), 1050) << "the game goes on with its values";
        if (fault.keepsOldFile) {
            EXPECT_EQ(ReadText(FileOf("UserInventorySO")), old);
        }
        for (const auto& entry : std::filesystem::directory_iterator(StoreFolder()))
            EXPECT_FALSE(platform::AtomicFile::IsTempFile(entry.path())) << entry.path();

        Inventory().ModifyCoinsValue(10, false);
        // The same file saved again says so; a folder that was never there has no file to recover.
        EXPECT_EQ(log.Contains("[DataManager] UserInventorySO.zqgl.dev is saved again"), fault.keepsOldFile);
        EXPECT_NE(ReadText(FileOf("UserInventorySO")).find("1060"), std::string::npos);
    }
}

TEST_F(StoreFilesTest, AGroupLandsWholeOrNotAtAllWhereverTheProcessStops) {
    Start();
    Inventory().SaveData();
    const std::string inventoryBefore = ReadText(FileOf("UserInventorySO"));
    // The group's writes: the journal first, then the two files.
    for (int stopAt = 0; stopAt <= 3; ++stopAt) {
        SCOPED_TRACE(stopAt);
        WriteText(FileOf("UserInventorySO"), inventoryBefore);
        std::filesystem::remove(FileOf("DifficultyProgressionSO"));
        Start();
        // The process stops just before write stopAt + 1 lands: the disk keeps what it held then.
        int writes = 0;
        std::optional<std::map<std::string, std::string>> atStop;
        platform::AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path&) {
            if (++writes == stopAt + 1) atStop = testing::SnapshotFolder(StoreFolder());
            return true;
        });
        {
            StoreFiles::Group group;
            Inventory().ModifyCoinsValue(5, false);
            {
                StoreFiles::Group inner;  // joins the outer group
                DataManager::DifficultyProgression()->SetLastDifficultyPlayed(E_SudokuDifficulty::hard);
            }
            EXPECT_FALSE(std::filesystem::exists(FileOf("DifficultyProgressionSO")))
                << "held until the group ends";
            Inventory().LoadData();
            EXPECT_EQ(Inventory().Coins(), 1005) << "a read in the group sees the held text";
        }
        platform::AtomicFile::SetBeforeRenameHook(nullptr);
        EXPECT_EQ(writes, 3);
        if (atStop) testing::RestoreFolder(StoreFolder(), *atStop);
        LogCapture log;
        Start();                         // the next start
        const bool landed = stopAt > 0;  // the journal was written
        EXPECT_EQ(Inventory().Coins(), landed ? 1005 : 1000);
        EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(),
                  landed ? E_SudokuDifficulty::hard : E_SudokuDifficulty::none);
        EXPECT_EQ(log.Contains("[DataManager] Finishing the 2 saves of a group that a stop interrupted"),
                  stopAt == 1 || stopAt == 2)
            << log.Joined();
        EXPECT_FALSE(std::filesystem::exists(StoreFiles::JournalPath(StoreFolder())));
    }
}

TEST_F(StoreFilesTest, AJournalThatIsNotWholeChangesNoFile) {
    Start();
    Inventory().SaveData();
    const std::string inventory = ReadText(FileOf("UserInventorySO"));
    const std::string journals[] = {
        "gridlark-journal 1\nW UserInventorySO.zqgl.dev 99\n{\"_coins\":1}\nend\n",  // cut short
        "gridlark-journal 1\nW ../escape 2\n{}\nend\n",                         // a path out of the folder
        "gridlark-journal 1\nW UserInventorySO.zqgl.dev 12\n{\"_coins\":1}\n",  // no end line
        "gridlark-journal 1\nW UserInventorySO.zqgl.dev 18446744073709551615\nend\n",  // the length wraps
        "gridlark-journal 1\nA UserInventorySO.zqgl.dev 2\n{}\nend\n",  // an append without its offset
        "random text",
    };
    for (const std::string& journal : journals) {
        SCOPED_TRACE(journal);
        WriteText(StoreFiles::JournalPath(StoreFolder()), journal);
        LogCapture log;
        Start();
        EXPECT_TRUE(log.Contains("stores.journal is not a whole journal")) << log.Joined();
        EXPECT_EQ(ReadText(FileOf("UserInventorySO")), inventory);
        EXPECT_FALSE(std::filesystem::exists(StoreFolder().parent_path() / "escape"));
        EXPECT_EQ(ReadText(StoreFolder() / "stores.journal.corrupt"), journal);
    }
}

// A whole journal that names no file (a group stopped before it held any save) leaves nothing to finish:
// the next start removes it and changes no file.
TEST_F(StoreFilesTest, AWholeJournalThatNamesNoFileIsRemovedByTheNextStart) {
    Start();
    Inventory().SaveData();
    const std::string inventory = ReadText(FileOf("UserInventorySO"));
    WriteText(StoreFiles::JournalPath(StoreFolder()), "gridlark-journal 1\nend\n");
    Start();
    EXPECT_FALSE(std::filesystem::exists(StoreFiles::JournalPath(StoreFolder())));
    EXPECT_EQ(ReadText(FileOf("UserInventorySO")), inventory);
}

}  // namespace
}  // namespace gridlark
