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

    static constexpr int32_t NoBooster = 999;
    int32_t BoosterToBuy() const { return _boosterToBuyGroupC; }

protected:
    void OnEnable() override { ResetData(); }

private:
    int32_t _boosterToBuyGroupC = NoBooster;
};

}  // namespace gridlark
