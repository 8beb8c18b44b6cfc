/*
 * Chooses by game type the arguments that differ between reports and passes them to one lambda,
 * which adds the game's difficulty, time and mistakes and makes the single
 * LevelStatusAPI::LevelComplete call. A game of type unknown sends nothing.
 */
#include "engine/LevelCompleteReport.h"

#include <string>

#include "engine/FinishedGame.h"
#include "services/LevelStatusAPI.h"

namespace gridlark {

void SendLevelComplete(const FinishedGame& p_game, bool p_chapterClaimed) {
    const auto send = [&](E_SudokuType p_type, int32_t p_experienceSent, platform::DateTime p_date,
                          int32_t p_streak, const std::string& p_week, bool p_claimed) {
        LevelStatusAPI::LevelComplete(p_type, p_game.difficulty, p_game.time, p_experienceSent,
                                      p_game.mistakes, p_date, p_streak, p_week, p_claimed);
    };
    // Game types without a day send this date, with -1 as their streak.
    const platform::DateTime noDate = platform::DateTime::MinValue();
    switch (p_game.type) {
        case E_SudokuType::normal:
        case E_SudokuType::win_streak_event:
            send(E_SudokuType::normal, p_game.experience, noDate, -1, {}, p_chapterClaimed);
            break;
        case E_SudokuType::daily_challenges:
            // A replayed day is still reported with its date and streak status, but experience 50
            // goes out as 0.
            send(E_SudokuType::daily_challenges, p_game.replay ? 0 : p_game.experience, p_game.challengeDate,
                 p_game.dayStreakStatus, {}, p_chapterClaimed && !p_game.replay);
            break;
        case E_SudokuType::roadmap_event:
            send(E_SudokuType::roadmap_event, p_game.experience, noDate, -1, p_game.eventWeek,
                 p_chapterClaimed);
            break;
        case E_SudokuType::unknown:
            break;
    }
}

}  // namespace gridlark
