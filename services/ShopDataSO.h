#pragma once
// The shop's state of the player.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class ShopDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(ShopDataSO)
    void Fields(auto& v) { v("_areAdsRemoved", _areAdsRemoved); }
    void ResetData() override;

    // Advertisements are off for the player while the flag is set. Saves.
    void SetRemoveAdsValue(bool p_HasRemoveAds);

    bool _areAdsRemoved = false;

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
