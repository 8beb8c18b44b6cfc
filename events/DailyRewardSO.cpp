#include "events/DailyRewardSO.h"

namespace gridlark {

void DailyRewardSO::ResetData() {}

}  // namespace gridlark
