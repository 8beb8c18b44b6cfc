#pragma once
// The attribution service's game events, recorded by the local stand-in in the data folder's
// "sdk-log.jsonl".
namespace gridlark {

class AttributionManager {
  public:
    // The event "achieve_level" with "LEVEL" = the total of won games.
    static void LogCompletedPuzzle();
    // The event "unlocked_achievement", when the total of completed games has just become 5.
    static void LogCompletedPuzzlesAchievement();
};

}  // namespace gridlark
