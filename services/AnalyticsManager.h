#pragma once
// The analytics, crash-reporting and push service's side of the game: its start after the dependency
// check, its consent flags, the crash reporter's user id and keys, the push token and messages, and the
// game's own events. The local stand-in records everything in the data folder's "sdk-log.jsonl".
#include <functional>
#include <string>
#include <string_view>

namespace gridlark {

class AnalyticsManager {
  public:
    // Once per run, as the game starts: asks the service to check its dependencies; when they are available,
    // collection starts, the crash reporter gets the player id, and the push handlers are subscribed
    // (Android, or iOS with a stored push token).
    static void InitAnalytics();
    // The dependencies were available and collection is on.
    static bool IsInitialized() { return _isInitialized; }
    // The four consent types, granted or denied together.
    static void UpdateConsentFlags(bool p_Consent);
    // The crash reporter's user id: the player id, once the player has one.
    static void UpdateCrashReporterUserId();
    // A crash-report key, overwritten by its last value.
    static void SetCustomKey(std::string_view p_key, std::string_view p_value);
    // A push token from the service: stored (and reported) when it differs from the stored one.
    static void TokenReceivedHandler(const std::string& p_token);
    // A push message: only logged, by sender and id.
    static void MessageReceivedHandler(const std::string& p_from, const std::string& p_messageId);
    // On Android, fetches the push token and stores it in the settings when it changed.
    static void EnablePushNotificationsForAndroid();
    // The iOS permission prompt; p_playerConcentAction runs after the answer, then the token is fetched.
    static void RequestPermissionForPushNotifications(std::function<void()> p_playerConcentAction);
    // The level-end event, named by the total of completed games.
    static void LogCompletedPuzzle();
    // The event "unlock_achievement", when the total of completed games has just become 5.
    static void LogCompletedPuzzlesAchievement();
    // An event without parameters of the given name: the retention event the server names.
    static void LogRetention(const std::string& p_RetentionValue);

  private:
    static inline bool _isInitialized = false;
    static inline bool _crashCollection = false;
    static inline bool _messagesSubscribed = false;

    // The message handler, subscribed once however many routes ask for it.
    static void SubscribeMessages();
};

}  // namespace gridlark
