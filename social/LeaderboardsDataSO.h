#pragma once
// The local leaderboards.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class LeaderboardsDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(LeaderboardsDataSO)
    void Fields(auto&) {}
    void ResetData() override;

    // Adds experience to the month's leaderboard; the boards arrive with the leaderboards.
    void ModifyEarnedExperience(int32_t p_experience) { (void)p_experience; }

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
