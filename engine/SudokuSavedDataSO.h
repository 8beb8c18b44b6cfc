#pragma once
// The one unfinished game that survives a restart.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class SudokuSavedDataSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(SudokuSavedDataSO)
    void Fields(auto&) {}
    void ResetData() override;

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
