#pragma once
// A won game counted in the player's progress and inventory: scores, times and wins (once per board),
// the chapter reward, the win without mistakes and the experience; the result record takes what the
// result screen shows of them.
namespace gridlark {

struct FinishedGame;
class GameResultSO;
class UserInventorySO;
class UserProgressSO;

void RecordWonGameProgress(const FinishedGame& p_game, UserProgressSO& p_progress,
                           UserInventorySO& p_inventory, GameResultSO& p_result);

}  // namespace gridlark
