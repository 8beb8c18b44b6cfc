#pragma once
// The attribution service's game events.
namespace gridlark {

class AttributionManager {
  public:
    static void LogCompletedPuzzle() {}
    // The event "unlocked_achievement", when the total of completed games has just become 5.
    static void LogCompletedPuzzlesAchievement() {}
};

}  // namespace gridlark
