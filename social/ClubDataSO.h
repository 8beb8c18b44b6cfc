#pragma once
// The player's club, its chat and the club screens' state.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class ClubDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(ClubDataSO)
    void Fields(auto& v) { v("lastTabIndex", lastTabIndex); }
    void ResetData() override;

    // Loads the file, then starts the club screens afresh and saves.
    void LoadData() override;
    // The server refused a help because the request was already full.
    void ProcessGiveHelpError();

    int32_t lastTabIndex = 0;

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
