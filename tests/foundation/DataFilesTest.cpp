/*
 * Checks how the data stores are loaded from, saved to and recovered from their files, in the
 * plain development form and the encrypted production form. Most tests write a file first and then
 * call Start, which builds a new registry whose stores load from the folder. Calling Start again
 * within a test plays the part of a restart: what was in memory is gone and the files decide. The
 * encryption type, the registry and the rename hook are static state, so the order of these calls
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/DifficultyProgressionSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/DataManager.h"
#include "foundation/EncryptionUtility.h"
#include "foundation/SaveLoadObject.h"
#include "foundation/SettingsSO.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/AtomicFile.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/UserInventorySO.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::ReadText;
using testing::WriteText;
using Encrypt = DataManager::E_EncryptType;

class DataFilesTest : public testing::TempDataDir {
  protected:
    // The hook is static and would otherwise stay in force for the saves of later tests.
    ~DataFilesTest() override { platform::AtomicFile::SetBeforeRenameHook(nullptr); }

    // A start of the game: new stores, a new registry, one frame for its start.
    DataManager* Start(E_GameEnvironment p_environment = E_GameEnvironment::Development) {
        DataManager* registry = BuildDataRegistry(p_environment);
        engine().Frame();
        return registry;
    }
    std::filesystem::path StoreFile(const std::string& p_name) const { return StoreFolder() / p_name; }
};

// The two environments use different file names, so both kinds of file can lie side by side in one
// folder. Start switches the encryption type, and the same calls then read and write the other
// file.
TEST_F(DataFilesTest, DevelopmentFilesArePlainJsonAndProductionFilesAreEncrypted) {
    Start(E_GameEnvironment::Development);
    EXPECT_EQ(DataManager::EncryptType, Encrypt::NoEncrypt);
    DataManager::UserInventory()->SaveData();
    // The whole text is compared, so the order of the fields and the lack of spaces are part of
    // the format being checked.
    EXPECT_EQ(ReadText(StoreFile("UserInventorySO.zqgl.dev")),
              R"({"_experience":0,"_coins":1000,"_hints":5,"_bombs":3,"_magicNotes":5})");
    // GetFilePath gives the production name even in development; the .dev ending is not part of
    // its result.
    EXPECT_EQ(DataManager::GetFilePath("SettingsSO"), StoreFolder() / "SettingsSO.zqgl");

    Start(E_GameEnvironment::Production);
    EXPECT_EQ(DataManager::EncryptType, Encrypt::Encrypt);
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 1000)
        << "the development file is not read in production";
    // Names one field only. The load changes the coins and leaves the rest, and the save below
    // then writes all the fields, with 77 coins among defaults.
    WriteText(StoreFile("UserInventorySO.zqgl"), EncryptionUtility::EncryptString(R"({"_coins":77})"));
    DataManager::UserInventory()->LoadData();
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 77);
    DataManager::UserInventory()->SaveData();
    const std::string text = ReadText(StoreFile("UserInventorySO.zqgl"));
    const auto raw = platform::Crypto::Base64Decode(text);
    ASSERT_TRUE(raw);
    // Beyond the first 16 bytes the data must fill whole blocks of 16: 96 decoded bytes, for
    // example, leave 80, which is five blocks.
    EXPECT_EQ((raw->size() - 16) % 16, 0u);
    EXPECT_EQ(EncryptionUtility::DecryptString(text),
              R"({"_experience":0,"_coins":77,"_hints":5,"_bombs":3,"_magicNotes":5})");
    EXPECT_NE(ReadText(StoreFile("UserInventorySO.zqgl.dev")).find("1000"), std::string::npos)
        << "production never writes the development file";
}

TEST_F(DataFilesTest, AFirstStartKeepsEveryDefaultAndLoadsInOrder) {
    // Has to exist before Start, because the loading lines are logged while the registry starts.
    LogCapture log;
    Start();
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 1000);
    EXPECT_EQ(DataManager::UserInventory()->Hints(), 5);
    EXPECT_EQ(DataManager::UserInventory()->MagicNotes(), 5);
    EXPECT_EQ(DataManager::UserInventory()->Bombs(), 3);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), 0);
    std::vector<std::string> order;
    for (const std::string& line : log.Lines()) {
        // The prefix is 22 characters long, so substr leaves just the name of the store.
        if (line.starts_with("[DataManager] Loading ")) order.push_back(line.substr(22));
    }
    // The full list is compared in order, so adding, removing or moving a store in the registry
    // means changing it here too. The bid floor class appears twice because it has two instances,
    // told apart by the text in brackets.
    const std::vector<std::string> expected = {"UserDataSO",
                                               "UserProfileSO",
                                               "OfflineRequestsQueueSO",
                                               "ABTestSO",
                                               "AdsDataSO",
                                               "UserInventorySO",
                                               "UserProgressSO",
                                               "SettingsSO",
                                               "SudokuSaveSystemSO",
                                               "DailyChallengeSO",
                                               "DailyChallengeHabitBasedLevelsSO",
                                               "DailyRewardSO",
                                               "TutorialSO",
                                               "ShopDataSO",
                                               "LeaderboardsDataSO",
                                               "ClubDataSO",
                                               "RaForBoostersSO",
                                               "RoadmapEventsSO",
                                               "RoadmapLevelsSO",
                                               "WinStreakEventSO",
                                               "LevelFeedbackDataSO",
                                               "DifficultyProgressionSO",
                                               "MotivationalMessagesSO",
                                               "AutomaticAutocompleteSO",
                                               "DailyStreakCounterSO",
                                               "SudokuStreakCounterSO",
                                               "AdBidFloorRequestBonusSO (interstitials)",
                                               "AdBidFloorRequestBonusSO (rewarded)",
                                               "PrivacyOptionsDataSO"};
    EXPECT_EQ(order, expected);
}

// The file is encrypted with the device id as its password instead of the default one, so it can
// load only if the id is tried as well.
TEST_F(DataFilesTest, AProductionFileOfTheDevicePasswordLoadsThroughTheFallback) {
    const std::string deviceId = "00112233445566778899aabbccddeeff";
    // Comes before Start, since the stores load there and need the id at that moment.
    SetDeviceId(deviceId);
    WriteText(StoreFile("UserInventorySO.zqgl"),
              EncryptionUtility::EncryptString(R"({"_coins":321})", deviceId));
    Start(E_GameEnvironment::Production);
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 321);
}

// Three kinds of field in one file: _coins is taken, _unknown is passed over, and _hints holds a
// text where a number belongs, so it keeps its default of 5 and is logged. _bombs is not named and
// stays at 3.
TEST_F(DataFilesTest, APartialFileOverwritesOnlyTheFieldsItNames) {
    WriteText(StoreFile("UserInventorySO.zqgl.dev"), R"({"_coins":50,"_unknown":1,"_hints":"many"})");
    LogCapture log;
    Start();
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 50);
    EXPECT_EQ(DataManager::UserInventory()->Hints(), 5);
    EXPECT_EQ(DataManager::UserInventory()->Bombs(), 3);
    EXPECT_TRUE(log.Contains("UserInventorySO._hints has the wrong type"));
}

// One way to spoil a file. The contents come from a function so that each case can build its own
// text, encrypted, cut or random, when its turn comes.
struct CorruptCase {
    const char* kind;
    E_GameEnvironment environment;
    std::function<std::string()> contents;
};

TEST_F(DataFilesTest, AnUnreadableFileIsMovedAsideAndTheNextStoresStillLoad) {
    // Its values differ from the defaults of 1000 and 5, so a broken file that was read after all
    // would show in the checks. Both this and the encrypted text are captured by reference and
    // must outlive the table.
    const std::string good = R"({"_coins":5,"_hints":6})";
    const std::string encrypted = EncryptionUtility::EncryptString(good);
    const CorruptCase cases[] = {
        {"truncated", E_GameEnvironment::Production,
         [&] { return encrypted.substr(0, encrypted.size() / 2); }},
        {"not Base64", E_GameEnvironment::Production, [&] { return good; }},
        {"wrong key", E_GameEnvironment::Production,
         [&] { return EncryptionUtility::EncryptString(good, "other17charsPass"); }},
        {"empty", E_GameEnvironment::Production, [] { return std::string(); }},
        {"random bytes", E_GameEnvironment::Production,
         [] {
             auto b = platform::Crypto::RandomBytes(300);
             return std::string(b.begin(), b.end());
         }},
        {"truncated JSON", E_GameEnvironment::Development, [&] { return good.substr(0, 9); }},
        {"empty", E_GameEnvironment::Development, [] { return std::string(); }},
        {"random bytes", E_GameEnvironment::Development,
         [] {
             auto b = platform::Crypto::RandomBytes(300);
             return std::string(b.begin(), b.end());
         }},
        {"not an object", E_GameEnvironment::Development, [] { return std::string("[5,6]"); }},
    };
    // Each round spoils the inventory file, leaves a good file for a store that loads later, and
    // starts the game. The inventory must fall back to its defaults, the later store must still
    // load, and the bad file must end up under a .corrupt name.
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.kind);
        // Clears what the previous round left; otherwise its .corrupt file or its fresh save could
        // satisfy the checks of this one.
        std::filesystem::remove_all(StoreFolder());
        const bool production = c.environment == E_GameEnvironment::Production;
        const std::string ext = production ? ".zqgl" : ".zqgl.dev";
        // Called once and kept, because random bytes and encrypted texts come out different on
        // each call, and the .corrupt file is compared with exactly what was written.
        const std::string contents = c.contents();
        WriteText(StoreFile("UserInventorySO" + ext), contents);
        // The streak counter comes after the inventory in the loading order, so its value of 4
        // shows that the failure did not end the loading.
        const std::string later = R"({"_streakAmount":4,"_isStreakCounterActive":true})";
        WriteText(StoreFile("SudokuStreakCounterSO" + ext),
                  production ? EncryptionUtility::EncryptString(later) : later);
        LogCapture log;
        Start(c.environment);
        EXPECT_EQ(DataManager::UserInventory()->Coins(), 1000);
        EXPECT_EQ(DataManager::UserInventory()->Hints(), 5);
        EXPECT_EQ(DataManager::SudokuStreakCounter()->StreakAmount(), 4) << "the stores after it still load";
        EXPECT_FALSE(std::filesystem::exists(StoreFile("UserInventorySO" + ext)));
        EXPECT_EQ(ReadText(StoreFile("UserInventorySO" + ext + ".corrupt")), contents) << "nothing is lost";
        EXPECT_TRUE(log.Contains("[DataManager] UserInventorySO" + ext + " could not be read"))
            << log.Joined();
        // The message about an unreadable file must not carry the data password into the log.
        EXPECT_FALSE(log.Contains(GRIDLARK_DATA_PASSWORD));
        DataManager::UserInventory()->SaveData();
        EXPECT_TRUE(std::filesystem::exists(StoreFile("UserInventorySO" + ext)))
            << "the next save writes a fresh file";
    }
}

// On the first start neither instance has a file of its own, so both take 12.5 from the shared one
// and write it to their own files at once. From then on their own files count, and the shared one
// is no longer read.
TEST_F(DataFilesTest, EachBidFloorStoreHasItsOwnFileAndReadsTheOldSharedFileOnce) {
    WriteText(StoreFile("AdBidFloorRequestBonusSO.zqgl.dev"), R"({"requestBonus":12.5})");
    Start();
    EXPECT_EQ(DataManager::BidFloorRequestBonus_IS()->requestBonus, 12.5f);
    EXPECT_EQ(DataManager::BidFloorRequestBonus_RV()->requestBonus, 12.5f);
    EXPECT_EQ(ReadText(StoreFile("AdBidFloorRequestBonusSO_IS.zqgl.dev")), R"({"requestBonus":12.5})");
    EXPECT_EQ(ReadText(StoreFile("AdBidFloorRequestBonusSO_RV.zqgl.dev")), R"({"requestBonus":12.5})");

    DataManager::BidFloorRequestBonus_IS()->requestBonus = 20;
    DataManager::BidFloorRequestBonus_IS()->SaveData();
    // A value that must turn up in neither instance: after the restart one has its saved 20 and
    // the other still 12.5.
    WriteText(StoreFile("AdBidFloorRequestBonusSO.zqgl.dev"), R"({"requestBonus":99})");
    Start();
    EXPECT_EQ(DataManager::BidFloorRequestBonus_IS()->requestBonus, 20.0f)
        << "the instances no longer share a file";
    EXPECT_EQ(DataManager::BidFloorRequestBonus_RV()->requestBonus, 12.5f)
        << "the shared file is read only once";

    // Deleting one instance removes the shared file along with its own. If the shared file stayed,
    // the next start would find no own file and take the old value again. The other instance keeps
    // its file.
    DataManager::BidFloorRequestBonus_IS()->DeleteData();
    EXPECT_FALSE(std::filesystem::exists(StoreFile("AdBidFloorRequestBonusSO.zqgl.dev")));
    EXPECT_FALSE(std::filesystem::exists(StoreFile("AdBidFloorRequestBonusSO_IS.zqgl.dev")));
    EXPECT_TRUE(std::filesystem::exists(StoreFile("AdBidFloorRequestBonusSO_RV.zqgl.dev")));
}

// A save writes its data first and renames it into place afterwards, so stopping between the two
// steps must leave the old file whole.
TEST_F(DataFilesTest, ACrashBetweenWriteAndRenameKeepsTheLastSavedStore) {
    WriteText(StoreFile("DifficultyProgressionSO.zqgl"),
              EncryptionUtility::EncryptString(R"({"_lastDifficultyPlayed":2})"));
    Start(E_GameEnvironment::Production);
    ASSERT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), E_SudokuDifficulty::hard);
    // Changes the value in memory, so that the save below would overwrite the stored 2, which
    // reads back as hard, if it went through.
    DataManager::DifficultyProgression()->ResetData();
    // Returning false makes the save stop just before the rename.
    platform::AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
    DataManager::DifficultyProgression()->SaveData();  // the process dies before the rename
    // Removed before the restart so that the new start runs with normal saves.
    platform::AtomicFile::SetBeforeRenameHook(nullptr);
    // Builds new stores, so the value checked next comes from the file and not from the reset one
    // in memory.
    Start(E_GameEnvironment::Production);
    EXPECT_EQ(DataManager::DifficultyProgression()->LastDifficultyPlayed(), E_SudokuDifficulty::hard);
}

// A minimal store with one field. The member starts at 0 and ResetData sets 10, so a 10 in a new
// store can come only from ResetData having run. Its class name also gives the name of its file.
class CounterSaveSO final : public SaveLoadObject {
  public:
    GRIDLARK_SERIALIZABLE(CounterSaveSO)
    void Fields(auto& v) { v("_count", _count); }
    void ResetData() override { _count = 10; }
    int32_t _count = 0;
};

TEST_F(DataFilesTest, ASaveLoadObjectTakesItsDefaultsFromResetData) {
    auto* store = platform::DataAsset::Create<CounterSaveSO>();
    EXPECT_EQ(store->_count, 10) << "the enable hook runs the subclass's reset";
    store->_count = 3;
    store->SaveData();
    EXPECT_EQ(ReadText(StoreFile("CounterSaveSO.zqgl.dev")), R"({"_count":3})");
    // Differs from the saved 3, so getting 3 back shows that the load really replaced the value in
    // memory.
    store->_count = 4;
    store->LoadData();
    EXPECT_EQ(store->_count, 3);
    // Does two things, both checked below: it removes the file and puts the value in memory back
    // to the one from ResetData.
    store->DeleteData();
    EXPECT_EQ(store->_count, 10);
    EXPECT_FALSE(std::filesystem::exists(StoreFile("CounterSaveSO.zqgl.dev")));
    store->LoadData();
    EXPECT_EQ(store->_count, 10) << "without a file the store keeps its values";
}

// The data does not change between the saves, yet the two texts must differ, because each
// encryption uses a new IV. That is why the decrypted texts are compared, not the files.
TEST_F(DataFilesTest, SavingTwiceRewritesTheFileWithAFreshIv) {
    Start(E_GameEnvironment::Production);
    DataManager::Settings()->SaveData();
    const std::string first = ReadText(StoreFile("SettingsSO.zqgl"));
    DataManager::Settings()->SaveData();
    const std::string second = ReadText(StoreFile("SettingsSO.zqgl"));
    EXPECT_NE(first, second);
    EXPECT_EQ(EncryptionUtility::DecryptString(first), EncryptionUtility::DecryptString(second));
    // GetTextFromLoad returns the text as it lies in the file, still encrypted; decrypting is left
    // to a later step.
    EXPECT_EQ(DataManager::GetTextFromLoad(*DataManager::Settings()), second);
}

}  // namespace
}  // namespace gridlark
