/*
 * Runs the consent step and spreads its result to analytics and attribution. Initialize starts a
 * routine that starts the consent service and then polls IsInitialized each frame, while the
 * service's callback sets that flag and either asks the player or reuses the stored answer. The
 * caller's action is carried through both paths. A successful reconnect tries again as long as the
 * service has not become ready.
 */
#include "services/ConsentManager.h"

#include <utility>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionManager.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"

namespace gridlark {

void ConsentManager::Awake() {
    IsInitialized = false;
    _service.LoadOutcomes(AppSettings::StandInOutcomes());
    _reconnect = UserAuthRegisterAPI::OnReconnectSucces.Subscribe([this] { ReconnectSuccessHandler(); });
}

void ConsentManager::Initialize(std::function<void()> p_AfterConsentAction) {
    if (_initHandle.IsRunning()) return;
    _initHandle.Start(this, C_Initialize(std::move(p_AfterConsentAction)), platform::StartMode::Ignore);
}

platform::Routine ConsentManager::C_Initialize(std::function<void()> p_action) {
    if (IsInitialized) co_return;
    UserDataSO& user = *DataManager::UserData();
    // Without a supported service the action runs at once and IsInitialized stays false, so the
    // layers cannot be opened.
    if (!_service.IsSupported()) {
        user.SetConsentData(false);
        if (p_action) p_action();
        co_return;
    }
    _service.Start(
        this, [this, p_action](bool p_mustCollect) { ReadyHandler(p_mustCollect, p_action); },
        [](const std::string& p_error) {
            platform::Log::Error("[ConsentManager] " + p_error);
            SetAnalyticsAndAttributionConsent(DataManager::UserData()->consentUserInteraction);
        });
    _timeOut = 0;
    while (true) {
        if (_timeOut >= kReadyTimeOut) {
            if (p_action) p_action();
            co_return;
        }
        if (IsInitialized) co_return;
        // Unscaled time keeps the wait at three real seconds whatever the game's time scale; at 60
        // frames a second that is about 180 passes.
        _timeOut += platform::Time::unscaledDeltaTime();
        co_await platform::Wait::Frames(1);
    }
}

void ConsentManager::ReadyHandler(bool p_mustCollect, const std::function<void()>& p_action) {
    // Set first so that the polling routine ends on its next pass; otherwise its time-out could
    // run the action while the player is still reading the first layer.
    IsInitialized = true;
    UserDataSO& user = *DataManager::UserData();
    if (p_mustCollect) {
        user.SetConsentData(true);
        // The action waits for the player's answer here, which is saved and applied before the
        // action runs.
        _service.ShowFirstLayer(this, [p_action](int32_t p_interaction) {
            const auto interaction = static_cast<ConsentUserInteraction>(p_interaction);
            DataManager::UserData()->SaveConsentUserInteraction(interaction);
            SetAnalyticsAndAttributionConsent(interaction);
            if (p_action) p_action();
        });
        return;
    }
    user.SetConsentData(false);
    SetAnalyticsAndAttributionConsent(user.consentUserInteraction);
    if (p_action) p_action();
}

void ConsentManager::SetAnalyticsAndAttributionConsent(ConsentUserInteraction p_UserInteraction) {
    // A granular choice counts as a refusal, while NoInteraction counts as consent like AcceptAll.
    // The two services take opposite senses: DenyAll gives analytics false and the sharing limit
    // true.
    const bool refused = p_UserInteraction == ConsentUserInteraction::DenyAll ||
                         p_UserInteraction == ConsentUserInteraction::Granular;
    AnalyticsManager::UpdateConsentFlags(!refused);
    AttributionManager::SetLimitedDataSharing(refused);
}

void ConsentManager::ShowFirstLayer() {
    if (IsInitialized) _service.ShowFirstLayer(this, {});
}

void ConsentManager::ShowSecondLayer() {
    if (IsInitialized) _service.ShowSecondLayer();
}

void ConsentManager::ReconnectSuccessHandler() {
    // This retry brings its own action, starting the ads, since the first caller's action is not
    // kept.
    if (!IsInitialized) Initialize([] { DataManager::Ads()->InitAdsManager(); });
}

}  // namespace gridlark
