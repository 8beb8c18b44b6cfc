#pragma once
// The leader's club edit screen: the founding form filled with the own club's values, plus the
// auto-leave rule. Saving sends the edit; the store applies the server's answer, closes the screen and
// announces the edited club. The server refuses an edit from anyone but the leader.
#include "foundation/ScreenBase.h"
#include "social/ClubForm.h"

namespace gridlark {

class ClubEditScreen final : public ScreenBase {
  public:
    void ShowScreen(bool p_Open) override;
    // Nothing happens with an empty name; without a connection the values stay prepared in the store.
    void EditButton();

    ClubForm form;
};

void RegisterClubEditScreen();

}  // namespace gridlark
