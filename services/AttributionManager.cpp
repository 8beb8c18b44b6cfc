/*
 * Forwards the game's start, consent choice and progress events to the attribution service,
 * keeping no state of its own.
 */
#include "services/AttributionManager.h"

#include <string>

#include "foundation/DataManager.h"
#include "platform/sdk/AttributionService.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void AttributionManager::Init() {
    // Set before the service starts, so it does not start without a sharing setting.
    SetLimitedDataSharing(false);
    platform::AttributionService::StartService();
}

void AttributionManager::SetLimitedDataSharing(bool p_limited) {
    platform::AttributionService::SetLimitedDataSharing(p_limited);
}

void AttributionManager::LogCompletedPuzzle() {
    // The total is read at the time of the call, so the fifth win must already be counted for
    // "LEVEL=5" to be sent.
    platform::AttributionService::LogEvent(
        "achieve_level", "LEVEL=" + std::to_string(DataManager::UserProgress()->TotalCompletedGames()));
}

void AttributionManager::LogCompletedPuzzlesAchievement() {
    platform::AttributionService::LogEvent("unlocked_achievement");
}

}  // namespace gridlark
