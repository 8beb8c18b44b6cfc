#pragma once
// The consent step of the start: when the server asks for it, the consent service is started and, where
// the player must be asked, its first layer shown; the answer is recorded in the account store and
// becomes the analytics service's consent flags and the attribution service's data-sharing limit. An
// action given by the caller (the start of the ad services) runs after it whatever the outcome, and
// also when the service is missing or slow (3 seconds).
#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "platform/sdk/ConsentService.h"

namespace gridlark {

enum class ConsentUserInteraction : int32_t { AcceptAll = 0, DenyAll = 1, Granular = 2, NoInteraction = 3 };

class ConsentManager final : public platform::Component {
  public:
    static constexpr double kReadyTimeOut = 3.0;

    bool IsInitialized = false;
    platform::ConsentService& Service() { return _service; }

    void Awake() override;
    // Starts the consent service, then runs p_AfterConsentAction; dropped while a start runs.
    void Initialize(std::function<void()> p_AfterConsentAction);
    // The interaction as the analytics consent and the attribution service's data sharing.
    static void SetAnalyticsAndAttributionConsent(ConsentUserInteraction p_UserInteraction);
    void ShowFirstLayer();
    // The consent service's detailed settings, once it is ready.
    void ShowSecondLayer();

  private:
    platform::Routine C_Initialize(std::function<void()> p_action);
    void ReadyHandler(bool p_mustCollect, const std::function<void()>& p_action);
    void ReconnectSuccessHandler();

    platform::ConsentService _service;
    double _timeOut = 0;
    platform::RoutineHandle _initHandle;
    platform::Subscription _reconnect;
};

}  // namespace gridlark
