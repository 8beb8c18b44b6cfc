#pragma once
// The club screen of a player without a club, in three tabs: the clubs the server proposes, the form
// that founds a club, and the clubs found by a literal search of their name. A row's join button opens
// the club's profile, where the joining happens; a pending request's row withdraws it.
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "social/ClubForm.h"
#include "social/ClubSearchTab.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
}  // namespace platform

class ClubJoinCreateScreen final : public ScreenBase {
  public:
    enum Tab : int32_t { JoinTab = 0, FoundTab = 1, SearchTab = 2 };

    void Start() override;
    void ShowScreen(bool p_Open) override;

    void ChangeTab(int32_t p_indexTab);
    int32_t SelectedTab() const { return _lastTabIndex; }
    void CreateButton();
    void UpdateJoinList();
    const std::vector<platform::GameObject*>& JoinRows() const { return _joinRows; }

    platform::GameObject* joinContent = nullptr;
    platform::GameObject* tabContents[3] = {};
    platform::Image* tabFaces[3] = {};
    ClubForm form;
    ClubSearchTab search;

  private:
    int32_t _lastTabIndex = JoinTab;
    bool _opening = false;
    std::vector<platform::GameObject*> _joinRows;
    platform::Subscription _list, _canceled;
};

void RegisterClubJoinCreateScreen();

}  // namespace gridlark
