/*
 * Creates the run's data stores and connects them to one another on one kept object. Stores that
 * persist also get a row in the store table, which gives their place in loading and in erasing and
 * what two kinds of wipe do to them. The main stores are made first, then the references between
 * them are set, and last the woken registry goes to WireStores. That order matters because the
 * reference calls read registry fields that earlier lines must already have filled.
 */
#include "app/DataRegistry.h"

#include <memory>
#include <utility>

#include "app/StoreWiring.h"
#include "engine/AutomaticAutocompleteSO.h"
#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ComboCounterSO.h"
#include "engine/ComboCounterSaveSO.h"
#include "engine/DifficultyProgressionDatabaseSO.h"
#include "engine/DifficultyProgressionSO.h"
#include "engine/ExperienceSystemSO.h"
#include "engine/GameResultSO.h"
#include "engine/LevelFeedbackDataSO.h"
#include "engine/LevelsDatabaseSO.h"
#include "engine/MotivationalMessagesSO.h"
#include "engine/NewGameSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/ScoreSystemSaveSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "events/DailyChallengeHabitBasedLevelsSO.h"
#include "events/DailyChallengeLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "events/DailyRewardSO.h"
#include "events/DailyRewardsLocalDatabase.h"
#include "events/DailyStreakCounterResultSO.h"
#include "events/DailyStreakCounterSO.h"
#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakDatabase.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/SettingsSO.h"
#include "foundation/StoreTable.h"
#include "foundation/StoreWriter.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AdsDataSO.h"
#include "services/AdsManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/OtherUserProfileSO.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/PrivacyOptionsSaveSO.h"
#include "services/ProfileStatisticsListSO.h"
#include "services/RaForBoostersSO.h"
#include "services/ShopDataSO.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "social/ClubDataSO.h"
#include "social/EmojisSO.h"
#include "social/FriendsInviteSO.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {

namespace {

// A new store, created as the engine creates a data asset (its defaults set at once).
template <class T, class... A>
T* New(A&&... p_args) {
    // Arguments go through to Create unchanged, which is how the two bid floor stores get their
    // different suffixes.
    return platform::DataAsset::Create<T>(std::forward<A>(p_args)...);
}

// The level store, filled from the packaged store file when the game first asks for a level.
LevelsDatabaseSO* CreateLevelsDatabase() {
    // Only the path is handed over while the registry is being built, so the file costs nothing
    // until a level is needed.
    auto* levels = New<LevelsDatabaseSO>();
    levels->LoadFromFileWhenUsed(LevelsDatabaseSO::PackagedFilePath());
    return levels;
}

}  // namespace

// Gives back the component that lives on the object created here. The saved values are not loaded
// yet at that point, because loading waits for the registry's start in the next frame.
DataManager* BuildDataRegistry(E_GameEnvironment p_environment) {
    auto* object = platform::GameObject::Create("DataManager");
    // The stores point at one another and are used across scenes, so the object holding the
    // registry has to survive a scene load.
    platform::DontDestroyOnLoad(object);
    // Declared outside the batch because WireStores and the return still need it once the block
    // has closed.
    DataManager* r = nullptr;
    {
        platform::SceneManager::WakeBatch batch;  // the references are set before the registry wakes
        r = object->AddComponent<DataManager>();
        r->SetGameEnvironment(p_environment);
        // The table has to exist before the first Add below.
        r->_stores = std::make_unique<StoreTable>();
        r->_writer = std::make_unique<StoreWriter>();
        // This refers to the table itself, not to the smart pointer, so _stores must not be
        // reassigned while the rows are being added.
        StoreTable& stores = *r->_stores;
        using Wipe = StoreTable::E_Wipe;
        // In declaration order. A persistent store's row: its positions in the load order and in the
        // erase routines' order, and what account recovery and the full erase do to it (both delete it
        // unless the row says otherwise).
        r->_gameSkinsSO = New<GameSkinsSO>();
        // A store assigned without stores.Add, like this one, has no row, so the table neither
        // loads nor erases it.
        r->_sudokuGameSO = New<SudokuGameSO>();
        r->_LevelsDatabaseSO = CreateLevelsDatabase();
        r->_gameResultSO = New<GameResultSO>();
        r->_dailyChallengeLevels = New<DailyChallengeLevelsSO>();
        r->_gameLocalDatabase = New<GameLocalDatabase>();
        r->_dailyRewardsLocalDatabase = New<DailyRewardsLocalDatabase>();
        r->_otherUserProfile = New<OtherUserProfileSO>();
        r->_friendsInvite = New<FriendsInviteSO>();
        r->_emojisSO = New<EmojisSO>();
        r->_roadmapDatabaseSO = New<RoadmapDatabaseSO>();
        r->_winStreakDatabase = New<WinStreakDatabase>();
        r->_difficultyProgressionDatabaseSO = New<DifficultyProgressionDatabaseSO>();
        r->_newGameSO = New<NewGameSO>();
        // Two objects of one type, so that filling one list leaves the other as it was.
        r->_userProfileStatistics = New<ProfileStatisticsListSO>();
        r->_otherProfileStatistics = New<ProfileStatisticsListSO>();
        // Account recovery keeps the account; the routine itself clears its in-memory sign-in flag.
        r->_userDataSO =
            stores.Add(New<UserDataSO>(),
                       {.load = 1, .erase = 1, .accountRecover = Wipe::Keep, .eraseAll = Wipe::FileOnly});
        // No wipe is named here, so both account recovery and the full erase delete this store.
        r->_userProfileSO = stores.Add(New<UserProfileSO>(), {.load = 2, .erase = 2});
        r->_offlineRequestsQueueSO = stores.Add(New<OfflineRequestsQueueSO>(), {.load = 3, .erase = 3});
        r->_abTestSO =
            stores.Add(New<ABTestSO>(),
                       {.load = 4, .erase = 4, .accountRecover = Wipe::Keep, .eraseAll = Wipe::FileOnly});
        // This row has a load position but no erase position, since both wipes keep the store.
        r->_adsDataSO =
            stores.Add(New<AdsDataSO>(), {.load = 5, .accountRecover = Wipe::Keep, .eraseAll = Wipe::Keep});
        r->_userInvetorySO = stores.Add(New<UserInventorySO>(), {.load = 6, .erase = 5});
        r->_userProgressSO = stores.Add(New<UserProgressSO>(), {.load = 7, .erase = 6});
        // The two orders are independent: settings load at 8 but are erased at 10, after the daily
        // challenge (7), its habit-based levels (8) and the daily reward (9).
        r->_settingsSO = stores.Add(New<SettingsSO>(), {.load = 8, .erase = 10});
        r->_sudokuSavedDataSO = New<SudokuSavedDataSO>();  // loaded and erased by the save system
        // Load position 9 is missing here because the save system's row further down takes it. The
        // numbers set the order, not the place of the line, so the saved game still loads before
        // this store.
        r->_dailyChallengeSO = stores.Add(New<DailyChallengeSO>(), {.load = 10, .erase = 7});
        r->_dailyChallengeHabitBasedSO =
            stores.Add(New<DailyChallengeHabitBasedLevelsSO>(), {.load = 11, .erase = 8});
        r->_dailyRewardSO = stores.Add(New<DailyRewardSO>(), {.load = 12, .erase = 9});
        // From here on, the save system's row aside, the erase position is one behind the load
        // position, because the ads row takes a load place and no erase place: 13 and 12 here, 29
        // and 28 in the last row. A new row at the end would take 30 and 29.
        r->_tutorialSO = stores.Add(New<TutorialSO>(), {.load = 13, .erase = 12});
        r->_shopDataSO = stores.Add(New<ShopDataSO>(), {.load = 14, .erase = 13});
        r->_leaderboardsDataSO = stores.Add(New<LeaderboardsDataSO>(), {.load = 15, .erase = 14});
        r->_clubDataSO = stores.Add(New<ClubDataSO>(), {.load = 16, .erase = 15});
        r->_raForBoostersSO = stores.Add(New<RaForBoostersSO>(), {.load = 17, .erase = 16});
        r->_roadmapEventsSO = stores.Add(New<RoadmapEventsSO>(), {.load = 18, .erase = 17});
        r->_roadmapLevelsSO = stores.Add(New<RoadmapLevelsSO>(), {.load = 19, .erase = 18});
        r->_winStreakEventSO = stores.Add(New<WinStreakEventSO>(), {.load = 20, .erase = 19});
        r->_levelFeedbackDataSO = stores.Add(New<LevelFeedbackDataSO>(), {.load = 21, .erase = 20});
        r->_difficultyProgressionSO = stores.Add(New<DifficultyProgressionSO>(), {.load = 22, .erase = 21});
        r->_motivationalMessages = stores.Add(New<MotivationalMessagesSO>(), {.load = 23, .erase = 22});
        // The saved-game group: the saved game, then the saved score, then the saved combo.
        r->_saveSystem =
            stores.Add(New<SudokuSaveSystemSO>(), {.load = 9, .erase = 11, .step = "SudokuSaveSystemSO"},
                       &SudokuSaveSystemSO::LoadGroupData, &SudokuSaveSystemSO::DeleteGroupData);
        r->_automaticAutocompleteSO = stores.Add(New<AutomaticAutocompleteSO>(), {.load = 24, .erase = 23});
        r->_dailyStreakCounterSO = stores.Add(New<DailyStreakCounterSO>(), {.load = 25, .erase = 24});
        r->_dailyStreakCounterResultSO = New<DailyStreakCounterResultSO>();
        r->_sudokuStreakCounterSO = stores.Add(New<SudokuStreakCounterSO>(), {.load = 26, .erase = 25});
        // This store and the next share a type, so the suffix and the step name are what tell them
        // apart.
        r->_bidFloorRequestBonus_IS =
            stores.Add(New<AdBidFloorRequestBonusSO>("_IS"),
                       {.load = 27, .erase = 26, .step = "AdBidFloorRequestBonusSO (interstitials)"});
        r->_bidFloorRequestBonus_RV =
            stores.Add(New<AdBidFloorRequestBonusSO>("_RV"),
                       {.load = 28, .erase = 27, .step = "AdBidFloorRequestBonusSO (rewarded)"});
        // Its delete removes only its saved flag object's file.
        auto* privacyOptions = r->_privacyOptionsDataSO =
            stores.Add(New<PrivacyOptionsDataSO>(), {.load = 29, .erase = 28, .step = "PrivacyOptionsDataSO"},
                       &PrivacyOptionsDataSO::LoadLocalData, &PrivacyOptionsDataSO::DeleteLocalData);
        // The advertising manager of the run lives on this kept object, so it goes with the registry.
        r->_adsManager = object->AddComponent<AdsManager>();
        // The running game's score and combo, and the queue of the board's mini pop-ups they share
        // with the board engine and the experience system.
        auto* miniPopups = New<BoardMiniPopupsTriggerSO>();
        // The score system, the combo counter and their save objects get no registry field and no
        // table row. They are reached through the save system and the game store, which are handed
        // both below.
        auto* scoreSystem = New<ScoreSystemSO>();
        scoreSystem->SetReferences(New<ScoreSystemSaveSO>(), miniPopups, r->_abTestSO);
        auto* comboCounter = New<ComboCounterSO>();
        comboCounter->SetReferences(New<ComboCounterSaveSO>(), miniPopups, r->_abTestSO);
        // The group load and delete of the save system's row cover the saved game, score and
        // combo, so these references must be set before the registry starts loading in the next
        // frame.
        r->_saveSystem->SetReferences(r->_sudokuSavedDataSO, scoreSystem, comboCounter,
                                      r->_sudokuStreakCounterSO);
        r->_sudokuStreakCounterSO->SetReferences(r->_sudokuSavedDataSO);
        r->_dailyChallengeHabitBasedSO->SetLevelsDatabase(r->_LevelsDatabaseSO);
        // The habit-based levels got the level store one line earlier, so they are ready to use
        // when passed on here.
        r->_dailyChallengeLevels->SetReferences(r->_LevelsDatabaseSO, r->_dailyChallengeHabitBasedSO,
                                                r->_abTestSO);
        // Called after SetReferences, so the level store and the experiments are already known
        // when the daily levels are read.
        r->_dailyChallengeLevels->LoadFromFile(DailyChallengeLevelsSO::PackagedFilePath());
        r->_saveSystem->SetCalendar(r->_dailyChallengeSO);
        r->_saveSystem->SetExperiments(r->_abTestSO);
        r->_sudokuSavedDataSO->SetReferences(r->_dailyChallengeSO, r->_userProgressSO);
        // Held by no registry field; the game store below receives it.
        auto* experienceSystem = New<ExperienceSystemSO>();
        experienceSystem->SetReferences(miniPopups);
        // Every registry field read here was filled above; moving this call up would hand over
        // null pointers. The win streak store is passed as a function, and the lambda copies the
        // store's pointer rather than capturing r, so it stays usable after this function returns.
        r->_sudokuGameSO->SetReferences({
            .experienceSystem = experienceSystem,
            .scoreSystem = scoreSystem,
            .miniPopupsTrigger = miniPopups,
            .comboCounter = comboCounter,
            .sudokuSaveSystem = r->_saveSystem,
            .levelsDatabase = r->_LevelsDatabaseSO,
            .abTest = r->_abTestSO,
            .settings = r->_settingsSO,
            .progress = r->_userProgressSO,
            .inventory = r->_userInvetorySO,
            .savedData = r->_sudokuSavedDataSO,
            .winStreakLevelDifficulty = [streak = r->_winStreakEventSO](
                                            int32_t p_level) { return streak->GetLevelDifficulty(p_level); },
        });
        // The save object made here has no registry field, so this call is what gives it to the
        // privacy store.
        privacyOptions->SetReferences(New<PrivacyOptionsSaveSO>(), r->_userDataSO);
    }
    // Runs after the batch has closed, so the registry is awake and DataManager::Instance is set,
    // while the stores still hold their defaults.
    WireStores({.registry = r,
                .settings = r->_settingsSO,
                .abTest = r->_abTestSO,
                .progress = r->_userProgressSO,
                .tutorial = r->_tutorialSO,
                .user = r->_userDataSO,
                .game = r->_sudokuGameSO});
    return r;
}

}  // namespace gridlark
