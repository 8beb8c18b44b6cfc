/*
 * Sends one rating of a level. The numbers go out as given, so the caller passes the difficulty
 * already 1-based, unlike in LevelStatusAPI, which adds the 1.
 */
#include "services/LevelFeedbackAPI.h"

#include <string>

namespace gridlark {

void LevelFeedbackAPI::SendFeedback(int32_t p_level, int32_t p_difficulty, int32_t p_rating) {
    SendAPIRequest(E_WssEndPoint::level_feedback, WssContent{{"level", std::to_string(p_level)},
                                                             {"difficulty", std::to_string(p_difficulty)},
                                                             {"rating", std::to_string(p_rating)}});
}

}  // namespace gridlark
