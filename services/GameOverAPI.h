#pragma once
// The request module of second chances after a lost game.
#include "services/ApiModule.h"

namespace gridlark {

class GameOverAPI : public ApiModule {};

}  // namespace gridlark
