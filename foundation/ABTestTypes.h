/*
 * Fixes the numbers that stand for experiments and their variants. An E_ABType value picks the
 * experiment, and the matching AB_ enumeration gives a variant number its meaning;
 * DailyChallengeHabitBased_New goes with AB_DailyChallengeHabitBased. Enumerators without a
 * written value count up from the one before, so inserting, removing or reordering one renumbers
 * those after it, up to the next written value. ABVariantName uses the variant number as an index
 * into its own name lists, so a change to a variant enumeration has to be repeated there.
 */
#pragma once
// The experiments the game runs and the variants of each. In every variant enumeration None (0) means
// not yet assigned, A_Control (1) is the control group and the further variants are lettered B, C, ...
#include <cstdint>

namespace gridlark {

// The experiments as the server numbers them. Only the ones the experiment store holds are read by
// code; the others are earlier experiments kept for their numbers.
enum class E_ABType : int32_t {
    None,
    Tutorial,
    Ftue,
    LargerNumbers,
    BlackLines,
    ScoresheetColors,
    NightMode,
    Timer,
    DisplayScores,
    MistakeLimits,
    Sfx,
    AdLogics,
    QuickMode,
    MagicNote,
    NumbersLeft,
    PeopleCompleteLevel,
    AutoComplete,
    Vibrations,
    DailyGift,
    MistakesHelp,
    HintBeforeGame,
    FtueImprovement,
    RaForBoosters,
    MessageCompletedLevel,
    ChapterGift,
    RecoverOtherAccount,
    AdLogicsNew,
    RoadmapUnlock,
    RoadmapMedalLevels,
    RoadmapLevelsAmount,
    RoadmapDifficulty,
    RoadmapRanking,
    RoadmapGifts,
    RoadmapGiftsClaim,
    RoadmapTriggerPoint,
    RoadmapIntroduction,
    DiversifyProgressReward,
    BlueBaseColor,
    SkyRaceUnlock,
    ClubChestEventUnlock,
    WinStreakEventUnlock,
    WinStreakTreeHeight,
    WinStreakLevelDifficulty,
    LoseWinStreak,
    WinStreakCheckpoint,
    WoFDailyFreeSpin,
    WoFAutoOpenOnLaunch,
    WoFUnlock,
    ConsentChanges,
    IncreaseMistakesLimit,
    InterstitialShowChance,
    PushNotifications,
    LevelProgression,
    SimpleSudoku,  // 53
    Objectives,
    PhoneStyleLayout,
    HideCompletedNumbersInNote,
    MotivationalMssgsOnResult,
    CongratulationsMssgForLonger,
    ChangeBombFunctionality,
    StartMessagesMoreRelatable,
    SecondAdUnit,
    SecondAdHighFloor,
    SecondAdHighFloorWithDefault,
    NoAdsLoadingOverlay,
    ResultNonLinearProgress,
    ShowDifficultiesProgress,
    ResultShowExpRise,
    RenameDifficulties,
    SecondChanceRecoversAll,  // 69
    DailyChallengeHabitBased_Skip,
    LineBoxFillAnims,  // 71
    AlternativePregameMessage,
    EncouragingMessage,
    LevelLoadAnims,  // 74
    LightningNextNumberAutoSelect,
    AutoCompleteTriggers,  // 76
    AutomaticAutoComplete,
    DailyStreakCounter,
    DailyChallengeHabitBased_New,
    ResultTimerTopTag,  // 80
    CannotMakeWrongNotes,
    ReduceUI,
    ChangeMistakesToHearts,
    InterstitialsMidgame,
    RemoveDifficultyMenuAtResult,  // 85
    CheckmarkForCompletedNumbers,
    DarkerBorderAroundGrid,  // 87
    NotesCanBeErased,        // 88
    DarkModeChanges,
    SudokuStreakCounter,  // 90
    NumberButtonsDesigns,
    ScoreSystem,
    ComboCounter,
    ExperienceMiniPopup,  // 94
    // The value is written out because 95 to 105 have no enumerator here; counting on from
    // ExperienceMiniPopup (94) would give 95. An enumerator added below without a value would
    // become 107.
    BidFloorNextRequestIncreased = 106,
};

enum class AB_SimpleSudoku : int32_t { None, A_Control, B_ShowSimpleSudoku };
// The last part of the name changes fastest, so each Radial variant is its Cell counterpart plus
// 3: C_Cell_Quorrel is 3 and F_Radial_Quorrel is 6.
enum class AB_LineBoxFillAnims : int32_t {
    None,
    A_Control,
    B_Cell_Fade,
    C_Cell_Quorrel,
    D_Cell_Slam,
    E_Radial_Fade,
    F_Radial_Quorrel,
    G_Radial_Slam
};
enum class AB_LevelLoadAnims : int32_t { None, A_Control, B_Swipe, C_Spiral, D_Random, E_All };
// From B on, the variants pair a first number of 2, 3 or 4 with a second of 9 or 12, the second
// changing fastest. Even values carry 9 and odd ones 12: E is 5, which gives 3 and 12.
enum class AB_AutoCompleteTriggers : int32_t {
    None,
    A_Control,
    B_Incomplete_2_Empty_9,
    C_Incomplete_2_Empty_12,
    D_Incomplete_3_Empty_9,
    E_Incomplete_3_Empty_12,
    F_Incomplete_4_Empty_9,
    G_Incomplete_4_Empty_12
};
enum class AB_AutomaticAutoComplete : int32_t {
    None,
    A_Control,
    B_Off_Manual,
    C_On,
    D_Off_OnAfterFirstUse,
    E_Off_OnAfterThreeTimesUse,
    F_Off_OnAfterFiveSudokus
};
enum class AB_DailyStreakCounter : int32_t { None, A_Control, B_AdSaveStreak, C_CoinsSaveStreak };
enum class AB_DailyChallengeHabitBased : int32_t { None, A_Control, B_DifficultyHabitBased };
enum class AB_ResultTimerTopTag : int32_t { None, A_Control, B_ShowTimerTag };
enum class AB_CannotMakeWrongNotes : int32_t { None, A_Control, B_AllowPlaceNote, C_NotAllowPlaceNote };
enum class AB_ChangeMistakesToHearts : int32_t { None, A_Control, B_HeartsCounter, C_ThreeHearts };
// From B on, the seconds change fastest and the Empty number slowest, so adding 3 keeps the
// seconds and turns 3Empty into 15Empty: C_90s_3Empty is 3 and F_90s_15Empty is 6.
enum class AB_InterstitialsMidgame : int32_t {
    None,
    A_Control,
    B_60s_3Empty,
    C_90s_3Empty,
    D_120s_3Empty,
    E_60s_15Empty,
    F_90s_15Empty,
    G_120s_15Empty
};
enum class AB_RemoveDifficultyMenuAtResult : int32_t { None, A_Control, B_NoDifficultyMenu };
enum class AB_CheckmarkForCompletedNumbers : int32_t { None, A_Control, B_DarkGray, C_LightGray, D_Blue };
enum class AB_DarkerBorderAroundGrid : int32_t { None, A_Control, B_DarkerBorder, C_BolderBorder };
// D and E repeat the bonuses of B and C with NextSessionSave added, so a test for one bonus has to
// accept two values: 2 and 4 for Bonus5, 3 and 5 for Bonus10.
enum class AB_BidFloorNextRequestIncreased : int32_t {
    None,
    A_Control,
    B_Bonus5,
    C_Bonus10,
    D_Bonus5_NextSessionSave,
    E_Bonus10_NextSessionSave
};
enum class AB_NotesCanBeErased : int32_t { None, A_Control, B_EraseNotes };
// B to H are the seven possible combinations of three changes, but the values are not bit flags: B
// | C is 3, which is C itself, while the pair is E (5). Code asking whether Blues applies has to
// compare with B, E, F and H.
enum class AB_DarkModeChanges : int32_t {
    None,
    A_Control,
    B_Blues,
    C_Gridlines,
    D_Contrast,
    E_Blues_Gridlines,
    F_Blues_Contrast,
    G_Gridlines_Contrast,
    H_Blues_Gridlines_Contrast
};
enum class AB_SudokuStreakCounter : int32_t { None, A_Control, B_Active };
// Numbered like AB_DarkModeChanges, three single designs and then their combinations, so Shadow
// for example is present in C, E, G and H (3, 5, 7 and 8).
enum class AB_NumberButtonsDesigns : int32_t {
    None,
    A_Control,
    B_Narrow,
    C_Shadow,
    D_BlackCounter,
    E_Narrow_Shadow,
    F_Narrow_BlackCounter,
    G_Shadow_BlackCounter,
    H_Narrow_Shadow_BlackCounter
};
enum class AB_ScoreSystem : int32_t { None, A_Control, B_Active, C_ActivePlusBoosters };
enum class AB_ComboCounter : int32_t { None, A_Control, B_Active };
enum class AB_ExperienceMiniPopup : int32_t { None, A_Control, B_Active };
enum class AB_SecondChanceRecoversAll : int32_t { None, A_Control, B_RecoversAllMistakes };

}  // namespace gridlark
