#pragma once
// The player's club, its chat and the club screens' state.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"

namespace gridlark {

class ClubDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    // Shows or hides the bottom menu's club marker.
    static inline platform::Event<bool> OnUpdateClubMarker;

    GRIDLARK_SERIALIZABLE(ClubDataSO)
    void Fields(auto& v) { v("lastTabIndex", lastTabIndex); }
    void ResetData() override;

    // Loads the file, then starts the club screens afresh and saves.
    void LoadData() override;
    // The server refused a help because the request was already full.
    void ProcessGiveHelpError();

    // The own club's id, 0 without a club; the club records come with the clubs.
    int32_t SelfClubId() const { return 0; }
    // The own help request has all the help it asked for; help requests come with the club chat.
    bool IsMyHelpRequestFull() const { return false; }

    int32_t lastTabIndex = 0;
    float normalizedScrollerPosition = 0;

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
