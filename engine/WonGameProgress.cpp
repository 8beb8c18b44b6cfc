/*
 * Books a won game in a fixed order: the win is added first, the result record then copies the
 * chapter state, and only after that are the coins paid and the chapter data reset. A replay skips
 * all of this and the experience too.
 */
#include "engine/WonGameProgress.h"

#include "engine/FinishedGame.h"
#include "engine/GameResultSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void RecordWonGameProgress(const FinishedGame& p_game, UserProgressSO& p_progress,
                           UserInventorySO& p_inventory, GameResultSO& p_result) {
    if (!p_game.replay) {
        p_progress.AddNewScore(p_game.type, p_game.difficulty, p_game.experience);
        p_progress.AddNewTime(p_game.type, p_game.difficulty, p_game.time);
        p_progress.AddGameWon(p_game.type, p_game.difficulty, p_game.experience);
        p_result.hasCompletedChapterProgressGames = p_progress.HasCompletedChapterProgressGames();
        p_result.chapterProgressGamesTarget = p_progress.ChapterProgressRewardTarget();
        p_result.completedSudokusRewardValue = p_progress.CompletedSudokusRewardValue();
        // One less than the count after AddGameWon, so a count of 5 is stored as 4. It has to be
        // read before the reset below.
        p_result.gamesCompleted = p_progress.completedSudokus - 1;
        if (p_result.hasCompletedChapterProgressGames) {
            // The result screen shows the coins arriving, so the change is not announced now.
            p_inventory.ModifyCoinsValue(p_result.completedSudokusRewardValue, false);
            p_progress.ResetCompletedSudokusData();
        }
    }
    // Stands outside the replay test, so a replay without mistakes is counted here as well.
    if (p_game.mistakes == 0) p_progress.AddGameWonWithoutMistakes(p_game.type, p_game.difficulty);
    if (!p_game.replay) p_inventory.ModifyExperienceValue(p_game.experience);
}

}  // namespace gridlark
