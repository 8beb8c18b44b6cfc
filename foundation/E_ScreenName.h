#pragma once
// The names under which screens are opened, with their registry values.
#include <cstdint>

namespace gridlark {

enum class E_ScreenName : int32_t {
    None = 0,
    NewGame = 10,
    Game = 11,
    GameOver = 12,
    GameResult = 13,
    Settings = 23,
    Shop = 25,
    HowToPlay = 40,
    Tutorial = 60,
    LoadOverlay = 61,
    RaForBoosters = 81,
    WinStreakRevive = 98,
    WinStreakContinue = 98,
    NewGameWithProgress = 101,
    DailyStreakCounterRecover = 111,
    BackPauseGame = 115,
    SudokuStreakCounterLose = 120,
    Popup_NoVideoAvailable = 1006,
    Popup_InviteFriendsClaimReward = 1007,
    Popup_LightningMode = 1017,
};

}  // namespace gridlark
