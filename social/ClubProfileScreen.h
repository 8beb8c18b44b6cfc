#pragma once
// Another club's page: its emblem, name, description, figures and members, and a button that joins an
// open club, asks to join a club by request or withdraws the pending request. A small dialog explains
// why joining is not possible, or asks to leave the own club first. The club's texts are shown
// literally. Input waits for the profile's answer, at most ANSWER_TIME_OUT seconds.
#include <string>
#include <vector>

#include "foundation/AnswerWait.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "social/ClubEmblemView.h"
#include "social/ClubFactsView.h"

namespace gridlark {

namespace platform {
class GameObject;
class Text;
}  // namespace platform

class ClubProfileScreen final : public ScreenBase {
  public:
    static constexpr double ANSWER_TIME_OUT = 10;

    void Start() override;
    void ShowScreen(bool p_Open) override;

    // Draws the requested club from the store and gives the input back.
    void UpdateClubInfo();
    void Joinbutton();
    void JoinConfirmButton();
    void ClosePopup();
    void JoinConfirm();
    bool IsLoading() const;
    const std::vector<platform::GameObject*>& MemberRows() const { return _memberRows; }

    ClubEmblemView emblem;
    platform::Text* clubNameText = nullptr;
    ClubFactsView facts;
    platform::Text* joinButtonText = nullptr;
    platform::GameObject* joinPopupObject = nullptr;
    platform::Text* joinPopupText = nullptr;
    platform::GameObject* joinPopupSingleButtonGroupObject = nullptr;
    platform::GameObject* joinPopUpMultipleButtonsGroupObject = nullptr;
    platform::GameObject* loadingObject = nullptr;
    platform::GameObject* membersContent = nullptr;
    float membersTop = 0;  // where the member rows start in the scrolled content

  private:
    void ShowJoinPopup(const std::string& p_text, bool p_confirm);
    void ShowMembers();

    std::vector<platform::GameObject*> _memberRows;
    AnswerWait _answerWait;
    platform::Subscription _profile, _joined, _canceled;
};

// Opens the club's profile and asks the server for it; without a connection, the no-internet pop-up.
void OpenClubProfile(int32_t p_clubId);

void RegisterClubProfileScreen();

}  // namespace gridlark
