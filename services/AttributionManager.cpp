#include "services/AttributionManager.h"

#include <string>

#include "engine/UserProgressSO.h"
#include "foundation/DataManager.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark {

void AttributionManager::LogCompletedPuzzle() {
    platform::RecordSdkCall("attribution", "achieve_level",
                            "LEVEL=" + std::to_string(DataManager::UserProgress()->TotalCompletedGames()));
}

void AttributionManager::LogCompletedPuzzlesAchievement() {
    platform::RecordSdkCall("attribution", "unlocked_achievement");
}

}  // namespace gridlark
