#pragma once
// The names under which screens are opened. Only the names the foundation opens so far are listed;
// the screen stack adds the rest with their registry values.
#include <cstdint>

namespace gridlark {

enum class E_ScreenName : int32_t {
    DailyStreakCounterRecover = 111,
    Popup_InviteFriendsClaimReward = 1007,
};

}  // namespace gridlark
