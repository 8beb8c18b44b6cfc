/*
 * Resets the hook slots to empty, so callables set by one test, and whatever they captured, do not
 * live on into the next. The slots are static and listed by hand: a slot added to GameHooks must
 * be added here too.
 */
#include "foundation/GameHooks.h"

namespace gridlark {

void GameHooks::Clear() {
    ChangeSettingsOption = {};
    UpdatePushToken = {};
    SetABTestValue = {};
    ForceABTestValue = {};
    IsSocketConnected = {};
    CanUpdateLanguageFile = {};
    IncreaseGameSession = {};
    UpdateBetweenSessionsTimer = {};
    SetLanguageFileUpdateDate = {};
    IsAnalyticsInitialised = {};
    EnablePushNotifications = {};
    TurnOffLightningMode = {};
    TurnOffMagicNotes = {};
    FinishGameTimer = {};
    SudokuStreakForceAB = {};
    SudokuStreakSwitchSettingsValue = {};
    CompletedGamesTotal = {};
    ResetBidFloorBonuses = {};
    IsDailyStreakLost = {};
    CanClaimInviteRewards = {};
}

}  // namespace gridlark
