#include "services/AttributionManager.h"

#include <string>

#include "foundation/DataManager.h"
#include "platform/sdk/SdkLog.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void AttributionManager::LogCompletedPuzzle() {
    platform::RecordSdkCall("attribution", "achieve_level",
                            "LEVEL=" + std::to_string(DataManager::UserProgress()->TotalCompletedGames()));
}

void AttributionManager::LogCompletedPuzzlesAchievement() {
    platform::RecordSdkCall("attribution", "unlocked_achievement");
}

}  // namespace gridlark
