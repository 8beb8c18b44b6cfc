#pragma once
// The club search, a tab of the join-or-found screen and of the club overview (each screen has its own):
// a name field, the clubs whose name holds the text as typed (the server matches it literally), and a
// line when none does. The results stay in the club store until the next search; a member never finds
// the own club.
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace gridlark {

namespace platform {
class GameObject;
class InputField;
}  // namespace platform

struct ClubListData;

// One club of a list: emblem, name (shown literally), members and join type, and a button that opens the
// club's profile or withdraws the pending request; a club the player lacks the experience for shows the
// experience it asks instead. p_top is the row's top below the list's top.
platform::GameObject* ClubListRow(platform::GameObject* p_parent, const ClubListData& p_club, float p_top);
// Redraws a list's rows from the clubs and sizes its content.
void FillClubList(platform::GameObject* p_content, std::vector<platform::GameObject*>& io_rows,
                  const std::vector<ClubListData>& p_clubs);

class ClubSearchTab {
  public:
    static constexpr float ROW_STEP = 176;

    // Builds the tab in p_tab between the insets; results are drawn while the tab is shown.
    void Build(platform::GameObject* p_tab, float p_bottom, float p_top);
    // The tab opened: the stored results are drawn again.
    void InitManager();
    // An empty field does nothing.
    void SearchButton();
    void UpdateData();
    const std::vector<platform::GameObject*>& Rows() const { return _rows; }

    platform::InputField* searchInput = nullptr;
    platform::GameObject* content = nullptr;
    platform::GameObject* noClubsFoundTextObject = nullptr;

  private:
    platform::GameObject* _tab = nullptr;
    std::vector<platform::GameObject*> _rows;
    platform::Subscription _search, _canceled;
};

}  // namespace gridlark
