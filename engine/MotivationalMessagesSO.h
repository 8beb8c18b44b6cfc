#pragma once
// The motivational messages already shown.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class MotivationalMessagesSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(MotivationalMessagesSO)
    void Fields(auto& v) { v("_alreadyShownMotivationalMessages", _alreadyShownMotivationalMessages); }
    void ResetData() override;

protected:
    void OnEnable() override { ResetData(); }

private:
    std::vector<int32_t> _alreadyShownMotivationalMessages;
};

}  // namespace gridlark
