#include "services/AnalyticsManager.h"

#include <string>

#include "foundation/DataManager.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/sdk/SdkLog.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void AnalyticsManager::InitAnalytics() {
    if (_isInitialized) return;
    _isInitialized = true;
    platform::RecordSdkCall("analytics", "init");
}

void AnalyticsManager::LogCompletedPuzzle() {
    platform::RecordSdkCall("analytics", "level_end",
                            std::to_string(DataManager::UserProgress()->TotalCompletedGames()));
}

void AnalyticsManager::LogCompletedPuzzlesAchievement() {
    platform::RecordSdkCall("analytics", "unlock_achievement");
}

void AnalyticsManager::LogRetention(const std::string& p_RetentionValue) {
    platform::RecordSdkCall("analytics", p_RetentionValue);
}

void AnalyticsManager::EnablePushNotificationsForAndroid() {
    if (platform::Device::Platform() != platform::PlatformKind::Android) return;
    platform::Log::WarningOnce("[PUSH] This device's push service gives no token; none is stored");
}

}  // namespace gridlark
