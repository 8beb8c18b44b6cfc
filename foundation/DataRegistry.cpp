/*
 * Creates the stores and wires them together in one pass. Each store is first put into its
 * registry field; the ones that depend on others are then joined through SetReferences, so a
 * reference always points at an object that already exists. Score, combo, experience and mini
 * pop-up objects have no registry field and are reached through the stores that receive them. The
 * work happens inside a wake batch, which holds back the registry's Awake until the fields are
 * filled.
 */
#include "foundation/DataRegistry.h"

#include "board/BoardMiniPopupsTriggerSO.h"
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
#include "engine/ProfileStatisticsListSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/ScoreSystemSaveSO.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "engine/UserInventorySO.h"
#include "engine/UserProgressSO.h"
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
#include "foundation/AutomaticAutocompleteSO.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/SettingsSO.h"
#include "menus/OtherUserProfileSO.h"
#include "menus/TutorialSO.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/AdsDataSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/PrivacyOptionsSaveSO.h"
#include "services/RaForBoostersSO.h"
#include "services/ShopDataSO.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "social/ClubDataSO.h"
#include "social/EmojisSO.h"
#include "social/FriendsInviteSO.h"
#include "social/GameLocalDatabase.h"
#include "social/LeaderboardsDataSO.h"
#include "foundation/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace gridlark {

namespace {

// The level store, filled once from the packaged store file.
LevelsDatabaseSO* CreateLevelsDatabase() {
    // This is the level store's own LoadFromFile, not DataManager's, so it does not depend on
    // EncryptType, which the registry sets later in Start.
    auto* levels = platform::DataAsset::Create<LevelsDatabaseSO>();
    levels->LoadFromFile(LevelsDatabaseSO::PackagedFilePath());
    return levels;
}

}  // namespace

// A friend of DataManager, which is how it can fill the private fields. The caller gets a plain
// pointer to a component that belongs to its game object and must not delete it. A second call
// builds a second registry, which takes over Instance when it wakes.
DataManager* BuildDataRegistry(E_GameEnvironment p_environment) {
    auto* object = platform::GameObject::Create("DataManager");
    // The static accessors read Instance without a check, so the object has to outlive scene
    // changes; losing it with a scene would leave them reading through null.
    platform::DontDestroyOnLoad(object);
    // Declared outside the block so that it can be returned after the batch has ended. The braces
    // are what end the batch: moving the return inside them would mix the wake with leaving the
    // function.
    DataManager* r = nullptr;
    {
        platform::SceneManager::WakeBatch batch;  // the references are set before the registry wakes
        r = object->AddComponent<DataManager>();
        // Must come before Start, which derives EncryptType from it. The field begins as
        // Development, so without this line a production run would write plain files.
        r->SetGameEnvironment(p_environment);
        r->_gameSkinsSO = platform::DataAsset::Create<GameSkinsSO>();
        r->_sudokuGameSO = platform::DataAsset::Create<SudokuGameSO>();
        // Goes through the helper because the levels are read from the package while the registry
        // is being built, not by the registry's Start.
        r->_LevelsDatabaseSO = CreateLevelsDatabase();
        r->_gameResultSO = platform::DataAsset::Create<GameResultSO>();
        r->_dailyChallengeLevels = platform::DataAsset::Create<DailyChallengeLevelsSO>();
        r->_gameLocalDatabase = platform::DataAsset::Create<GameLocalDatabase>();
        r->_dailyRewardsLocalDatabase = platform::DataAsset::Create<DailyRewardsLocalDatabase>();
        r->_otherUserProfile = platform::DataAsset::Create<OtherUserProfileSO>();
        r->_friendsInvite = platform::DataAsset::Create<FriendsInviteSO>();
        r->_emojisSO = platform::DataAsset::Create<EmojisSO>();
        r->_roadmapDatabaseSO = platform::DataAsset::Create<RoadmapDatabaseSO>();
        r->_winStreakDatabase = platform::DataAsset::Create<WinStreakDatabase>();
        r->_difficultyProgressionDatabaseSO = platform::DataAsset::Create<DifficultyProgressionDatabaseSO>();
        r->_newGameSO = platform::DataAsset::Create<NewGameSO>();
        // Two separate objects of one type: the player's own statistics and those of another
        // profile do not overwrite each other.
        r->_userProfileStatistics = platform::DataAsset::Create<ProfileStatisticsListSO>();
        r->_otherProfileStatistics = platform::DataAsset::Create<ProfileStatisticsListSO>();
        r->_userDataSO = platform::DataAsset::Create<UserDataSO>();
        r->_userProfileSO = platform::DataAsset::Create<UserProfileSO>();
        r->_offlineRequestsQueueSO = platform::DataAsset::Create<OfflineRequestsQueueSO>();
        r->_abTestSO = platform::DataAsset::Create<ABTestSO>();
        r->_adsDataSO = platform::DataAsset::Create<AdsDataSO>();
        r->_userInvetorySO = platform::DataAsset::Create<UserInventorySO>();
        r->_userProgressSO = platform::DataAsset::Create<UserProgressSO>();
        r->_settingsSO = platform::DataAsset::Create<SettingsSO>();
        r->_sudokuSavedDataSO = platform::DataAsset::Create<SudokuSavedDataSO>();
        r->_dailyChallengeSO = platform::DataAsset::Create<DailyChallengeSO>();
        r->_dailyChallengeHabitBasedSO = platform::DataAsset::Create<DailyChallengeHabitBasedLevelsSO>();
        r->_dailyRewardSO = platform::DataAsset::Create<DailyRewardSO>();
        r->_tutorialSO = platform::DataAsset::Create<TutorialSO>();
        r->_shopDataSO = platform::DataAsset::Create<ShopDataSO>();
        r->_leaderboardsDataSO = platform::DataAsset::Create<LeaderboardsDataSO>();
        r->_clubDataSO = platform::DataAsset::Create<ClubDataSO>();
        r->_raForBoostersSO = platform::DataAsset::Create<RaForBoostersSO>();
        r->_roadmapEventsSO = platform::DataAsset::Create<RoadmapEventsSO>();
        r->_roadmapLevelsSO = platform::DataAsset::Create<RoadmapLevelsSO>();
        r->_winStreakEventSO = platform::DataAsset::Create<WinStreakEventSO>();
        r->_levelFeedbackDataSO = platform::DataAsset::Create<LevelFeedbackDataSO>();
        r->_difficultyProgressionSO = platform::DataAsset::Create<DifficultyProgressionSO>();
        r->_motivationalMessages = platform::DataAsset::Create<MotivationalMessagesSO>();
        // Only created here. Its references follow further down, because they include the score
        // and combo systems, which do not exist yet.
        r->_saveSystem = platform::DataAsset::Create<SudokuSaveSystemSO>();
        r->_automaticAutocompleteSO = platform::DataAsset::Create<AutomaticAutocompleteSO>();
        r->_dailyStreakCounterSO = platform::DataAsset::Create<DailyStreakCounterSO>();
        r->_dailyStreakCounterResultSO = platform::DataAsset::Create<DailyStreakCounterResultSO>();
        r->_sudokuStreakCounterSO = platform::DataAsset::Create<SudokuStreakCounterSO>();
        // Two objects of one type again; the text passed to Create is the one difference in how
        // they are made, and it matches the ending of the field each goes into.
        r->_bidFloorRequestBonus_IS = platform::DataAsset::Create<AdBidFloorRequestBonusSO>("_IS");
        r->_bidFloorRequestBonus_RV = platform::DataAsset::Create<AdBidFloorRequestBonusSO>("_RV");
        r->_privacyOptionsData = platform::DataAsset::Create<PrivacyOptionsDataSO>();
        // The running game's score and combo, and the queue of the board's mini pop-ups they share
        // with the board engine and the experience system.
        auto* miniPopups = platform::DataAsset::Create<BoardMiniPopupsTriggerSO>();
        // Kept in a local because the registry has no field for it; the save system and the
        // running game receive it below.
        auto* scoreSystem = platform::DataAsset::Create<ScoreSystemSO>();
        // The score's save object is made in place, so this function hands it to the score system
        // alone. The mini pop-up queue, in contrast, has to be the same object for all its users,
        // or a pop-up queued by one would be invisible to the others.
        scoreSystem->SetReferences(platform::DataAsset::Create<ScoreSystemSaveSO>(), miniPopups);
        auto* comboCounter = platform::DataAsset::Create<ComboCounterSO>();
        // Same pattern as the score: a save object of its own, the shared queue.
        comboCounter->SetReferences(platform::DataAsset::Create<ComboCounterSaveSO>(), miniPopups);
        // Brings together the saved data and the three running parts, score, combo and streak.
        // They must be the very objects the game uses, since a fresh copy would be saved and
        // restored without the game noticing.
        r->_saveSystem->SetReferences(r->_sudokuSavedDataSO, scoreSystem, comboCounter, r->_sudokuStreakCounterSO);
        // Gets the same saved-data object as the save system on the line above, so both work on
        // one state.
        r->_sudokuStreakCounterSO->SetReferences(r->_sudokuSavedDataSO);
        auto* experienceSystem = platform::DataAsset::Create<ExperienceSystemSO>();
        experienceSystem->SetReferences(miniPopups);
        // Comes after the other game systems because it needs them all. These are designated
        // initializers, which C++ requires in the order the members are declared, so a new entry
        // has to go in its declared place and not just at the end. The level store and experiments
        // store are the registry's own objects, so the game and the static accessors see the same
        // data.
        r->_sudokuGameSO->SetReferences({
            .experienceSystem = experienceSystem,
            .scoreSystem = scoreSystem,
            .miniPopupsTrigger = miniPopups,
            .dailyStreakCounter = r->_dailyStreakCounterSO,
            .comboCounter = comboCounter,
            .sudokuSaveSystem = r->_saveSystem,
            .levelsDatabase = r->_LevelsDatabaseSO,
            .abTest = r->_abTestSO,
        });
        r->_privacyOptionsData->SetReferences(platform::DataAsset::Create<PrivacyOptionsSaveSO>(),
                                              r->_userDataSO);
    }
    // The batch is over, so Instance is set, but Start has not run. Saving has to wait for it: in
    // a first registry EncryptType still has its initial value NoEncrypt, and a production save
    // made now would land in a plain ".dev" file.
    return r;
}

}  // namespace gridlark
