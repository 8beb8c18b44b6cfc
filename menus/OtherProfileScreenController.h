#pragma once
// Another player's profile, filled by the server's reply: avatar, name, country, experience and club,
// the statistics pages and the awards. A club leader looking at a member of the own club can remove the
// member from it. A view opens it right after asking for the profile (UserDataAPI::OtherPlayerProfile).
// Until the reply arrives a loader shows and input is blocked; an unanswered request (no reply in time,
// a server error, a closed socket) releases the block.
#include <cstdint>
#include <string>

#include "foundation/AnswerWait.h"
#include "foundation/ScreenBase.h"
#include "menus/ProfileParts.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
}

class OtherProfileScreenController final : public ScreenBase {
  public:
    // How long the screen waits for the profile before it gives the input back.
    static constexpr double ANSWER_TIME_OUT = 10;

    platform::CanvasGroup* screenContentCanvasGroup = nullptr;
    platform::GameObject* loaderObject = nullptr;
    ProfileHeader header;
    ProfileTabs tabs;
    platform::GameObject* kickButtonObject = nullptr;
    ConfirmDialog kickPlayerConfirmDialog;
    StatisticsTabManager* _statisticsTabManager = nullptr;
    AwardTabManager* _awardTabManager = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Open) override;
    void ProfileDataLoadedHandle();
    void UpdateTabs();
    void ButtonChangeTab(int32_t p_tab);
    void OpenClubProfile();
    void KickPlayerButton();
    void KickPlayerConfirmButton();
    void CloseKickPlayerDialogButton() { ShowKickPlayerDialog(false); }
    void ShowKickPlayerDialog(bool p_state);
    void UserKickedHandle();
    bool IsLoading() const;
    const std::string& KickPlayerMessage() const { return _kickPlayerMessage; }

  private:
    void ReleaseInput();

    E_ProfileTab _currentTab = E_ProfileTab::Statistics;
    std::string _kickPlayerMessage;
    AnswerWait _answerWait;
    platform::Subscription _loaded, _kicked, _serverError, _socketClosed;
};

void RegisterOtherProfileScreen();

}  // namespace gridlark
