#pragma once
// The request module of the player's rating of a level (end point "level_feedback").
#include <cstdint>

#include "services/ApiModule.h"

namespace gridlark {

class LevelFeedbackAPI : public ApiModule {
  public:
    // "level", "difficulty" (1-based) and "rating", each as decimal text.
    static void SendFeedback(int32_t p_level, int32_t p_difficulty, int32_t p_rating);
};

}  // namespace gridlark
