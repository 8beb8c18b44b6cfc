#include "services/RaForBoostersSO.h"

namespace gridlark {

void RaForBoostersSO::ResetData() { _boosterToBuyGroupC = NoBooster; }

}  // namespace gridlark
