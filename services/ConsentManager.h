#pragma once
// The consent step of the start: the server says whether the player must be asked for consent; the
// answer becomes the analytics and attribution services' consent, and an action given by the caller (the
// start of the ad services) runs after it whatever the outcome.
#include <cstdint>
#include <functional>

namespace gridlark {

enum class ConsentUserInteraction : int32_t { AcceptAll = 0, DenyAll = 1, Granular = 2, NoInteraction = 3 };

class ConsentManager {
  public:
    // Asks for consent where the platform has a consent service, then runs p_AfterConsentAction. This
    // platform has none: the action runs at once.
    static void Initialize(const std::function<void()>& p_AfterConsentAction);
    // The interaction as the analytics consent and the attribution service's data sharing.
    static void SetAnalyticsAndAttributionConsent(ConsentUserInteraction p_UserInteraction);
};

}  // namespace gridlark
