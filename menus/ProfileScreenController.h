#pragma once
// The player's own profile: avatar, name, country, experience and club, a statistics tab with one page
// per difficulty (and a reset of the page shown) and, once the player holds any award, an awards tab.
// Opened as Profile, TrophiesAwards and RoadmapAwards: one screen whose tab the name selects.
#include "foundation/IMonthTrophiesView.h"
#include "foundation/ScreenBase.h"
#include "menus/ProfileParts.h"
#include "platform/core/Event.h"

namespace gridlark {

class ProfileScreenController final : public ScreenBase, public IMonthTrophiesView {
  public:
    ProfileHeader header;
    ProfileTabs tabs;
    StatisticsTabManager* _statisticsTabManager = nullptr;
    AwardTabManager* _awardTabManager = nullptr;
    platform::GameObject* resetDialogObject = nullptr;
    platform::Text* resetDialogMessageLabel = nullptr;
    platform::Button* resetAcceptButton = nullptr;
    platform::Button* editButton = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Open) override;
    void InitScreen();
    void UpdateTabs();
    void SetTab(E_ProfileTab p_tab) { _currentTab = p_tab; }
    E_ProfileTab CurrentTab() const { return _currentTab; }
    void SetSelectedAwardTab(E_AwardTabType p_tab) { _awardTabManager->SetSelectedAwardTab(p_tab); }
    void ForceTrophiesDate(platform::DateTime p_date) override {
        _awardTabManager->ForceTrophiesDate(p_date);
    }
    void PlayMonthCompletedAnimation() override { _awardTabManager->PlayMonthCompletedAnimation(); }
    void EditProfileButton();
    void OpenClubProfile();
    void ButtonChangeTab(int32_t p_tab);

    void ActivateResetDialog(bool p_state);
    void ButtonResetStatistics() { ActivateResetDialog(true); }
    void ButtonAcceptReset();
    void ButtonCloseResetDialog() { ActivateResetDialog(false); }

  private:
    E_ProfileTab _currentTab = E_ProfileTab::Statistics;
    platform::Subscription _nameChanged;
    platform::Subscription _avatarChanged;
    platform::Subscription _medalsChanged;
};

// Registers Profile, its two award aliases and the profile editor.
void RegisterProfileScreens();

}  // namespace gridlark
