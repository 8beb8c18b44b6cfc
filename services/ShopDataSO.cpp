#include "services/ShopDataSO.h"

namespace gridlark {

void ShopDataSO::ResetData() { _areAdsRemoved = false; }

}  // namespace gridlark
