#pragma once
// The local stand-in of the analytics, crash-reporting and push-messaging service. The dependency
// check's status, the push token and the answer to the push permission come from the outcomes (the
// settings file's "analytics" object under "standIns", or a test). Every call is recorded in
// "Data/sdk-log.jsonl"; a push token never is, only that one was given. Push messages the outcomes
// list ("messages": [{"from": ..., "id": ...}]) are delivered to each message handler that subscribes.
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/JsonFields.h"

namespace gridlark::platform {

class AnalyticsService {
  public:
    explicit AnalyticsService(const Json& p_settings);

    // "available", or the name of what is missing; answered on the main thread.
    void CheckAndFixDependencies(std::function<void(const std::string& p_status)> p_onStatus) const;
    void SetCollectionEnabled(bool p_on) const;
    void SetCrashCollectionEnabled(bool p_on) const;
    // The four consent types (ad storage, analytics storage, ad user data, ad personalisation) at once.
    void SetConsent(bool p_granted) const;
    void SetCrashUserId(std::string_view p_userId) const;
    void SetCustomKey(std::string_view p_key, std::string_view p_value) const;
    void LogEvent(std::string_view p_name, std::string_view p_parameters = {}) const;
    // The push service's current token (empty when it has none), answered on the main thread.
    void GetPushToken(std::function<void(const std::string& p_token)> p_onToken) const;
    void SetTokenRegistrationOnInit(bool p_on) const;
    // Delivers the scripted push messages to p_onMessage on the main thread, in their order.
    void SubscribeMessages(
        std::function<void(const std::string& p_from, const std::string& p_messageId)> p_onMessage) const;
    // The permission prompt: whether the player allowed push messages, answered on the main thread.
    void RequestPushPermission(std::function<void(bool p_granted)> p_onAnswer) const;

  private:
    std::string _dependencies = "available";
    std::string _pushToken;
    bool _permission = true;
    Json _messages;  // as scripted; read when a handler subscribes
};

}  // namespace gridlark::platform
