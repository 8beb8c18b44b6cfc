#pragma once
// The request module of the player's feedback on a level.
#include "services/ApiModule.h"

namespace gridlark {

class LevelFeedbackAPI : public ApiModule {};

}  // namespace gridlark
