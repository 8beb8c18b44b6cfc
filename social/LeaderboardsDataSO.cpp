#include "social/LeaderboardsDataSO.h"

namespace gridlark {

void LeaderboardsDataSO::ResetData() {}

}  // namespace gridlark
