#pragma once
// The analytics and push service's side of the game: its start, the push token and the game events,
// recorded by the local stand-in in the data folder's "sdk-log.jsonl".
#include <string>

namespace gridlark {

class AnalyticsManager {
  public:
    // Starts the service; the local stand-in is ready at once.
    static void InitAnalytics();
    // The service finished starting.
    static bool IsInitialized() { return _isInitialized; }
    // On Android, fetches the push token and stores it in the settings when it changed.
    static void EnablePushNotificationsForAndroid();
    // The level-end event, named by the total of completed games.
    static void LogCompletedPuzzle();
    // The event "unlock_achievement", when the total of completed games has just become 5.
    static void LogCompletedPuzzlesAchievement();
    // An event without parameters of the given name: the retention event the server names.
    static void LogRetention(const std::string& p_RetentionValue);

  private:
    static inline bool _isInitialized = false;
};

}  // namespace gridlark
