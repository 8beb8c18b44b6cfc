/*
 * Checks what account recovery, the experiment reset and the full erase do to each store, both to
 * its file and to its value in memory. One table gives for each store the JSON to start from, a
 * probe into memory and the expected outcome. The fixture writes these files, starts the registry
 * on them and confirms the loaded values; a test then runs one routine and compares the stores
 * with a column of the table. The order of the wipes is checked apart from this, on the steps the
 * store table lists.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/DataRegistry.h"
#include "engine/DifficultyProgressionSO.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/DataManager.h"
#include "foundation/StoreTable.h"
#include "platform/storage/Prefs.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/RequestAutoId.h"
#include "services/ShopDataSO.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::ReadText;
using testing::WriteText;

// Keep leaves file and memory alone. Delete removes the file and puts the value in memory back to
// its start. FileOnly removes the file while the value in memory stays as loaded.
enum class Does { Keep, Delete, FileOnly };

// A store's starting file and its expected fate. The reset text is what a new store holds, which
// need not be empty or zero: a new inventory has 1000 coins and 5 hints.
struct Row {
    const char* file;  // without ".zqgl.dev"
    const char* json;
    std::function<std::string()> probe;  // a value in memory, or nothing to look at
    const char* loaded;                  // the probe after the start
    const char* reset;                   // the probe after a delete
    // The experiment reset is checked against the accountRecover column too, as it wipes the same
    // stores.
    Does accountRecover, eraseAll;
};

// std::to_string fixes the form of the expected texts: true becomes "1", and the floating-point 7
// becomes "7.000000".
std::string Str(auto value) { return std::to_string(value); }

// The rows are built anew on each call. Their probes look up the store only when they run, so the
// fixture can use the table before a registry exists.
std::vector<Row> Rows() {
    const auto none = std::function<std::string()>();
    const Does D = Does::Delete, K = Does::Keep, F = Does::FileOnly;
    // Each probed store starts from a value that differs from its reset value, such as 3 against
    // 999 for the last difficulty. Otherwise a wipe that did nothing would pass. Rows without a
    // probe check only the file.
    return {
        {"UserProfileSO", R"({"username":"Ann"})", [] { return DataManager::UserProfile()->username; }, "Ann",
         "", D, D},
        {"OfflineRequestsQueueSO", R"({"requestList":[{"requestMessage":"m"}]})",
         [] { return Str(DataManager::OfflineRequestsQueue()->requestList.size()); }, "1", "0", D, D},
        {"ABTestSO", "{}", none, "", "", K, F},
        {"AdsDataSO", "{}", none, "", "", K, K},
        {"UserInventorySO", R"({"_coins":5,"_hints":0})",
         [] {
             // Both numbers go into one text, so "5/0" turning into "1000/5" shows that coins and
             // hints were reset together.
             return Str(DataManager::UserInventory()->Coins()) + "/" +
                    Str(DataManager::UserInventory()->Hints());
         },
         "5/0", "1000/5", D, D},
        {"UserProgressSO", "{}", none, "", "", D, D},
        {"DailyChallengeSO", "{}", none, "", "", D, D},
        {"DailyChallengeHabitBasedLevelsSO", "{}", none, "", "", D, D},
        {"DailyRewardSO", "{}", none, "", "", D, D},
        {"SettingsSO", "{}", none, "", "", D, D},
        {"SudokuSavedDataSO", "{}", none, "", "", D, D},
        {"ScoreSystemSaveSO", "{}", none, "", "", D, D},
        {"ComboCounterSaveSO", "{}", none, "", "", D, D},
        {"TutorialSO", R"({"currentTutorialStep":3})",
         [] { return Str(DataManager::Tutorial()->currentTutorialStep); }, "3", "0", D, D},
        {"ShopDataSO", R"({"_areAdsRemoved":true})",
         [] { return Str(DataManager::ShopData()->_areAdsRemoved); }, "1", "0", D, D},
        {"LeaderboardsDataSO", "{}", none, "", "", D, D},
        {"ClubDataSO", "{}", none, "", "", D, D},
        {"RaForBoostersSO", "{}", none, "", "", D, D},
        {"RoadmapEventsSO", "{}", none, "", "", D, D},
        {"RoadmapLevelsSO", "{}", none, "", "", D, D},
        {"WinStreakEventSO", "{}", none, "", "", D, D},
        {"LevelFeedbackDataSO", R"({"_mustShowFeedback":true,"_level":4,"_difficulty":2})",
         [] { return Str(DataManager::LevelFeedback()->MustShowFeedback()); }, "1", "0", D, D},
        {"DifficultyProgressionSO", R"({"_lastDifficultyPlayed":3})",
         [] { return Str(static_cast<int>(DataManager::DifficultyProgression()->LastDifficultyPlayed())); },
         "3", "999", D, D},
        {"MotivationalMessagesSO", R"({"_alreadyShownMotivationalMessages":[1]})", none, "", "", D, D},
        {"AutomaticAutocompleteSO", "{}", none, "", "", D, D},
        {"DailyStreakCounterSO", R"({"_streakAmount":2})",
         [] { return Str(DataManager::DailyStreakCounter()->StreakAmount()); }, "2", "0", D, D},
        {"SudokuStreakCounterSO", R"({"_streakAmount":4,"_isStreakCounterActive":true})",
         [] { return Str(DataManager::SudokuStreakCounter()->StreakAmount()); }, "4", "0", D, D},
        {"AdBidFloorRequestBonusSO_IS", R"({"requestBonus":7})",
         [] { return Str(DataManager::BidFloorRequestBonus_IS()->requestBonus); }, "7.000000", "0.000000", D,
         D},
        {"AdBidFloorRequestBonusSO_RV", R"({"requestBonus":8})",
         [] { return Str(DataManager::BidFloorRequestBonus_RV()->requestBonus); }, "8.000000", "0.000000", D,
         D},
        {"PrivacyOptionsSaveSO", R"({"isUsingPersonalizedAds":false})", none, "", "", F, F},
    };
}

// The account's file is not in the table because the three routines treat it in three ways:
// recovery leaves it byte for byte, the experiment reset writes it anew, and the full erase
// removes the file but not the values in memory.
constexpr const char* kUserData =
    R"({"userId":42,"userAuthToken":"tok","appUpdateType":0,"_currentSession":7,)"
    R"("googleId":"g","googleToken":"gt","googleEmail":"e","googleAuthCode":"c",)"
    R"("hasBeenConnectedToGoogle":true,"appleId":"a","appleToken":"at",)"
    R"("hasBeenConnectedToApple":true})";

class EraseRoutinesTest : public testing::TempDataDir {
  protected:
    // The order matters: the files must be on disk before the registry is built and the frame lets
    // it load them.
    EraseRoutinesTest() {
        for (const Row& row : Rows()) WriteText(Path(row.file), row.json);
        WriteText(Path("UserDataSO"), kUserData);
        BuildDataRegistry(E_GameEnvironment::Development);
        engine().Frame();
        // The file holds no such value, so it is set by hand; recovery can then be seen to clear
        // it.
        DataManager::UserData()->IsUserAuthed = true;
        // Any start other than 1 would do: the routines that restart the ids lead to 1, and the
        // full erase leaves the 9.
        RequestAutoId::Reset(9);
        platform::Prefs::SetString("SoftCloseTimer", "2026-01-15 12:00:00");
        // Saved to disk so that a later Reload would bring the key back if only the copy in memory
        // had been erased.
        platform::Prefs::Save();
        // Proves that the files were really read. Without it, a store that never loaded would hold
        // its reset value from the start and pass as wiped. EXPECT is used because ASSERT returns
        // a value-less result, which a constructor does not allow.
        for (const Row& row : Rows()) {
            if (row.probe) {
                EXPECT_EQ(row.probe(), row.loaded) << row.file << " loaded";
            }
        }
    }
    std::filesystem::path Path(const std::string& p_file) const {
        return StoreFolder() / (p_file + ".zqgl.dev");
    }

    // Takes the column as a pointer to member. For UserInventorySO with Delete, the file must be
    // gone and the probe must read "1000/5"; with Keep, the file must exist and the probe must
    // still read "5/0".
    void ExpectTable(Does Row::*p_column) {
        for (const Row& row : Rows()) {
            const Does does = row.*p_column;
            EXPECT_EQ(std::filesystem::exists(Path(row.file)), does == Does::Keep) << row.file;
            if (row.probe) {
                EXPECT_EQ(row.probe(), does == Does::Delete ? row.reset : row.loaded) << row.file;
            }
        }
    }
};

// The stores each routine wipes, in its order, and whether it removes only the file.
TEST_F(EraseRoutinesTest, EachRoutineWipesItsStoresInItsOrder) {
    using Group = StoreTable::E_EraseGroup;
    // Both groups end with this same run of stores. These are the entries' names and not the file
    // names: the two AdBidFloorRequestBonusSO entries differ here by the word in brackets, on disk
    // by _IS and _RV.
    const std::vector<std::string> gameStores = {"UserInventorySO",
                                                 "UserProgressSO",
                                                 "DailyChallengeSO",
                                                 "DailyChallengeHabitBasedLevelsSO",
                                                 "DailyRewardSO",
                                                 "SettingsSO",
                                                 "SudokuSaveSystemSO",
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
    // Turns a group's steps into names with a mark for file-only wipes, so that one comparison
    // covers which stores are wiped, in what order and how.
    const auto steps = [](Group p_group) {
        std::vector<std::string> names;
        for (const StoreTable::Entry* entry : DataManager::Instance->Stores().EraseSteps(p_group)) {
            const bool fileOnly = entry->Wipe(p_group) == StoreTable::E_Wipe::FileOnly;
            names.push_back(fileOnly ? entry->name + " (file only)" : entry->name);
        }
        return names;
    };
    std::vector<std::string> accountRecover = {"UserProfileSO", "OfflineRequestsQueueSO"};
    accountRecover.insert(accountRecover.end(), gameStores.begin(), gameStores.end());
    EXPECT_EQ(steps(Group::AccountRecover), accountRecover);
    // The full erase adds two stores that recovery does not touch, the account and the
    // experiments, and removes only their files.
    std::vector<std::string> eraseAll = {"UserDataSO (file only)", "UserProfileSO", "OfflineRequestsQueueSO",
                                         "ABTestSO (file only)"};
    eraseAll.insert(eraseAll.end(), gameStores.begin(), gameStores.end());
    EXPECT_EQ(steps(Group::EraseAll), eraseAll);
}

TEST_F(EraseRoutinesTest, AccountRecoveryKeepsTheAccountExperimentsAndAdsData) {
    DataManager::DeleteFilesForAccountRecover();
    ExpectTable(&Row::accountRecover);
    // The file is unchanged although the player is signed out: that flag lives in memory, and the
    // user id stays in both places.
    EXPECT_EQ(ReadText(Path("UserDataSO")), kUserData);
    EXPECT_FALSE(DataManager::UserData()->IsUserAuthed);
    EXPECT_EQ(DataManager::UserData()->userId, 42);
    EXPECT_EQ(RequestAutoId::Peek(), 1);
    EXPECT_TRUE(platform::Prefs::HasKey("SoftCloseTimer"));
}

TEST_F(EraseRoutinesTest, ExperimentResetSignsOutCountsOneStartAndWipesAsForANewAccount) {
    DataManager::DeleteFilesForABTestReset();
    ExpectTable(&Row::accountRecover);
    // The whole text is compared, so a new, renamed or moved field fails here. All values are
    // those of a new account except _currentSession, which is 1 because the reset counts a start.
    EXPECT_EQ(
        ReadText(Path("UserDataSO")),
        R"({"userIP":"","givenConsentDate":"","consentUserInteraction":0,"userDeviceId":"","_isEuropeUser":false,)"
        R"("userId":0,"userAuthToken":"","friendCode":"","appUpdateType":0,)"
        R"("_currentSession":1,)"
        R"("_sessionStartDate":"0001-01-01 00:00:00","googleId":"",)"
        R"("googleToken":"","googleEmail":"","googleAuthCode":"","hasBeenConnectedToGoogle":false,)"
        R"("appleId":"","appleToken":"","appleEmail":"","appleAuthCode":"","hasBeenConnectedToApple":false,)"
        R"("_languageFileUpdateDate":"0001-01-01 00:00:00"})");
    EXPECT_FALSE(DataManager::UserData()->IsPlayerRegistered());
    // Still the text the fixture wrote, so the reset neither deletes nor saves the drawn
    // experiments.
    EXPECT_EQ(ReadText(Path("ABTestSO")), "{}");
    EXPECT_EQ(RequestAutoId::Peek(), 1);
}

TEST_F(EraseRoutinesTest, EraseAllRemovesEveryFileButTheAdsDataAndEveryPreference) {
    LogCapture log;
    DataManager::EraseAllLocalFiles();
    ExpectTable(&Row::eraseAll);
    EXPECT_FALSE(std::filesystem::exists(Path("UserDataSO")));
    EXPECT_EQ(DataManager::UserData()->userId, 42) << "the account stays in memory";
    // The ids run on from 9, unlike after the other two routines, which restart them at 1.
    EXPECT_EQ(RequestAutoId::Peek(), 9);
    // Read again from disk, so the check covers the stored preferences and not just the copy in
    // memory.
    platform::Prefs::Reload();
    EXPECT_FALSE(platform::Prefs::HasKey("SoftCloseTimer"));
    // The message must be the last line, after anything the single deletions log.
    EXPECT_EQ(log.Lines().back(), "[DataManager] All local files were deleted");
}

}  // namespace
}  // namespace gridlark
