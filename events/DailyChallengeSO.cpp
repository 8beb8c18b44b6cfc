#include "events/DailyChallengeSO.h"

namespace gridlark {

void DailyChallengeSO::ResetData() {}

}  // namespace gridlark
