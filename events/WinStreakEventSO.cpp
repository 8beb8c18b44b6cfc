#include "events/WinStreakEventSO.h"

namespace gridlark {

void WinStreakEventSO::ResetData() {}

}  // namespace gridlark
