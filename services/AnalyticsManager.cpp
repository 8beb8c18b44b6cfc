#include "services/AnalyticsManager.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace gridlark {

void AnalyticsManager::InitAnalytics() {
    if (_isInitialized) return;
    _isInitialized = true;
    platform::Log::Info("[Analytics] The analytics service is ready");
}

void AnalyticsManager::EnablePushNotificationsForAndroid() {
    if (platform::Device::Platform() != platform::PlatformKind::Android) return;
    platform::Log::WarningOnce("[PUSH] This device's push service gives no token; none is stored");
}

}  // namespace gridlark
