#pragma once
// The names of the store files, frozen: a player's data lives in files of these names, so a rename
// loses it. The registry's own files in load order (its table, the saved-game group, the privacy flag),
// and the older file that the two bid-floor stores once shared and still read once.
#include <array>
#include <string_view>

namespace gridlark::testing {

inline constexpr std::array<std::string_view, 31> kStoreFileNames = {
    "UserDataSO",
    "UserProfileSO",
    "OfflineRequestsQueueSO",
    "ABTestSO",
    "AdsDataSO",
    "UserInventorySO",
    "UserProgressSO",
    "SettingsSO",
    "SudokuSavedDataSO",
    "ScoreSystemSaveSO",
    "ComboCounterSaveSO",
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
    "AdBidFloorRequestBonusSO_IS",
    "AdBidFloorRequestBonusSO_RV",
    "PrivacyOptionsSaveSO",
};

inline constexpr std::string_view kSharedBidFloorFileName = "AdBidFloorRequestBonusSO";

}  // namespace gridlark::testing
