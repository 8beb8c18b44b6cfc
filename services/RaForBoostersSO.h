#pragma once
// The boosters offer.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class RaForBoostersSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(RaForBoostersSO)
    void Fields(auto&) {}
    void ResetData() override;
    // A booster earned by a rewarded advertisement: credited to the inventory.
    void ProcessHintByAd(int32_t p_amount);
    void ProcessBombByAd(int32_t p_amount);

    static constexpr int32_t NoBooster = 999;
    int32_t BoosterToBuy() const { return _boosterToBuyGroupC; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    int32_t _boosterToBuyGroupC = NoBooster;
};

}  // namespace gridlark
