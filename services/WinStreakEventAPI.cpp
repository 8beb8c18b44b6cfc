/*
 * Sends the win-streak event's requests and passes the replies on through the module's events,
 * which are raised by the listeners that Start registers, so Start has to run before the first
 * reply.
 */
#include "services/WinStreakEventAPI.h"

#include <string>

#include "foundation/DataManager.h"
#include "services/GameOverAPI.h"
#include "services/ReplyFields.h"

namespace gridlark {

void WinStreakEventAPI::Start() {
    // A reload for which PresentNodeOf gives null raises nothing. The listener holds this, so the
    // module must live as long as it can be called.
    RegisterAPIListener(E_WssEndPoint::user_reload, [this](const platform::Json& p_reply) {
        if (const platform::Json* event = PresentNodeOf(p_reply, "win_streak_event"))
            OnEventReloaded.Raise(*event);
    });
    RegisterAPIListener(E_WssEndPoint::win_streak_continue, GameOverAPI::TakeCoinsBalance);
    RegisterAPIListener(E_WssEndPoint::win_streak_event,
                        [this](const platform::Json& p_reply) { OnEventDataReceived.Raise(p_reply); });
    RegisterAPIListener(E_WssEndPoint::win_streak_reward_claim,
                        [this](const platform::Json& p_reply) { OnRewardClaimReceived.Raise(p_reply); });
}

void WinStreakEventAPI::EventData(std::function<void()> p_TimeOutAction) {
    SendTimedOutAPIRequest(E_WssEndPoint::win_streak_event, std::nullopt, std::move(p_TimeOutAction));
}

void WinStreakEventAPI::ClaimReward(int32_t p_Level, bool) {
    // The level goes out as text: p_Level 3 becomes position "3".
    SendAPIRequest(E_WssEndPoint::win_streak_reward_claim, WssContent{{"position", std::to_string(p_Level)}});
}

void WinStreakEventAPI::UseSecondChance(E_SecondChanceType p_Currency) {
    SendAPIRequest(E_WssEndPoint::win_streak_continue, GameOverAPI::SecondChanceContent(p_Currency));
}

}  // namespace gridlark
