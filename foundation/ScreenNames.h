#pragma once
// The names under which screens are opened. Only the names opened so far are listed; the screen stack
// adds the rest with their registry values.
#include <cstdint>

namespace gridlark {

enum class E_ScreenName : int32_t {
    None = 0,
    GameOver = 12,
    WinStreakRevive = 98,
    WinStreakContinue = 98,
    DailyStreakCounterRecover = 111,
    Popup_InviteFriendsClaimReward = 1007,
};

}  // namespace gridlark
