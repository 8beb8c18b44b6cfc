#pragma once
// The registry of the data stores: one reference to each store for the whole run, handed out by
// static accessors; it loads the persistent stores in a fixed order when it starts and wipes them in
// three erase routines. Its static file routines keep each persistent store in one data file in the
// folder "Data" of the persistent data folder: plain JSON named "<type>.zqgl.dev" in development,
// encrypted Base64 named "<type>.zqgl" in production.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/GameEnvironment.h"
#include "platform/core/Component.h"

namespace gridlark {

class IDataContainer;
class ABTestSO;
class AdBidFloorRequestBonusSO;
class AdsDataSO;
class AutomaticAutocompleteSO;
class ClubDataSO;
class DailyChallengeHabitBasedLevelsSO;
class DailyChallengeLevelsSO;
class DailyChallengeSO;
class DailyRewardSO;
class DailyRewardsLocalDatabase;
class DailyStreakCounterResultSO;
class DailyStreakCounterSO;
class DifficultyProgressionDatabaseSO;
class DifficultyProgressionSO;
class EmojisSO;
class FriendsInviteSO;
class GameLocalDatabase;
class GameResultSO;
class GameSkinsSO;
class LeaderboardsDataSO;
class LevelFeedbackDataSO;
class LevelsDatabaseSO;
class MotivationalMessagesSO;
class NewGameSO;
class OfflineRequestsQueueSO;
class OtherUserProfileSO;
class PrivacyOptionsDataSO;
class ProfileStatisticsListSO;
class RaForBoostersSO;
class RoadmapDatabaseSO;
class RoadmapEventsSO;
class RoadmapLevelsSO;
class SettingsSO;
class ShopDataSO;
class SudokuGameSO;
class SudokuSaveSystemSO;
class SudokuSavedDataSO;
class SudokuStreakCounterSO;
class TutorialSO;
class UserDataSO;
class UserInventorySO;
class UserProfileSO;
class UserProgressSO;
class WinStreakDatabase;
class WinStreakEventSO;

class DataManager final : public platform::Component {
public:
    enum class E_EncryptType : int32_t { NoEncrypt = 0, Encrypt = 1 };

    // The registry, set when it wakes; a later registry replaces it.
    static inline DataManager* Instance = nullptr;
    // How the files of this run are written; set when the registry starts.
    static inline E_EncryptType EncryptType = E_EncryptType::NoEncrypt;

    // The stores. Valid once the registry has woken; they never change. (An accessor named like its
    // store's type names the type in full.)
    static GameSkinsSO* GameSkin() { return Instance->_gameSkinsSO; }
    static SudokuGameSO* GameData() { return Instance->_sudokuGameSO; }
    static LevelsDatabaseSO* LevelsDatabase() { return Instance->_LevelsDatabaseSO; }
    static GameResultSO* GameResultData() { return Instance->_gameResultSO; }
    static DailyChallengeLevelsSO* DailyChallengeLevels() { return Instance->_dailyChallengeLevels; }
    static gridlark::GameLocalDatabase* GameLocalDatabase() { return Instance->_gameLocalDatabase; }
    static gridlark::DailyRewardsLocalDatabase* DailyRewardsLocalDatabase() {
        return Instance->_dailyRewardsLocalDatabase;
    }
    static OtherUserProfileSO* OtherUserProfile() { return Instance->_otherUserProfile; }
    static FriendsInviteSO* FriendsInvite() { return Instance->_friendsInvite; }
    static gridlark::EmojisSO* EmojisSO() { return Instance->_emojisSO; }
    static RoadmapDatabaseSO* RoadmapDatabase() { return Instance->_roadmapDatabaseSO; }
    static gridlark::WinStreakDatabase* WinStreakDatabase() { return Instance->_winStreakDatabase; }
    static DifficultyProgressionDatabaseSO* DifficultyProgressionDatabase() {
        return Instance->_difficultyProgressionDatabaseSO;
    }
    static gridlark::NewGameSO* NewGameSO() { return Instance->_newGameSO; }
    static ProfileStatisticsListSO* UserProfileStatistics() { return Instance->_userProfileStatistics; }
    static ProfileStatisticsListSO* OtherProfileStatistics() { return Instance->_otherProfileStatistics; }
    static UserDataSO* UserData() { return Instance->_userDataSO; }
    static UserProfileSO* UserProfile() { return Instance->_userProfileSO; }
    static OfflineRequestsQueueSO* OfflineRequestsQueue() { return Instance->_offlineRequestsQueueSO; }
    static ABTestSO* ABTest() { return Instance->_abTestSO; }
    static AdsDataSO* AdsData() { return Instance->_adsDataSO; }
    static UserInventorySO* UserInventory() { return Instance->_userInvetorySO; }
    static UserProgressSO* UserProgress() { return Instance->_userProgressSO; }
    static SettingsSO* Settings() { return Instance->_settingsSO; }
    static SudokuSavedDataSO* SudokuSavedData() { return Instance->_sudokuSavedDataSO; }
    static DailyChallengeSO* DailyChallenge() { return Instance->_dailyChallengeSO; }
    static DailyChallengeHabitBasedLevelsSO* DailyChallengeHabitBased() {
        return Instance->_dailyChallengeHabitBasedSO;
    }
    static DailyRewardSO* DailyReward() { return Instance->_dailyRewardSO; }
    static TutorialSO* Tutorial() { return Instance->_tutorialSO; }
    static ShopDataSO* ShopData() { return Instance->_shopDataSO; }
    static LeaderboardsDataSO* Leaderboards() { return Instance->_leaderboardsDataSO; }
    static ClubDataSO* ClubData() { return Instance->_clubDataSO; }
    static RaForBoostersSO* RaForBoosters() { return Instance->_raForBoostersSO; }
    static RoadmapEventsSO* RoadmapEvents() { return Instance->_roadmapEventsSO; }
    static RoadmapLevelsSO* RoadmapLevels() { return Instance->_roadmapLevelsSO; }
    static WinStreakEventSO* WinStreakEvent() { return Instance->_winStreakEventSO; }
    static LevelFeedbackDataSO* LevelFeedback() { return Instance->_levelFeedbackDataSO; }
    static DifficultyProgressionSO* DifficultyProgression() { return Instance->_difficultyProgressionSO; }
    static MotivationalMessagesSO* MotivationalMessages() { return Instance->_motivationalMessages; }
    static SudokuSaveSystemSO* SudokuSaveSystem() { return Instance->_saveSystem; }
    static AutomaticAutocompleteSO* AutomaticAutocomplete() { return Instance->_automaticAutocompleteSO; }
    static DailyStreakCounterSO* DailyStreakCounter() { return Instance->_dailyStreakCounterSO; }
    static DailyStreakCounterResultSO* DailyStreakCounterResult() {
        return Instance->_dailyStreakCounterResultSO;
    }
    static SudokuStreakCounterSO* SudokuStreakCounter() { return Instance->_sudokuStreakCounterSO; }
    static AdBidFloorRequestBonusSO* BidFloorRequestBonus_IS() { return Instance->_bidFloorRequestBonus_IS; }
    static AdBidFloorRequestBonusSO* BidFloorRequestBonus_RV() { return Instance->_bidFloorRequestBonus_RV; }

    // The environment the registry's start follows (set by the game's lifecycle before it starts).
    void SetGameEnvironment(E_GameEnvironment p_environment) { _gameEnvironment = p_environment; }
    E_GameEnvironment GameEnvironment() const { return _gameEnvironment; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Wipes the account's stores for a restored or a new account.
    static void DeleteFilesForAccountRecover();
    // Signs the account out, counts one app start and wipes as for a new account (developer tools).
    static void DeleteFilesForABTestReset();
    // Wipes every store file and every preference.
    static void EraseAllLocalFiles();

    // The folder "Data" (created when missing) joined with the name and ".zqgl".
    static std::filesystem::path GetFilePath(std::string_view p_fileName);
    // GetFilePath, with ".dev" after it in NoEncrypt mode: where a store's file lives this run.
    static std::filesystem::path StoreFilePath(std::string_view p_fileName);
    // Writes the store's file now. Writes are always synchronous and atomic: a write on a worker
    // could land after the next save of the same store, so the threaded flag changes nothing.
    static void SaveToFile(const IDataContainer& p_store, bool p_threaded = false);
    // Reads the store's file into the store; false when there is no file or it could not be read.
    // An unreadable file is logged and moved aside as "<file>.corrupt"; the store keeps its values.
    static bool LoadFromFile(IDataContainer& p_store);
    // The same from the file of another name (a store taking over an older file).
    static bool LoadFromFile(IDataContainer& p_store, std::string_view p_fileName);
    static void DeleteFile(const IDataContainer& p_store, bool p_threaded = false);
    static void DeleteFile(std::string_view p_fileName);
    // The raw text of the store's file, not decrypted; empty when there is none.
    static std::string GetTextFromLoad(const IDataContainer& p_store);

private:
    void DeleteGameStores();
    friend DataManager* BuildDataRegistry(E_GameEnvironment p_environment);

    void LoadStores();

    E_GameEnvironment _gameEnvironment = E_GameEnvironment::Development;

    gridlark::GameSkinsSO* _gameSkinsSO = nullptr;
    gridlark::SudokuGameSO* _sudokuGameSO = nullptr;
    gridlark::LevelsDatabaseSO* _LevelsDatabaseSO = nullptr;
    gridlark::GameResultSO* _gameResultSO = nullptr;
    gridlark::DailyChallengeLevelsSO* _dailyChallengeLevels = nullptr;
    gridlark::GameLocalDatabase* _gameLocalDatabase = nullptr;
    gridlark::DailyRewardsLocalDatabase* _dailyRewardsLocalDatabase = nullptr;
    gridlark::OtherUserProfileSO* _otherUserProfile = nullptr;
    gridlark::FriendsInviteSO* _friendsInvite = nullptr;
    gridlark::EmojisSO* _emojisSO = nullptr;
    gridlark::RoadmapDatabaseSO* _roadmapDatabaseSO = nullptr;
    gridlark::WinStreakDatabase* _winStreakDatabase = nullptr;
    gridlark::DifficultyProgressionDatabaseSO* _difficultyProgressionDatabaseSO = nullptr;
    gridlark::NewGameSO* _newGameSO = nullptr;
    gridlark::ProfileStatisticsListSO* _userProfileStatistics = nullptr;
    gridlark::ProfileStatisticsListSO* _otherProfileStatistics = nullptr;
    gridlark::UserDataSO* _userDataSO = nullptr;
    gridlark::UserProfileSO* _userProfileSO = nullptr;
    gridlark::OfflineRequestsQueueSO* _offlineRequestsQueueSO = nullptr;
    gridlark::ABTestSO* _abTestSO = nullptr;
    gridlark::AdsDataSO* _adsDataSO = nullptr;
    gridlark::UserInventorySO* _userInvetorySO = nullptr;
    gridlark::UserProgressSO* _userProgressSO = nullptr;
    gridlark::SettingsSO* _settingsSO = nullptr;
    gridlark::SudokuSavedDataSO* _sudokuSavedDataSO = nullptr;
    gridlark::DailyChallengeSO* _dailyChallengeSO = nullptr;
    gridlark::DailyChallengeHabitBasedLevelsSO* _dailyChallengeHabitBasedSO = nullptr;
    gridlark::DailyRewardSO* _dailyRewardSO = nullptr;
    gridlark::TutorialSO* _tutorialSO = nullptr;
    gridlark::ShopDataSO* _shopDataSO = nullptr;
    gridlark::LeaderboardsDataSO* _leaderboardsDataSO = nullptr;
    gridlark::ClubDataSO* _clubDataSO = nullptr;
    gridlark::RaForBoostersSO* _raForBoostersSO = nullptr;
    gridlark::RoadmapEventsSO* _roadmapEventsSO = nullptr;
    gridlark::RoadmapLevelsSO* _roadmapLevelsSO = nullptr;
    gridlark::WinStreakEventSO* _winStreakEventSO = nullptr;
    gridlark::LevelFeedbackDataSO* _levelFeedbackDataSO = nullptr;
    gridlark::DifficultyProgressionSO* _difficultyProgressionSO = nullptr;
    gridlark::MotivationalMessagesSO* _motivationalMessages = nullptr;
    gridlark::SudokuSaveSystemSO* _saveSystem = nullptr;
    gridlark::AutomaticAutocompleteSO* _automaticAutocompleteSO = nullptr;
    gridlark::DailyStreakCounterSO* _dailyStreakCounterSO = nullptr;
    gridlark::DailyStreakCounterResultSO* _dailyStreakCounterResultSO = nullptr;
    gridlark::SudokuStreakCounterSO* _sudokuStreakCounterSO = nullptr;
    gridlark::AdBidFloorRequestBonusSO* _bidFloorRequestBonus_IS = nullptr;
    gridlark::AdBidFloorRequestBonusSO* _bidFloorRequestBonus_RV = nullptr;
    gridlark::PrivacyOptionsDataSO* _privacyOptionsData = nullptr;
};

}  // namespace gridlark
