#pragma once
// The result screen's daily streak part waits for its continue button after the first win of a day: a
// player taps it, and the result screen goes on with its reveal.
#include "board/DailyStreakCounterResult.h"
#include "board/GameResultScreenController.h"

namespace gridlark::testing {

// Taps the part's continue button when it waits for it; always true, so it can lead a wait's condition.
inline bool ContinuePastDailyStreak(GameResultScreenController* p_result) {
    DailyStreakCounterResult* part = p_result ? p_result->_dailyStreakCounterResult : nullptr;
    if (part && part->IsWaitingForContinue()) part->Button_Continue();
    return true;
}

}  // namespace gridlark::testing
