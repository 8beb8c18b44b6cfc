#pragma once
// The request module of linking, recovering and unlinking platform sign-in accounts.
#include "services/ApiModule.h"

namespace gridlark {

class AccountConnectAPI : public ApiModule {};

}  // namespace gridlark
