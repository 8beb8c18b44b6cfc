#pragma once
// The attribution service's side of the game: its start, the data-sharing limit the consent sets, and
// the game's events, recorded by the local stand-in in the data folder's "sdk-log.jsonl".
namespace gridlark {

class AttributionManager {
  public:
    // Data sharing is not limited until the consent says otherwise; then the service starts.
    static void Init();
    static void SetLimitedDataSharing(bool p_limited);
    // The event "achieve_level" with "LEVEL" = the total of won games.
    static void LogCompletedPuzzle();
    // The event "unlocked_achievement", when the total of completed games has just become 5.
    static void LogCompletedPuzzlesAchievement();
};

}  // namespace gridlark
