#pragma once
// The analytics service's game events.
namespace gridlark {

class AnalyticsManager {
  public:
    // The level-end event, named by the total of completed games.
    static void LogCompletedPuzzle() {}
    // The event "unlock_achievement", when the total of completed games has just become 5.
    static void LogCompletedPuzzlesAchievement() {}
};

}  // namespace gridlark
