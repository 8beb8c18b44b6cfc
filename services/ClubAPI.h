#pragma once
// The request module of clubs, their chat and help requests.
#include "services/ApiModule.h"

namespace gridlark {

class ClubAPI : public ApiModule {};

}  // namespace gridlark
