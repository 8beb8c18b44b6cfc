#pragma once
// The club screen of a player without a club: the club list, a literal search by name, joining (open at
// once, by request after the leader's answer) through the club's profile, and founding a club.
#include <vector>

#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"

namespace gridlark {

namespace platform {
class GameObject;
class InputField;
class Text;
}  // namespace platform

struct ClubListData;

class ClubJoinCreateScreen final : public ScreenBase {
  public:
    void Start() override;
    void ShowScreen(bool p_Open) override;

    void SearchButton();
    void FoundButton();
    void CreateButton();
    void JoinButton(int32_t p_clubId);
    // The rows shown: the search results after a search, else the club list.
    void ShowList(const std::vector<ClubListData>& p_clubs);
    const std::vector<platform::GameObject*>& Rows() const { return _rows; }

    platform::InputField* searchInput = nullptr;
    platform::InputField* nameInput = nullptr;
    platform::InputField* descriptionInput = nullptr;
    platform::GameObject* listContent = nullptr;
    platform::GameObject* foundPanel = nullptr;
    platform::Text* joinTypeLabel = nullptr;
    bool byRequest = false;

  private:
    std::vector<platform::GameObject*> _rows;
    int32_t _joinAfterProfile = 0;
    platform::Subscription _list, _search, _profile, _canceled;
};

void RegisterClubJoinCreateScreen();

}  // namespace gridlark
