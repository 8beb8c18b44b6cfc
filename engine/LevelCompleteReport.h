#pragma once
// The "level_complete" report of a solved board: a win-streak game is reported as a normal one, a daily
// challenge with its day and day streak (no experience, and no chapter reward, when the day was solved
// before), a roadmap game with its event week.
namespace gridlark {

struct FinishedGame;

void SendLevelComplete(const FinishedGame& p_game, bool p_chapterClaimed);

}  // namespace gridlark
