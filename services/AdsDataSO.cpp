#include "services/AdsDataSO.h"

namespace gridlark {

void AdsDataSO::ResetData() {}

}  // namespace gridlark
