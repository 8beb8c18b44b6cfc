#include "services/ConsentManager.h"

#include "platform/core/Log.h"

namespace gridlark {

void ConsentManager::Initialize(const std::function<void()>& p_AfterConsentAction) {
    platform::Log::WarningOnce("[ConsentManager] This platform has no consent service: nobody is asked");
    if (p_AfterConsentAction) p_AfterConsentAction();
}

void ConsentManager::SetAnalyticsAndAttributionConsent(ConsentUserInteraction) {
    platform::Log::WarningOnce(
        "[ConsentManager] The analytics and attribution services take no consent flags yet: the "
        "player's consent is not passed on");
}

}  // namespace gridlark
