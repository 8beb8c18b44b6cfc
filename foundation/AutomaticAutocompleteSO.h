#pragma once
// Whether and when the board completes itself automatically.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class AutomaticAutocompleteSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(AutomaticAutocompleteSO)
    void Fields(auto&) {}
    void ResetData() override;

    // A completed game may switch automatic completion on; the rule arrives with the store.
    void AutoActivateAfterCompleteGames() {}

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
