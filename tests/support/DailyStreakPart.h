#pragma once
// The result screen's daily streak part waits for one of its buttons after the first win of a day: a
// player taps the one shown (continue, or collect on the day that completes the week), and the result
// screen goes on with its reveal.
#include "board/DailyStreakCounterResult.h"
#include "board/GameResultScreenController.h"
#include "platform/core/GameObject.h"

namespace gridlark::testing {

// Taps the part's shown button when it waits for one; always true, so it can lead a wait's condition.
inline bool ContinuePastDailyStreak(GameResultScreenController* p_result) {
    DailyStreakCounterResult* part = p_result ? p_result->_dailyStreakCounterResult : nullptr;
    if (!part || !part->IsWaitingForContinue()) return true;
    if (part->_continueGameButtonObject->activeSelf()) {
        part->Button_Continue();
    } else {
        part->Button_CollectRewardSingle();
    }
    return true;
}

}  // namespace gridlark::testing
