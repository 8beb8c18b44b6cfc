#include "services/LevelFeedbackAPI.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

void LevelFeedbackAPI::SendFeedback(int32_t p_level, int32_t p_difficulty, int32_t p_rating) {
    platform::Json content = platform::Json::object();
    content["level"] = std::to_string(p_level);
    content["difficulty"] = std::to_string(p_difficulty);
    content["rating"] = std::to_string(p_rating);
    platform::Log::Infof("[LevelFeedbackAPI] level_feedback {}", platform::DumpJson(content));
}

}  // namespace gridlark
