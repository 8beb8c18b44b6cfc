#pragma once
// The names under which screens are registered and opened, and the two kinds of screen.
//
// Kind of each screen (set by its builder; the stack's rules follow it):
//   Full (covers the display, hides the screen beneath, main UI mode Other):
//     FeatureInvite, FeatureMoreGames, FeatureFacebookLogin, Game, GameResult, Profile (with
//     TrophiesAwards, RoadmapAwards), EditProfile, Settings, ChangeLanguage, Shop, OtherPlayerProfile,
//     PrivacyOptions, HowToPlay, DailyChallenge, Leaderboards, ClubJoinCreate, ClubInfo, ClubOverview
//     (with ClubOverviewMyClub, ClubOverviewChat), ClubProfile, ClubEdit, RoadmapEvent, WinStreakEvent,
//     DailyStreakCounter.
//   Overlay (a pop-up over the screen beneath, which stays visible; mode unchanged):
//     NewGame, GameOver, AfterShop, RateApp, DailyGift, MonthChallengeCompleted, Tutorial,
//     RaForBoosters, RoadmapReward, RoadmapMedal, WinStreakInfo, WinStreakReward, WinStreakContinue,
//     NewGameWithProgress, DailyStreakCounterRecover, BackPauseGame, SudokuStreakCounterLose and every
//     Popup_ name.
// The load overlay (LoadOverlay) is shown outside the stack and is not registered.
#include <cstdint>
#include <string_view>

namespace gridlark {

enum class E_ScreenName : int32_t {
    None = 0,
    FeatureInvite = 1,
    FeatureMoreGames = 2,
    FeatureFacebookLogin = 3,
    NewGame = 10,
    Game = 11,
    GameOver = 12,
    GameResult = 13,
    Profile = 20,
    TrophiesAwards = 21,
    EditProfile = 22,
    Settings = 23,
    ChangeLanguage = 24,
    Shop = 25,
    OtherPlayerProfile = 26,
    AfterShop = 27,
    PrivacyOptions = 28,
    RateApp = 30,
    DailyGift = 31,
    HowToPlay = 40,
    DailyChallenge = 50,
    MonthChallengeCompleted = 51,
    Tutorial = 60,
    LoadOverlay = 61,
    Leaderboards = 70,
    ClubJoinCreate = 71,
    ClubInfo = 72,
    ClubOverview = 73,
    ClubProfile = 74,
    ClubEdit = 75,
    ClubOverviewMyClub = 76,
    ClubOverviewChat = 77,
    RaForBoosters = 81,
    RoadmapEvent = 82,
    RoadmapAwards = 83,
    RoadmapReward = 84,
    RoadmapMedal = 85,
    WinStreakInfo = 95,
    WinStreakEvent = 96,
    WinStreakReward = 97,
    WinStreakRevive = 98,
    WinStreakContinue = 98,
    NewGameWithProgress = 101,
    DailyStreakCounter = 110,
    DailyStreakCounterRecover = 111,
    BackPauseGame = 115,
    SudokuStreakCounterLose = 120,
    Popup_NoInternet = 1000,
    Popup_RecoverAccount = 1001,
    Popup_RateAppThankYou = 1003,
    Popup_InviteFriendsReward = 1005,
    Popup_NoVideoAvailable = 1006,
    Popup_InviteFriendsClaimReward = 1007,
    Popup_ExitGame = 1008,
    Popup_GoogleRevoke = 1009,
    Popup_AppleRevoke = 1010,
    Popup_ClubRequestJoinSent = 1011,
    Popup_ClubRequestCanceled = 1012,
    Popup_ClubIWasKicked = 1013,
    Popup_ClubPromotedToLeader = 1014,
    Popup_ClubHelpIsFull = 1015,
    Popup_LightningMode = 1017,
    Popup_PrivacyOptionsRestartGame = 1018,
    Popup_FirstTimePlay = 1019,
};

// The value's name ("Game"); value 98 reads as "WinStreakContinue", the screen's own name. Empty for a
// number that is no screen name.
std::string_view ScreenNameText(E_ScreenName p_name);

enum class E_ScreenType : int32_t { None = 0, Full = 1, Overlay = 2 };

}  // namespace gridlark
