/*
 * Builds and sends the requests of a puzzle's start and end, and turns parts of their replies into
 * events. The two Content methods only build, so the key lists can be had without sending;
 * LevelStart and LevelComplete pass theirs to SendAPIRequest. Start has to register the listeners
 * before a reply can raise OnLevelFeedbackAsked or OnRoadmapProgress.
 */
#include "services/LevelStatusAPI.h"

#include <fmt/format.h>

#include "services/ReplyFields.h"

namespace gridlark {

namespace {

// Month and day are padded to two digits, so month 3 and day 7 end the text with "-03-07"; the
// year is not padded.
std::string DayText(platform::DateTime p_date) {
    return fmt::format("{}-{:02}-{:02}", p_date.Year(), p_date.Month(), p_date.Day());
}

std::string WireType(E_SudokuType p_type) {
    return std::string(EnumExtensionMethods::GetDescription(p_type));
}

}  // namespace

void LevelStatusAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::level_start, [this](const platform::Json& p_reply) {
        // Raised for each level_start reply: a missing field, like any value other than 1, gives
        // false, so the handler hears of a no as well.
        OnLevelFeedbackAsked.Raise(PresentIntegerOf(p_reply, "ask_level_feedback") == 1);
    });
    RegisterAPIListener(E_WssEndPoint::level_complete, [this](const platform::Json& p_reply) {
        // A reply without this node raises nothing, so the handler is called only when there is
        // progress to take.
        if (const platform::Json* event = PresentNodeOf(p_reply, "roadmap_event"))
            OnRoadmapProgress.Raise(*event);
    });
}

WssContent LevelStatusAPI::LevelStartContent(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                             int32_t p_levelId, platform::DateTime p_date) {
    WssContent content;
    content.emplace_back("type", WireType(p_type));
    // The wire counts from 1: an enum value of 2 is sent as "3".
    content.emplace_back("difficulty", std::to_string(static_cast<int32_t>(p_difficulty) + 1));
    content.emplace_back("level", std::to_string(p_levelId));
    if (p_type == E_SudokuType::daily_challenges) content.emplace_back("date", DayText(p_date));
    return content;
}

WssContent LevelStatusAPI::LevelCompleteContent(E_SudokuType p_type, E_SudokuDifficulty p_difficulty,
                                                int32_t p_time, int32_t p_experience, int32_t p_mistakes,
                                                platform::DateTime p_date, int32_t p_dayStreak,
                                                const std::string& p_eventWeek, bool p_rewardClaimed) {
    WssContent content;
    content.emplace_back("type", WireType(p_type));
    content.emplace_back("difficulty", std::to_string(static_cast<int32_t>(p_difficulty) + 1));
    content.emplace_back("time", std::to_string(p_time));
    content.emplace_back("experience", std::to_string(p_experience));
    content.emplace_back("mistakes", std::to_string(p_mistakes));
    if (p_type == E_SudokuType::roadmap_event) content.emplace_back("event_week", p_eventWeek);
    // The date and the streak are ignored for other types, as the event week is outside roadmap
    // games, so what the caller passes there does not matter.
    if (p_type == E_SudokuType::daily_challenges) {
        content.emplace_back("date", DayText(p_date));
        content.emplace_back("day_streak", std::to_string(p_dayStreak));
    }
    // Sent as the number 1 and not as text, and left out altogether when nothing was claimed.
    if (p_rewardClaimed) content.emplace_back("reward_claimed", 1);
    return content;
}

void LevelStatusAPI::LevelStart(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_levelId,
                                platform::DateTime p_date) {
    SendAPIRequest(E_WssEndPoint::level_start, LevelStartContent(p_type, p_difficulty, p_levelId, p_date));
}

void LevelStatusAPI::LevelComplete(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_time,
                                   int32_t p_experience, int32_t p_mistakes, platform::DateTime p_date,
                                   int32_t p_dayStreak, const std::string& p_eventWeek,
                                   bool p_rewardClaimed) {
    SendAPIRequest(E_WssEndPoint::level_complete,
                   LevelCompleteContent(p_type, p_difficulty, p_time, p_experience, p_mistakes, p_date,
                                        p_dayStreak, p_eventWeek, p_rewardClaimed));
}

}  // namespace gridlark
