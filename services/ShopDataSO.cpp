/*
 * Changes the ads-removed flag: the setter saves it, a reset does not.
 */
#include "services/ShopDataSO.h"

namespace gridlark {

void ShopDataSO::ResetData() { _areAdsRemoved = false; }

void ShopDataSO::SetRemoveAdsValue(bool p_HasRemoveAds) {
    _areAdsRemoved = p_HasRemoveAds;
    SaveData();
}

}  // namespace gridlark
