/*
 * Checks that two ways of turning a store into JSON text agree byte for byte. The test builds the
 * registry, plants awkward strings and a float in two stores, then compares what WriteJsonText
 * writes with a dump of the tree from ToJson, store by store. Both sides read the same live
 * fields, so there are no expected texts to update when a store gains a field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DataRegistry.h"
#include "engine/AutomaticAutocompleteSO.h"
#include "engine/DifficultyProgressionSO.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/MotivationalMessagesSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "events/DailyChallengeHabitBasedLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyRewardSO.h"
#include "events/DailyStreakCounterSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AdsDataSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/RaForBoostersSO.h"
#include "services/ShopDataSO.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "social/ClubDataSO.h"
#include "social/LeaderboardsDataSO.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

class StoreJsonTextTest : public testing::TempDataDir {};

// Every store's file text is written straight from its fields; it must stay the text of its JSON tree.
TEST_F(StoreJsonTextTest, EveryStoreWritesTheTextOfItsTree) {
    BuildDataRegistry(E_GameEnvironment::Development);
    engine().Frame();
    // The value mixes a two-byte UTF-8 letter with a quote and a newline, which JSON must escape.
    DataManager::UserProfile()->OverwriteFromJson(platform::Json{{"_gameLanguageIsoCode", "d\xc3\xa9\"\n"}});
    // 0.1f has no exact binary form: widened to double it is about 0.10000000149, so the two paths
    // differ if they format it at different precision.
    DataManager::SudokuSavedData()->gamePoints = 0.1f;
    // The byte 0xff never occurs in valid UTF-8, so both paths must treat a broken string alike.
    DataManager::SudokuSavedData()->eventWeek = "week \xff";
    // The list is kept by hand; a store left out of it is not compared.
    const std::vector<const IDataContainer*> stores = {
        DataManager::UserData(),
        DataManager::UserProfile(),
        DataManager::OfflineRequestsQueue(),
        DataManager::ABTest(),
        DataManager::AdsData(),
        DataManager::UserInventory(),
        DataManager::UserProgress(),
        DataManager::Settings(),
        DataManager::SudokuSavedData(),
        DataManager::DailyChallenge(),
        DataManager::DailyChallengeHabitBased(),
        DataManager::DailyReward(),
        DataManager::Tutorial(),
        DataManager::ShopData(),
        DataManager::Leaderboards(),
        DataManager::ClubData(),
        DataManager::RaForBoosters(),
        DataManager::RoadmapEvents(),
        DataManager::RoadmapLevels(),
        DataManager::WinStreakEvent(),
        DataManager::LevelFeedback(),
        DataManager::DifficultyProgression(),
        DataManager::MotivationalMessages(),
        DataManager::AutomaticAutocomplete(),
        DataManager::DailyStreakCounter(),
        DataManager::SudokuStreakCounter(),
        DataManager::BidFloorRequestBonus_IS(),
        DataManager::BidFloorRequestBonus_RV(),
    };
    // One string serves the whole loop and starts filled, so a WriteJsonText that appended instead
    // of replacing would fail at the first store.
    std::string text = "left over";
    for (const IDataContainer* store : stores) {
        store->WriteJsonText(text);
        EXPECT_EQ(text, platform::DumpJson(store->ToJson())) << store->TypeName();
    }
}

}  // namespace
}  // namespace gridlark
