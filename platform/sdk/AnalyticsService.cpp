/*
 * Logs analytics, crash and push calls, and answers the ones that take a callback from values read
 * once at construction. The setters and events only leave a record and change nothing here.
 * Answers go through the main-thread queue with their value copied in, so a queued task doesn't
 * read this object again.
 */
#include "platform/sdk/AnalyticsService.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {
namespace {

void Record(std::string_view p_call, std::string_view p_detail = {}) {
    RecordSdkCall("analytics", p_call, p_detail);
}

}  // namespace

AnalyticsService::AnalyticsService(const Json& p_settings) {
    const auto found = p_settings.find("analytics");
    if (found == p_settings.end() || !found->is_object()) return;
    _dependencies = found->value("dependencies", _dependencies);
    _pushToken = found->value("pushToken", _pushToken);
    _permission = found->value("permission", _permission);
    // Kept without a type check; SubscribeMessages judges the shape when a handler subscribes.
    if (const auto messages = found->find("messages"); messages != found->end()) _messages = *messages;
}

void AnalyticsService::CheckAndFixDependencies(std::function<void(const std::string&)> p_onStatus) const {
    Record("check_dependencies", _dependencies);
    MainThreadQueue::Shared().Post([status = _dependencies, done = std::move(p_onStatus)] { done(status); });
}

void AnalyticsService::SetCollectionEnabled(bool p_on) const { Record("collection", p_on ? "on" : "off"); }

void AnalyticsService::SetCrashCollectionEnabled(bool p_on) const {
    Record("crash_collection", p_on ? "on" : "off");
}

void AnalyticsService::SetConsent(bool p_granted) const {
    Record("consent", p_granted ? "granted" : "denied");
}

void AnalyticsService::SetCrashUserId(std::string_view p_userId) const { Record("crash_user_id", p_userId); }

void AnalyticsService::SetCustomKey(std::string_view p_key, std::string_view p_value) const {
    // Logged as one text, so key "level" with value "3" becomes "level=3".
    Record("crash_key", std::string(p_key) + "=" + std::string(p_value));
}

void AnalyticsService::LogEvent(std::string_view p_name, std::string_view p_parameters) const {
    // The event's name takes the place of the call in the record, so events share that field with
    // fixed names such as "consent".
    RecordSdkCall("analytics", p_name, p_parameters);
}

void AnalyticsService::GetPushToken(std::function<void(const std::string&)> p_onToken) const {
    // Only whether a token exists goes to the log; the token itself reaches just the callback.
    Record("get_push_token", _pushToken.empty() ? "none" : "given");
    MainThreadQueue::Shared().Post([token = _pushToken, done = std::move(p_onToken)] { done(token); });
}

void AnalyticsService::SetTokenRegistrationOnInit(bool p_on) const {
    Record("token_registration", p_on ? "on" : "off");
}

void AnalyticsService::SubscribeMessages(
    std::function<void(const std::string&, const std::string&)> p_onMessage) const {
    Record("subscribe_messages");
    // Null means no messages were configured, which is normal and gives no warning, unlike a value
    // of the wrong type below.
    if (_messages.is_null()) return;
    if (!_messages.is_array()) {
        Log::Warning("[AnalyticsService] \"messages\" is not a list; no push message is delivered");
        return;
    }
    for (const Json& message : _messages) {
        // The check below tests for an object first and for a found id before its type, so id is
        // dereferenced only when it exists.
        const auto id = message.is_object() ? message.find("id") : message.end();
        if (!message.is_object() || id == message.end() || !id->is_string()) {
            Log::Warning("[AnalyticsService] A push message without a text \"id\" is skipped");
            continue;
        }
        const auto from = message.find("from");
        // A missing or non-text sender doesn't drop the message; it arrives with an empty sender.
        std::string sender = from != message.end() && from->is_string() ? from->get<std::string>() : "";
        // One task per message keeps the list's order. The handler is copied, not moved, because
        // the next message needs it too.
        MainThreadQueue::Shared().Post(
            [sender = std::move(sender), id = id->get<std::string>(), done = p_onMessage] {
                // Recorded at delivery, so the log shows when the handler got the message, not
                // when it subscribed.
                Record("push_message", id);
                done(sender, id);
            });
    }
}

void AnalyticsService::RequestPushPermission(std::function<void(bool)> p_onAnswer) const {
    Record("push_permission", _permission ? "granted" : "refused");
    MainThreadQueue::Shared().Post([granted = _permission, done = std::move(p_onAnswer)] { done(granted); });
}

}  // namespace gridlark::platform
