#pragma once
// The player's club, its chat and the club screens' state.
#include <cstdint>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "social/ClubData.h"
#include "social/E_ClubPlayerRoleType.h"

namespace gridlark {

class ClubDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    // Shows or hides the bottom menu's club marker.
    static inline platform::Event<bool> OnUpdateClubMarker;

    GRIDLARK_SERIALIZABLE(ClubDataSO)
    void Fields(auto& v) {
        v("_selfClubData", _selfClubData);
        v("_selfRoleType", _selfRoleType);
        v("_showClubKickedPopUp", _showClubKickedPopUp);
        v("_showClubPromotedToLeader", _showClubPromotedToLeader);
        v("lastTabIndex", lastTabIndex);
    }
    void ResetData() override;

    // Loads the file, then starts the club screens afresh and saves.
    void LoadData() override;
    // The server refused a help because the request was already full.
    void ProcessGiveHelpError();
    // The club keys of a user_reload reply: the own club's id, name, emblem and icon, and the role. A
    // club id other than the stored one means the player was removed from the stored club; a leader
    // role promotes a member. Keys the reply leaves out keep their values; a club part that cannot be
    // read is logged and changes nothing. Raises the club marker when a pop-up waits, then saves.
    void UpdateDataFromUserReload(const platform::Json& p_Data);

    const ClubData& SelfClubData() const { return _selfClubData; }
    // The own club's id; 0 or below without a club.
    int32_t SelfClubId() const { return _selfClubData.clubId; }
    bool IsSelfClubLeader() const { return _selfRoleType == E_ClubPlayerRoleType::leader; }
    // The kicked pop-up is still to be shown.
    bool ShowClubKickedPopUp() const { return _showClubKickedPopUp; }
    // The promoted-to-leader pop-up is still to be shown.
    bool ShowClubPromotedToLeader() const { return _showClubPromotedToLeader; }
    // The own help request has all the help it asked for; help requests come with the club chat.
    bool IsMyHelpRequestFull() const { return false; }

    int32_t lastTabIndex = 0;
    float normalizedScrollerPosition = 0;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    ClubData _selfClubData;
    E_ClubPlayerRoleType _selfRoleType = E_ClubPlayerRoleType::member;
    bool _showClubKickedPopUp = false;
    bool _showClubPromotedToLeader = false;
    E_ClubPlayerRoleType _tmpRoleType = E_ClubPlayerRoleType::member;  // the role the last reload named
};

}  // namespace gridlark
