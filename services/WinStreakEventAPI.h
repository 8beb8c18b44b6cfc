#pragma once
// The request module of the win-streak event.
#include "services/ApiModule.h"

namespace gridlark {

class WinStreakEventAPI : public ApiModule {};

}  // namespace gridlark
