#pragma once
// The request module of boosters used and collected.
#include "services/ApiModule.h"

namespace gridlark {

class InventoryAPI : public ApiModule {};

}  // namespace gridlark
