#pragma once
// The request module of the win-streak event: the tower's data from the server (asked when its screens
// open, and the event's part of every user_reload reply), the claims of its rewards and the continue
// after a lost tower game.
#include <cstdint>
#include <functional>

#include "foundation/E_SecondChanceType.h"
#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

class WinStreakEventAPI : public ApiModule {
  public:
    // The continue's coin count, when it has one, becomes the balance.
    void Start() override;
    // The reload's win-streak event, for the event store (wired by the game's composition).
    platform::Event<const platform::Json&> OnEventReloaded;
    // The win_streak_event reply (the tower) and the win_streak_reward_claim reply (the claimed levels).
    platform::Event<const platform::Json&> OnEventDataReceived;
    platform::Event<const platform::Json&> OnRewardClaimReceived;

    // "win_streak_event" without keys, under the 2-second answer time-out; the action runs when it
    // expires or the reconnect fails.
    static void EventData(std::function<void()> p_TimeOutAction);
    // "win_streak_reward_claim" with the tower level as "position" (a text); whether the event is complete
    // stays on the device.
    static void ClaimReward(int32_t p_Level, bool p_IsEventComplete);
    // "win_streak_continue" with "currency" = "coins" or "ad".
    static void UseSecondChance(E_SecondChanceType p_Currency);
};

}  // namespace gridlark
