#pragma once
// The request module of advertisements watched.
#include "services/ApiModule.h"

namespace gridlark {

class AdsAPI : public ApiModule {};

}  // namespace gridlark
