/*
 * Connects the game to analytics, crash reports and push messages. InitAnalytics checks the
 * service's dependencies, then turns on collection and, depending on the platform, push
 * registration; the Log methods send single events. The flags for initialization, crash collection
 * and message subscription are shared by the whole class, and the callbacks read and set them.
 * Push tokens end up in the settings through StoreTokenWhenChanged, whichever path asked for them.
 */
#include "services/AnalyticsManager.h"

#include <string>
#include <utility>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/sdk/AnalyticsService.h"
#include "services/UserDataSO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

// Built anew for each use, so no method here depends on a service object made earlier.
platform::AnalyticsService Service() { return platform::AnalyticsService(AppSettings::StandInOutcomes()); }

bool IsPlatform(platform::PlatformKind p_kind) { return platform::Device::Platform() == p_kind; }

// An empty token never overwrites a stored one, and an unchanged token causes no update of the
// settings.
void StoreTokenWhenChanged(const std::string& p_token) {
    SettingsSO* settings = DataManager::Instance ? DataManager::Settings() : nullptr;
    if (p_token.empty() || !settings || p_token == settings->PushToken()) return;
    settings->UpdatePushToken(p_token);
}

}  // namespace

void AnalyticsManager::InitAnalytics() {
    // The flags start over on each call, so a repeated initialization sets up the message
    // subscription again.
    _isInitialized = false;
    _crashCollection = false;
    _messagesSubscribed = false;
    UpdateConsentFlags(true);
    Service().CheckAndFixDependencies([](const std::string& p_status) {
        // Any other status leaves the flags false: crash user ids are then not sent, and no push
        // setup happens here.
        if (p_status != "available") {
            platform::Log::Errorf("[AnalyticsManager] Could not resolve all dependencies: {}", p_status);
            return;
        }
        const platform::AnalyticsService service = Service();
        service.SetCollectionEnabled(true);
        _isInitialized = true;
        service.SetCrashCollectionEnabled(true);
        // Has to be set before UpdateCrashReporterUserId, which returns at once while it is false.
        _crashCollection = true;
        UpdateCrashReporterUserId();
        const bool tokenStored =
            DataManager::Instance && DataManager::Settings() && !DataManager::Settings()->PushToken().empty();
        // Android registers for push right away. iOS does so only with a token stored earlier;
        // without one, registration is left to RequestPermissionForPushNotifications.
        if (IsPlatform(platform::PlatformKind::Android) ||
            (IsPlatform(platform::PlatformKind::IOS) && tokenStored)) {
            service.SetTokenRegistrationOnInit(true);
            service.GetPushToken(&TokenReceivedHandler);
            SubscribeMessages();
        }
    });
}

void AnalyticsManager::UpdateConsentFlags(bool p_Consent) { Service().SetConsent(p_Consent); }

void AnalyticsManager::UpdateCrashReporterUserId() {
    if (!_crashCollection || !DataManager::Instance) return;
    const int32_t userId = DataManager::UserData()->userId;
    // An id of 0 is treated as no id and is not sent.
    if (userId != 0) Service().SetCrashUserId(std::to_string(userId));
}

void AnalyticsManager::SetCustomKey(std::string_view p_key, std::string_view p_value) {
    Service().SetCustomKey(p_key, p_value);
}

void AnalyticsManager::TokenReceivedHandler(const std::string& p_token) {
    if (p_token.empty()) return;
    platform::Log::Info("[PUSH][>> TokenReceivedHandler] Received a registration token");
    const SettingsSO* settings = DataManager::Instance ? DataManager::Settings() : nullptr;
    // The comparison is repeated here only to log whether the token changed; StoreTokenWhenChanged
    // makes the same check itself.
    if (settings && p_token == settings->PushToken()) {
        platform::Log::Info("[PUSH][>> TokenReceivedHandler] Not updated");
        return;
    }
    StoreTokenWhenChanged(p_token);
    platform::Log::Info("[PUSH][>> TokenReceivedHandler] Updated");
}

void AnalyticsManager::MessageReceivedHandler(const std::string& p_from, const std::string& p_messageId) {
    platform::Log::Info("[PUSH] From: " + p_from);
    platform::Log::Info("[PUSH] Message ID: " + p_messageId);
}

// Reached from both initialization and the permission request; the flag keeps the handler from
// being subscribed twice, which would log each message twice.
void AnalyticsManager::SubscribeMessages() {
    if (_messagesSubscribed) return;
    _messagesSubscribed = true;
    Service().SubscribeMessages(&MessageReceivedHandler);
}

// Stores the token without the log lines of TokenReceivedHandler; on other platforms nothing
// happens.
void AnalyticsManager::EnablePushNotificationsForAndroid() {
    if (!IsPlatform(platform::PlatformKind::Android)) return;
    platform::Log::Info("[PUSH][>> EnablePushNotificationsForAndroid] Enabling notifications");
    Service().GetPushToken(&StoreTokenWhenChanged);
}

void AnalyticsManager::RequestPermissionForPushNotifications(std::function<void()> p_playerConcentAction) {
    platform::Log::Info("[PUSH][>> RequestPermissionForPushNotifications] Requesting permission");
    const platform::AnalyticsService service = Service();
    service.SetTokenRegistrationOnInit(true);
    // The steps inside run whether the player granted or refused, so the caller's action can be
    // relied on to continue the flow. The action is moved into the callback because the answer may
    // come after this method has returned.
    service.RequestPushPermission([action = std::move(p_playerConcentAction)](bool p_granted) {
        platform::Log::Infof("[PUSH][>> LogTaskCompletion] RequestPermissionAsync completed: {}",
                             p_granted ? "granted" : "refused");
        SubscribeMessages();
        if (action) action();
        Service().GetPushToken(&StoreTokenWhenChanged);
    });
}

// The level name is the number of completed games, so after the twelfth the event carries
// level_name=12. The count must already include the puzzle just finished.
void AnalyticsManager::LogCompletedPuzzle() {
    Service().LogEvent("level_end",
                       "level_name=" + std::to_string(DataManager::UserProgress()->TotalCompletedGames()));
}

void AnalyticsManager::LogCompletedPuzzlesAchievement() { Service().LogEvent("unlock_achievement"); }

// The value itself serves as the event name, not as a parameter.
void AnalyticsManager::LogRetention(const std::string& p_RetentionValue) {
    Service().LogEvent(p_RetentionValue);
}

}  // namespace gridlark
