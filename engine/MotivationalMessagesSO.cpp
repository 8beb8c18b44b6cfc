#include "engine/MotivationalMessagesSO.h"

namespace gridlark {

void MotivationalMessagesSO::ResetData() { _alreadyShownMotivationalMessages.clear(); }

}  // namespace gridlark
