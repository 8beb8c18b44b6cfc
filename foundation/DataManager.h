#pragma once
// The registry of the data stores: one reference to each store for the whole run, handed out by
// static accessors; it loads the persistent stores in a fixed order when it starts and wipes them in
// three erase routines. Its static file routines keep each persistent store in one data file in the
// folder "Data" of the persistent data folder: plain JSON named "<type>.zqgl.dev" in development,
// encrypted Base64 named "<type>.zqgl" in production.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/GameEnvironment.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

class IDataContainer;
class ABTestSO;
class AdBidFloorRequestBonusSO;
class AdsDataSO;
class AdsManager;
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
class StoreTable;
class StoreWriter;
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

// Declares a store's static accessor and the reference it reads. The accessor does no check: it is valid
// once the registry has woken, and the registry builder sets the reference before that, for good.
#define GRIDLARK_DATA_STORE(Type, Accessor, reference)                \
  public:                                                             \
    static gridlark::Type* Accessor() { return Instance->reference; } \
                                                                      \
  private:                                                            \
    gridlark::Type* reference = nullptr;

class DataManager final : public platform::Component {
  public:
    enum class E_EncryptType : int32_t { NoEncrypt = 0, Encrypt = 1 };

    // The registry, set when it wakes; a later registry replaces it.
    static inline DataManager* Instance = nullptr;
    // How the files of this run are written; set when the registry starts.
    static inline E_EncryptType EncryptType = E_EncryptType::NoEncrypt;

    // The stores, in declaration order; the registry builder says how each persistent one is loaded and
    // erased. (An accessor named like its store's type names the type in full.)
    GRIDLARK_DATA_STORE(GameSkinsSO, GameSkin, _gameSkinsSO)
    GRIDLARK_DATA_STORE(SudokuGameSO, GameData, _sudokuGameSO)
    GRIDLARK_DATA_STORE(LevelsDatabaseSO, LevelsDatabase, _LevelsDatabaseSO)
    GRIDLARK_DATA_STORE(GameResultSO, GameResultData, _gameResultSO)
    GRIDLARK_DATA_STORE(DailyChallengeLevelsSO, DailyChallengeLevels, _dailyChallengeLevels)
    GRIDLARK_DATA_STORE(GameLocalDatabase, GameLocalDatabase, _gameLocalDatabase)
    GRIDLARK_DATA_STORE(DailyRewardsLocalDatabase, DailyRewardsLocalDatabase, _dailyRewardsLocalDatabase)
    GRIDLARK_DATA_STORE(OtherUserProfileSO, OtherUserProfile, _otherUserProfile)
    GRIDLARK_DATA_STORE(FriendsInviteSO, FriendsInvite, _friendsInvite)
    GRIDLARK_DATA_STORE(EmojisSO, EmojisSO, _emojisSO)
    GRIDLARK_DATA_STORE(RoadmapDatabaseSO, RoadmapDatabase, _roadmapDatabaseSO)
    GRIDLARK_DATA_STORE(WinStreakDatabase, WinStreakDatabase, _winStreakDatabase)
    GRIDLARK_DATA_STORE(DifficultyProgressionDatabaseSO, DifficultyProgressionDatabase,
                        _difficultyProgressionDatabaseSO)
    GRIDLARK_DATA_STORE(NewGameSO, NewGameSO, _newGameSO)
    GRIDLARK_DATA_STORE(ProfileStatisticsListSO, UserProfileStatistics, _userProfileStatistics)
    GRIDLARK_DATA_STORE(ProfileStatisticsListSO, OtherProfileStatistics, _otherProfileStatistics)
    GRIDLARK_DATA_STORE(UserDataSO, UserData, _userDataSO)
    GRIDLARK_DATA_STORE(UserProfileSO, UserProfile, _userProfileSO)
    GRIDLARK_DATA_STORE(OfflineRequestsQueueSO, OfflineRequestsQueue, _offlineRequestsQueueSO)
    GRIDLARK_DATA_STORE(ABTestSO, ABTest, _abTestSO)
    GRIDLARK_DATA_STORE(AdsDataSO, AdsData, _adsDataSO)
    GRIDLARK_DATA_STORE(UserInventorySO, UserInventory, _userInvetorySO)
    GRIDLARK_DATA_STORE(UserProgressSO, UserProgress, _userProgressSO)
    GRIDLARK_DATA_STORE(SettingsSO, Settings, _settingsSO)
    GRIDLARK_DATA_STORE(SudokuSavedDataSO, SudokuSavedData, _sudokuSavedDataSO)
    GRIDLARK_DATA_STORE(DailyChallengeSO, DailyChallenge, _dailyChallengeSO)
    GRIDLARK_DATA_STORE(DailyChallengeHabitBasedLevelsSO, DailyChallengeHabitBased,
                        _dailyChallengeHabitBasedSO)
    GRIDLARK_DATA_STORE(DailyRewardSO, DailyReward, _dailyRewardSO)
    GRIDLARK_DATA_STORE(TutorialSO, Tutorial, _tutorialSO)
    GRIDLARK_DATA_STORE(ShopDataSO, ShopData, _shopDataSO)
    GRIDLARK_DATA_STORE(LeaderboardsDataSO, Leaderboards, _leaderboardsDataSO)
    GRIDLARK_DATA_STORE(ClubDataSO, ClubData, _clubDataSO)
    GRIDLARK_DATA_STORE(RaForBoostersSO, RaForBoosters, _raForBoostersSO)
    GRIDLARK_DATA_STORE(RoadmapEventsSO, RoadmapEvents, _roadmapEventsSO)
    GRIDLARK_DATA_STORE(RoadmapLevelsSO, RoadmapLevels, _roadmapLevelsSO)
    GRIDLARK_DATA_STORE(WinStreakEventSO, WinStreakEvent, _winStreakEventSO)
    GRIDLARK_DATA_STORE(LevelFeedbackDataSO, LevelFeedback, _levelFeedbackDataSO)
    GRIDLARK_DATA_STORE(DifficultyProgressionSO, DifficultyProgression, _difficultyProgressionSO)
    GRIDLARK_DATA_STORE(MotivationalMessagesSO, MotivationalMessages, _motivationalMessages)
    GRIDLARK_DATA_STORE(SudokuSaveSystemSO, SudokuSaveSystem, _saveSystem)
    GRIDLARK_DATA_STORE(AutomaticAutocompleteSO, AutomaticAutocomplete, _automaticAutocompleteSO)
    GRIDLARK_DATA_STORE(DailyStreakCounterSO, DailyStreakCounter, _dailyStreakCounterSO)
    GRIDLARK_DATA_STORE(DailyStreakCounterResultSO, DailyStreakCounterResult, _dailyStreakCounterResultSO)
    GRIDLARK_DATA_STORE(SudokuStreakCounterSO, SudokuStreakCounter, _sudokuStreakCounterSO)
    GRIDLARK_DATA_STORE(AdBidFloorRequestBonusSO, BidFloorRequestBonus_IS, _bidFloorRequestBonus_IS)
    GRIDLARK_DATA_STORE(AdBidFloorRequestBonusSO, BidFloorRequestBonus_RV, _bidFloorRequestBonus_RV)
    GRIDLARK_DATA_STORE(PrivacyOptionsDataSO, PrivacyOptionsData, _privacyOptionsDataSO)
    // Not a store: the advertising manager of the run, kept on the registry's object beside the stores.
    GRIDLARK_DATA_STORE(AdsManager, Ads, _adsManager)

  public:
    // How each persistent store is loaded and erased.
    const StoreTable& Stores() const { return *_stores; }

    // The environment the registry's start follows (set by the game's lifecycle before it starts).
    void SetGameEnvironment(E_GameEnvironment p_environment) { _gameEnvironment = p_environment; }
    E_GameEnvironment GameEnvironment() const { return _gameEnvironment; }

    ~DataManager() override;

    void Awake() override;
    void Start() override;
    // Collects the store writer's reports: a save that failed raises OnSaveFailed here.
    void Update() override;
    // While the app is in the background every save waits for the writer: it may be killed there.
    void OnApplicationPause(bool p_paused) override;
    void OnDestroy() override;

    // Raised on the main thread, at the frame after the writer found that a file could not be saved
    // (its name and why); once per file until a save of it lands again (StoreFiles.h).
    platform::Event<std::string_view, std::string_view> OnSaveFailed;

    // What the erase routines ask of the account, wired by the game's composition: signing the account
    // out before its stores are wiped, starting the request ids afresh after, and forgetting the sign-in
    // data for an experiments reset.
    platform::Event<> OnBeforeAccountErase;
    platform::Event<> OnAfterAccountErase;
    platform::Event<> OnSignOutForABTestReset;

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
    // Takes the store's text now and hands it to the store writer, which lands it atomically after
    // the saves handed over before it (StoreFiles.h); the threaded flag changes nothing.
    static void SaveToFile(const IDataContainer& p_store, bool p_threaded = false);
    // The same with the store's JSON text already written (a store that keeps parts of it between saves).
    static void SaveJsonTextToFile(const IDataContainer& p_store, std::string_view p_json);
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
    friend DataManager* BuildDataRegistry(E_GameEnvironment p_environment);

    E_GameEnvironment _gameEnvironment = E_GameEnvironment::Development;

    // The persistent stores: how the start loads them and the erase routines wipe them (made by the
    // registry builder).
    std::unique_ptr<StoreTable> _stores;
    // The one writer of the store files (made by the registry builder).
    std::unique_ptr<StoreWriter> _writer;
};

#undef GRIDLARK_DATA_STORE

}  // namespace gridlark
