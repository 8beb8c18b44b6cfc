// The store writer as the registry builds it: the order its saves land in, a waiting save replaced by
// the next save of its file, a failure on its thread told on the main thread, and a bounded wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/DifficultyProgressionSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/StoreFiles.h"
#include "foundation/StoreWriter.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/storage/AtomicFile.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserInventorySO.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::ReadText;
using Names = std::vector<std::string>;

class StoreWriterTest : public testing::TempDataDir {
  protected:
    // The writer's thread may be slow on a busy machine: the tests wait for what they handed over to be
    // tried, however long that takes (only a hung writer outlasts this). The bounded wait of a pause or
    // a quit has a test of its own.
    static constexpr std::chrono::minutes kUntilWritten{2};

    ~StoreWriterTest() override {
        platform::AtomicFile::SetBeforeRenameHook(nullptr);
        platform::AtomicFile::SetFreeSpace(std::nullopt);
    }
    // The registry's start with its writer in the mode, every save of the start landed.
    void Start(StoreWriter::E_Mode p_mode) {
        StoreWriter::SetDefaultMode(p_mode);
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
        StoreFiles::Finish(kUntilWritten);
    }
    // From now on, the name of every file a write brings in, in the order they land.
    void RecordRenames() {
        platform::AtomicFile::SetBeforeRenameHook([this](const std::filesystem::path& p_temp) {
            const std::string name = p_temp.filename().string();
            renamed.push_back(name.substr(0, name.find('.')));
            return true;
        });
    }
    std::filesystem::path FileOf(const std::string& p_type) const {
        return StoreFolder() / (p_type + ".zqgl.dev");
    }
    static UserInventorySO& Inventory() { return *DataManager::UserInventory(); }
    static bool Holds(const std::string& p_text, int p_coins) {
        return p_text.find("\"_coins\":" + std::to_string(p_coins)) != std::string::npos;
    }

    Names renamed;
};

TEST_F(StoreWriterTest, AWaitingSaveIsReplacedByTheNextSaveOfItsFileAndReadsSeeIt) {
    Start(StoreWriter::E_Mode::Held);
    const std::string before = ReadText(FileOf("UserInventorySO"));
    RecordRenames();
    for (int save = 0; save < 3; ++save) Inventory().ModifyCoinsValue(10, false);
    const size_t queued = DataManager::OfflineRequestsQueue()->requestList.size();
    for (int request = 0; request < 3; ++request)
        DataManager::OfflineRequestsQueue()->QueueRequest(
            WssRequest(E_WssEndPoint::user_reload, std::nullopt));
    EXPECT_EQ(ReadText(FileOf("UserInventorySO")), before) << "nothing lands before the writer runs";
    Inventory().LoadData();
    EXPECT_EQ(Inventory().Coins(), 1030) << "a read sees the waiting save";

    StoreFiles::Finish(kUntilWritten);
    EXPECT_EQ(std::count(renamed.begin(), renamed.end(), "UserInventorySO"), 1)
        << "three saves of the file, one write";
    EXPECT_TRUE(Holds(ReadText(FileOf("UserInventorySO")), 1030));
    Start(StoreWriter::E_Mode::Held);  // the next start reads the queue's appends, joined while waiting
    EXPECT_EQ(DataManager::OfflineRequestsQueue()->requestList.size(), queued + 3);
}

TEST_F(StoreWriterTest, ASaveLandsAfterEveryEarlierSaveThatNamesItsFile) {
    Start(StoreWriter::E_Mode::Held);
    RecordRenames();
    {
        StoreFiles::Group group;
        Inventory().ModifyCoinsValue(5, false);
        DataManager::DifficultyProgression()->SetLastDifficultyPlayed(E_SudokuDifficulty::hard);
    }
    Inventory().ModifyCoinsValue(7, false);  // follows the group, never joins it
    DataManager::Settings()->SaveData();
    Inventory().ModifyCoinsValue(1, false);  // replaces the save before it, which follows the group
    StoreFiles::Finish(kUntilWritten);
    EXPECT_EQ(renamed, (Names{"stores", "UserInventorySO", "DifficultyProgressionSO", "UserInventorySO",
                              "SettingsSO"}));
    EXPECT_TRUE(Holds(ReadText(FileOf("UserInventorySO")), 1013));
    EXPECT_FALSE(std::filesystem::exists(StoreFiles::JournalPath(StoreFolder())));
}

TEST_F(StoreWriterTest, AFailedSaveOnTheWritersThreadIsToldOnTheMainThreadOnceAndRetried) {
    Start(StoreWriter::E_Mode::Thread);
    Names failed;
    const platform::Subscription told = DataManager::Instance->OnSaveFailed.Subscribe(
        [&](std::string_view p_file, std::string_view) { failed.emplace_back(p_file); });
    LogCapture log;
    platform::MainThreadQueue::Shared().TakeWake();
    platform::AtomicFile::SetFreeSpace(0);
    // Each save waited for, so that none replaces another: the first fails alone, the next ones wait
    // with it and their journal cannot be written either.
    for (int save = 0; save < 3; ++save) {
        Inventory().ModifyCoinsValue(10, false);
        StoreFiles::Finish(kUntilWritten);
    }
    EXPECT_TRUE(failed.empty()) << "told on the main thread, at its next frame";
    EXPECT_TRUE(platform::MainThreadQueue::Shared().TakeWake()) << "a sleeping loop wakes for it";
    EXPECT_EQ(log.Count("[DataManager] UserInventorySO.zqgl.dev could not be saved"), 1u) << log.Joined();
    engine().Frame();
    EXPECT_EQ(failed, (Names{"UserInventorySO.zqgl.dev", "stores.journal"}));
    engine().Frame();
    EXPECT_EQ(failed.size(), 2u) << "once";
    Inventory().LoadData();
    EXPECT_EQ(Inventory().Coins(), 1030) << "the game goes on with its saves in memory";

    platform::AtomicFile::SetFreeSpace(std::nullopt);
    DataManager::Settings()->SaveData();  // the next save lands what waited
    StoreFiles::Finish(kUntilWritten);
    EXPECT_TRUE(Holds(ReadText(FileOf("UserInventorySO")), 1030));
    EXPECT_TRUE(log.Contains("[DataManager] UserInventorySO.zqgl.dev is saved again")) << log.Joined();
    EXPECT_FALSE(std::filesystem::exists(StoreFiles::JournalPath(StoreFolder())));
}

TEST_F(StoreWriterTest, AWaitThatRunsOutSaysSoAndTheSaveStillLands) {
    Start(StoreWriter::E_Mode::Thread);
    // The writer's flush takes as long as the test says.
    std::mutex mutex;
    std::condition_variable released;
    bool disk = false;
    platform::AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path&) {
        std::unique_lock lock(mutex);
        released.wait(lock, [&] { return disk; });
        return true;
    });
    Inventory().ModifyCoinsValue(3, false);
    LogCapture log;
    EXPECT_FALSE(StoreFiles::Finish(std::chrono::milliseconds(20)));
    EXPECT_TRUE(log.Contains("[DataManager] The store writer is still busy after 20 ms; 1 saves wait"))
        << log.Joined();
    {
        std::lock_guard lock(mutex);
        disk = true;
    }
    released.notify_all();
    EXPECT_TRUE(StoreFiles::Finish(kUntilWritten));
    EXPECT_TRUE(Holds(ReadText(FileOf("UserInventorySO")), 1003));
}

}  // namespace
}  // namespace gridlark
