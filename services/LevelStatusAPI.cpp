#include "services/LevelStatusAPI.h"

#include <fmt/format.h>

#include "platform/core/Log.h"

namespace gridlark {

namespace {

std::string DayText(platform::DateTime p_date) {
    return fmt::format("{}-{:02}-{:02}", p_date.Year(), p_date.Month(), p_date.Day());
}

std::string WireType(E_SudokuType p_type) {
    return std::string(EnumExtensionMethods::GetDescription(p_type));
}

void LogUnsent(std::string_view p_request, const platform::Json& p_content) {
    platform::Log::Infof("[LevelStatusAPI] {} not queued: {}", p_request, platform::DumpJson(p_content));
}

}  // namespace

platform::Json LevelStatusAPI::LevelStartContent(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                                 int32_t p_levelId, platform::DateTime p_date) {
    platform::Json content = platform::Json::object();
    content["type"] = WireType(p_type);
    content["difficulty"] = std::to_string(static_cast<int32_t>(p_difficulty) + 1);
    content["level"] = std::to_string(p_levelId);
    if (p_type == E_SudokuType::daily_challenges) content["date"] = DayText(p_date);
    return content;
}

platform::Json LevelStatusAPI::LevelCompleteContent(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                                    int32_t p_time, int32_t p_experience, int32_t p_mistakes,
                                                    platform::DateTime p_date, int32_t p_dayStreak,
                                                    const std::string& p_eventWeek, bool p_rewardClaimed) {
    platform::Json content = platform::Json::object();
    content["type"] = WireType(p_type);
    content["difficulty"] = std::to_string(static_cast<int32_t>(p_difficulty) + 1);
    content["time"] = std::to_string(p_time);
    content["experience"] = std::to_string(p_experience);
    content["mistakes"] = std::to_string(p_mistakes);
    if (p_type == E_SudokuType::roadmap_event) content["event_week"] = p_eventWeek;
    if (p_type == E_SudokuType::daily_challenges) {
        content["date"] = DayText(p_date);
        content["day_streak"] = std::to_string(p_dayStreak);
    }
    if (p_rewardClaimed) content["reward_claimed"] = 1;
    return content;
}

void LevelStatusAPI::LevelStart(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_levelId,
                                platform::DateTime p_date) {
    LogUnsent("level_start", LevelStartContent(p_type, p_difficulty, p_levelId, p_date));
}

void LevelStatusAPI::LevelComplete(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_time,
                                   int32_t p_experience, int32_t p_mistakes, platform::DateTime p_date,
                                   int32_t p_dayStreak, const std::string& p_eventWeek,
                                   bool p_rewardClaimed) {
    LogUnsent("level_complete", LevelCompleteContent(p_type, p_difficulty, p_time, p_experience, p_mistakes,
                                                     p_date, p_dayStreak, p_eventWeek, p_rewardClaimed));
}

}  // namespace gridlark
