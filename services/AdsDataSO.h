#pragma once
// The advertising data of the player.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class AdsDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(AdsDataSO)
    void Fields(auto&) {}
    void ResetData() override;

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
