/*
 * Builds and runs the player's own profile page, which answers to three screen names that differ
 * only in the tab and award type they preselect. BuildProfileScreen assembles the header, tabs,
 * statistics, awards and reset dialog and wires their buttons to the controller. Each fresh
 * opening updates the statistics list, then InitScreen copies profile, inventory and club data
 * into the header and draws the tabs. UpdateTabs turns the stored tab into what is visible, so
 * openings, tab taps and medal updates all pass through it. Event subscriptions keep the name,
 * avatar and medals current in between.
 */
#include "menus/ProfileScreenController.h"

#include "events/DailyChallengeSO.h"
#include "events/DailyChallengeScreenController.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/EditProfileScreenController.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/OtherProfileScreenController.h"
#include "menus/ShellPage.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/UserDataAPI.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "social/ClubDataSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

void Open(E_ScreenName p_screen) {
    if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(p_screen);
}

// The callbacks ask DataManager again on each call, so awards won after the build show without
// rebuilding the tab. Only roadmapStartYear is copied, once, while the screen is built.
AwardsSource OwnAwards() {
    AwardsSource source;
    source.isMonthCompleted = [](DateTime p_date) {
        return DataManager::DailyChallenge()->IsMonthCompleted(p_date);
    };
    source.hasAnyTrophy = [] { return DataManager::UserProgress()->HasAnyTrophy(); };
    // The explicit return type matters: without it the lambda would return a copy of the list, and
    // the reference handed on by the std::function would point at a destroyed temporary.
    source.medalYears = []() -> const std::vector<RoadmapEventsYearData>& {
        return DataManager::UserProgress()->roadmapEventsList;
    };
    source.roadmapStartYear = DataManager::UserProgress()->RoadmapStartYear;
    // A month of the trophies opens in the daily-challenge calendar.
    source.openMonth = [](DateTime p_month) {
        ScreensManager* screens = ScreensManager::Instance;
        if (!screens) return;
        // The profile closes before the calendar shows; in the reverse order this call would close
        // the calendar. The month is set in between, so the calendar has it when it opens.
        screens->CloseCurrentScreen();
        if (auto* calendar = screens->GetScreen<DailyChallengeScreenController>(E_ScreenName::DailyChallenge))
            calendar->InitScreenData(p_month, false, false);
        screens->ShowScreen(E_ScreenName::DailyChallenge);
    };
    return source;
}

// The header must exist before the name or avatar event first fires, because the handlers set in
// Awake use its labels and images without a null check. The wake batch lives until the return and
// so spans the whole build.
ScreenBase* BuildProfileScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "ProfileScreen", "profile_title");
    auto* screen = page.frame.Finish<ProfileScreenController>(E_ScreenName::Profile);
    screen->header = ProfileHeader::Build(page.body);
    Button* edit =
        boardui::SkinButton(screen->header.root, "Edit", "", G::primary, G::text_primary_light, 40, 0);
    ui::Place(edit->gameObject(), {1, 1}, {-25, -25}, {100, 100});
    boardui::Icon(edit->gameObject(), "Icon", "edit", 60, G::dialog_background_primary);
    edit->onClick.AddListener([screen] { screen->EditProfileButton(); });
    screen->editButton = edit;
    screen->header.clubButton->onClick.AddListener([screen] { screen->OpenClubProfile(); });
    GameObject* area = ui::CreateObject(page.body, "TabsArea");
    // The negative top offset keeps the tabs below the header: its height of 330 plus a gap of 10
    // leaves the top 340 units free.
    ui::SetRect(area, {0, 0}, {1, 1}, {0, 0}, {0, -ProfileHeader::kHeight - 10});
    screen->tabs = ProfileTabs::Build(area);
    screen->tabs.statisticsTab->onClick.AddListener([screen] { screen->ButtonChangeTab(0); });
    screen->tabs.awardTab->onClick.AddListener([screen] { screen->ButtonChangeTab(1); });
    // The last argument asks for the reset button, which the own profile needs: the listener below
    // is attached to it without a null check.
    screen->_statisticsTabManager = StatisticsTabManager::Build(screen->tabs.statisticsContent,
                                                                DataManager::UserProfileStatistics(), true);
    screen->_statisticsTabManager->resetButton->onClick.AddListener(
        [screen] { screen->ButtonResetStatistics(); });
    screen->_awardTabManager = AwardTabManager::Build(screen->tabs.awardsContent, OwnAwards());
    ConfirmDialog reset = ConfirmDialog::Build(page.frame.content, "reset_statistics", "reset");
    screen->resetDialogObject = reset.object;
    screen->resetDialogMessageLabel = reset.message;
    screen->resetAcceptButton = reset.accept;
    reset.accept->onClick.AddListener([screen] { screen->ButtonAcceptReset(); });
    reset.cancel->onClick.AddListener([screen] { screen->ButtonCloseResetDialog(); });
    return screen;
}

}  // namespace

void ProfileScreenController::Awake() {
    ScreenBase::Awake();
    _currentTab = E_ProfileTab::Statistics;
    _nameChanged = UserProfileSO::OnChangeUsername.Subscribe(
        [this](const std::string& p_name) { header.usernameLabel->SetText(p_name); });
    // Medals the server reports show at once: the awards tab may appear, the medals view redraws.
    _medalsChanged = UserProgressSO::OnRoadmapEventListUpdated.Subscribe([this] {
        // A closed screen can ignore the update, since the next opening runs UpdateTabs anyway.
        if (IsScreenOpen()) UpdateTabs();
    });
    _avatarChanged = UserProfileSO::OnChangeAvatarData.Subscribe(
        [this](int32_t p_avatar, int32_t p_background) { header.DrawAvatar(p_avatar, p_background); });
}

void ProfileScreenController::ShowScreen(bool p_Open) {
    // Read before the base call, which may change the open state. A second show of an open screen
    // then stops below and neither repeats the profile request nor resets the page.
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open || wasOpen) return;
    DataManager::UserProgress()->UpdateProfileStatisticsList();
    // The offline callback is empty on purpose of flow: without a connection no request is sent,
    // and InitScreen still draws the page from the data DataManager holds.
    if (InternetCheck::Instance) {
        InternetCheck::Instance->InternetRequiredAction(
            E_CheckURI::Google, [] { ApiManager::UserData()->PlayerProfile(); }, [] {});
    }
    InitScreen();
    if (MainUIBottomGroupManager::Instance)
        MainUIBottomGroupManager::Instance->SelectMenuItem(E_MainMenu::Statistics);
}

void ProfileScreenController::InitScreen() {
    const UserProfileSO& profile = *DataManager::UserProfile();
    const ClubDataSO& club = *DataManager::ClubData();
    ProfileHeaderData data;
    data.avatarId = profile.avatarId;
    data.avatarBackgroundId = profile.avatarBackgroundId;
    data.username = profile.username;
    data.countryCode = profile.CountryCode();
    data.experience = DataManager::UserInventory()->Experience();
    data.clubId = club.SelfClubId();
    data.clubEmblemIndex = club.SelfClubData().clubColor;
    data.clubIconIndex = club.SelfClubData().clubIcon;
    data.clubName = club.SelfClubData().name;
    header.Draw(data);
    // Hides a dialog left over from an earlier visit and clears its back-key handler, so the page
    // starts with normal back behaviour.
    ActivateResetDialog(false);
    _statisticsTabManager->InitTabData();
    UpdateTabs();
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(false);
}

// The chosen tab is kept even when the player has no award. If Awards was preselected and the
// first medal arrives while the page is open, the next call here draws the awards without another
// tap.
void ProfileScreenController::UpdateTabs() {
    const bool awards = DataManager::UserProgress()->HasAnyAward();
    tabs.Show(_currentTab, awards);
    if (_currentTab == E_ProfileTab::Awards && awards) _awardTabManager->InitAwardsTabData();
}

void ProfileScreenController::ButtonChangeTab(int32_t p_tab) {
    // Only 1 selects Awards; any other number falls back to Statistics.
    _currentTab = p_tab == 1 ? E_ProfileTab::Awards : E_ProfileTab::Statistics;
    UpdateTabs();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_tap_button);
}

void ProfileScreenController::EditProfileButton() { Open(E_ScreenName::EditProfile); }

void ProfileScreenController::OpenClubProfile() { Open(E_ScreenName::ClubOverviewMyClub); }

void ProfileScreenController::ActivateResetDialog(bool p_state) {
    resetDialogObject->SetActive(p_state);
    // While it asks, the back key cancels the reset instead of closing the profile.
    OnBackButtonClose = p_state ? std::function<void()>([this] { ButtonCloseResetDialog(); }) : nullptr;
    if (!p_state) return;
    // The message names the difficulty of the page shown at this moment, its localized name
    // replacing the {difficulty} slot. ButtonAcceptReset reads the same page again when the player
    // accepts.
    const std::string difficulty = LocalizationManager::GetKeyValue(std::string(
        DifficultyName(static_cast<E_SudokuDifficulty>(_statisticsTabManager->ShownDifficulty()))));
    resetDialogMessageLabel->SetText(
        boardui::KeyValueWith("reset_statistics_popup_message", "{difficulty}", difficulty));
}

void ProfileScreenController::ButtonAcceptReset() {
    const auto difficulty = static_cast<E_SudokuDifficulty>(_statisticsTabManager->ShownDifficulty());
    // The daily challenge is one of the statistics pages but is stored under its own sudoku type,
    // so the type is derived from the page; every other difficulty belongs to the normal type.
    const E_SudokuType type = difficulty == E_SudokuDifficulty::daily_challenge
                                  ? E_SudokuType::daily_challenges
                                  : E_SudokuType::normal;
    DataManager::UserProgress()->ResetStatisticsData(type, difficulty);
    ActivateResetDialog(false);
    // The page index is unchanged, so this redraws the same page with its values after the reset.
    _statisticsTabManager->InitTabData();
}

void RegisterProfileScreens() {
    // Makes a hook for one screen name. It captures both values by copy because it outlives this
    // function, and it only stores them; nothing is drawn until UpdateTabs runs. The cast holds
    // because all three names lead to the screen BuildProfileScreen makes.
    auto prepare = [](E_ProfileTab p_tab, E_AwardTabType p_award) {
        return [p_tab, p_award](ScreenBase& p_screen) {
            auto& profile = static_cast<ProfileScreenController&>(p_screen);
            profile.SetTab(p_tab);
            profile.SetSelectedAwardTab(p_award);
        };
    };
    ScreenCatalog::Register(E_ScreenName::Profile, BuildProfileScreen,
                            prepare(E_ProfileTab::Statistics, E_AwardTabType::DailyChallenge));
    ScreenCatalog::RegisterAlias(E_ScreenName::TrophiesAwards, E_ScreenName::Profile,
                                 prepare(E_ProfileTab::Awards, E_AwardTabType::DailyChallenge));
    ScreenCatalog::RegisterAlias(E_ScreenName::RoadmapAwards, E_ScreenName::Profile,
                                 prepare(E_ProfileTab::Awards, E_AwardTabType::Roadmap));
    RegisterEditProfileScreen();
    RegisterOtherProfileScreen();
}

}  // namespace gridlark
