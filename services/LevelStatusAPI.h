#pragma once
// The requests of the start and the end of every puzzle; both go through the offline queue.
#include <cstdint>
#include <string>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/E_SudokuType.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "services/ApiModule.h"

namespace gridlark {

class LevelStatusAPI : public ApiModule {
  public:
    // The level-start reply tells the feedback store whether to ask about the running level; a roadmap
    // game's level-complete reply gives the event store the server's progress and rank.
    void Start() override;

    // The parts of the replies, for the stores that keep them (wired by the game's composition).
    platform::Event<bool> OnLevelFeedbackAsked;
    platform::Event<const platform::Json&> OnRoadmapProgress;

    // "level_start": type, difficulty (1-based), level id; the day of a daily challenge.
    static void LevelStart(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_levelId,
                           platform::DateTime p_date);
    // "level_complete": type, difficulty (1-based), time, experience and mistakes; the event week of a
    // roadmap game; the day and the day streak of a daily challenge; whether the chapter reward was claimed.
    static void LevelComplete(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_time,
                              int32_t p_experience, int32_t p_mistakes, platform::DateTime p_date,
                              int32_t p_dayStreak, const std::string& p_eventWeek, bool p_rewardClaimed);

    // The keys of the two requests, in the order they are sent.
    static WssContent LevelStartContent(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                        int32_t p_levelId, platform::DateTime p_date);
    static WssContent LevelCompleteContent(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                           int32_t p_time, int32_t p_experience, int32_t p_mistakes,
                                           platform::DateTime p_date, int32_t p_dayStreak,
                                           const std::string& p_eventWeek, bool p_rewardClaimed);
};

}  // namespace gridlark
