/*
 * Declares a data container without fields: the serializer is given nothing, and the reset run by
 * OnEnable changes nothing.
 */
#pragma once
// The player's progress and statistics.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class UserProgressSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(UserProgressSO)
    void Fields(auto&) {}
    void ResetData() override;

protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
