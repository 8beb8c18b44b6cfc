#pragma once
// The request module of the shop and its rewards.
#include "services/ApiModule.h"

namespace gridlark {

class ShopAPI : public ApiModule {};

}  // namespace gridlark
