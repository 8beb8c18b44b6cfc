#pragma once
// The daily challenge calendar and its day records.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyChallengeSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(DailyChallengeSO)
    void Fields(auto&) {}
    void ResetData() override;

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
