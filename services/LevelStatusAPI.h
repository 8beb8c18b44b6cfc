#pragma once
// The request module of the start and end of every puzzle.
#include "services/ApiModule.h"

namespace gridlark {

class LevelStatusAPI : public ApiModule {};

}  // namespace gridlark
