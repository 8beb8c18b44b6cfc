/*
 * Builds the page for another player and fills it when the profile's loaded event fires. Opening
 * hides the content, shows the loader and starts a timed wait; the load handler then reads the
 * shared profile asset, draws the header and tabs and gives the input back. A server error or a
 * closed socket ends the same wait. Removing a member goes through the confirm dialog to the club
 * data, and the club's kick event asks for the profile again, which leads back to the load
 * handler.
 */
#include "menus/OtherProfileScreenController.h"

#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/ShellPage.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/OtherUserProfileSO.h"
#include "services/UserDataAPI.h"
#include "services/UserDataSO.h"
#include "services/WebSocketsManager.h"
#include "social/ClubDataSO.h"
#include "social/ClubProfileScreen.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

OtherUserProfileSO& Other() { return *DataManager::OtherUserProfile(); }

void BlockInput(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

// The callbacks go to the shared asset at each call, so the awards tab follows the profile loaded
// last. The start year is different: it is copied once, when the page is built.
AwardsSource OtherAwards() {
    AwardsSource source;
    source.isMonthCompleted = [](DateTime p_date) { return Other().IsMonthCompleted(p_date); };
    source.hasAnyTrophy = [] { return Other().HasAnyTrophy(); };
    // The return type is spelled out because a lambda without it would return a copy of the list
    // instead of a reference to it.
    source.medalYears = []() -> const std::vector<RoadmapEventsYearData>& {
        return Other().roadmapEventsList;
    };
    source.roadmapStartYear = Other().RoadmapStartYear;
    return source;
}

ScreenBase* BuildOtherProfileScreen(GameObject* p_parent) {
    // Awake touches screenContentCanvasGroup, which is still unset when Finish returns the screen,
    // so the page must not wake before the wiring below is done. The batch therefore spans the
    // whole build.
    SceneManager::WakeBatch batch;
    ShellPage page = ShellPage::Make(p_parent, "OtherProfileScreen", "profile_title");
    auto* screen = page.frame.Finish<OtherProfileScreenController>(E_ScreenName::OtherPlayerProfile);
    GameObject* content = ui::CreateStretched(page.body, "Content");
    screen->screenContentCanvasGroup = content->AddComponent<CanvasGroup>();
    screen->header = ProfileHeader::Build(content);
    screen->header.clubButton->onClick.AddListener([screen] { screen->OpenClubProfile(); });
    Button* kick =
        boardui::SkinButton(screen->header.root, "Kick", "", G::error, G::text_primary_light, 40, 0);
    ui::Place(kick->gameObject(), {1, 1}, {-25, -25}, {100, 100});
    boardui::Icon(kick->gameObject(), "Icon", "person_remove", 60, G::dialog_background_primary);
    kick->onClick.AddListener([screen] { screen->KickPlayerButton(); });
    screen->kickButtonObject = kick->gameObject();
    GameObject* area = ui::CreateObject(content, "TabsArea");
    ui::SetRect(area, {0, 0}, {1, 1}, {0, 0}, {0, -ProfileHeader::kHeight - 10});
    screen->tabs = ProfileTabs::Build(area);
    screen->tabs.statisticsTab->onClick.AddListener([screen] { screen->ButtonChangeTab(0); });
    screen->tabs.awardTab->onClick.AddListener([screen] { screen->ButtonChangeTab(1); });
    screen->_statisticsTabManager = StatisticsTabManager::Build(screen->tabs.statisticsContent,
                                                                DataManager::OtherProfileStatistics(), false);
    screen->_awardTabManager = AwardTabManager::Build(screen->tabs.awardsContent, OtherAwards());

    Image* loader = boardui::SkinCircle(page.body, "Loader", G::primary);
    ui::Place(loader->gameObject(), {0.5f, 0.5f}, {0, 0}, {160, 160});
    boardui::Icon(loader->gameObject(), "Icon", "hourglass_empty", 100, G::dialog_background_primary);
    screen->loaderObject = loader->gameObject();
    screen->loaderObject->SetActive(false);

    screen->kickPlayerConfirmDialog =
        ConfirmDialog::Build(page.frame.content, "kick_player", "kick_player_confirm");
    // The question contains the other player's name, so rich text is off and tags typed into a
    // name show as plain characters.
    screen->kickPlayerConfirmDialog.message->SetRichText(false);
    screen->kickPlayerConfirmDialog.accept->onClick.AddListener(
        [screen] { screen->KickPlayerConfirmButton(); });
    screen->kickPlayerConfirmDialog.cancel->onClick.AddListener(
        [screen] { screen->CloseKickPlayerDialogButton(); });
    return screen;
}

}  // namespace

// The subscriptions stay in place while the page is closed, which is why the load and kick
// handlers check IsScreenOpen.
void OtherProfileScreenController::Awake() {
    ScreenBase::Awake();
    _currentTab = E_ProfileTab::Statistics;
    _loaded = Other().OnOtherUserProfileLoaded.Subscribe([this] { ProfileDataLoadedHandle(); });
    _kicked = DataManager::ClubData()->OnClubKickPlayer.Subscribe([this] { UserKickedHandle(); });
    _serverError = ApiManager::OnServerError.Subscribe([this](E_APIError) { ReleaseInput(); });
    _socketClosed = WebSocketsManager::OnSocketClosed.Subscribe([this] { ReleaseInput(); });
    screenContentCanvasGroup->SetAlpha(0);
    screenContentCanvasGroup->SetInteractable(false);
    screenContentCanvasGroup->SetBlocksRaycasts(false);
}

void OtherProfileScreenController::ShowScreen(bool p_Open) {
    // Read before the base call, which may change the open state. Closing a page that was not open
    // must not release an input block that belongs to someone else.
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) {
        if (wasOpen) ReleaseInput();
        return;
    }
    loaderObject->SetActive(true);
    // Each opening starts on the statistics with the content hidden, so the previous player's data
    // does not show while the new profile is on its way.
    _currentTab = E_ProfileTab::Statistics;
    screenContentCanvasGroup->SetAlpha(0);
    screenContentCanvasGroup->SetInteractable(false);
    screenContentCanvasGroup->SetBlocksRaycasts(false);
    ShowKickPlayerDialog(false);
    if (MainUIBottomGroupManager::Instance)
        MainUIBottomGroupManager::Instance->SelectMenuItem(E_MainMenu::Statistics);
    _answerWait.Begin(this, ANSWER_TIME_OUT, "[OtherProfile] The profile got no answer; input is released");
}

void OtherProfileScreenController::ReleaseInput() { _answerWait.Release(); }

bool OtherProfileScreenController::IsLoading() const { return loaderObject->activeSelf(); }

// Draws the profile even when the page is closed; what depends on the page being open is the
// release of the input at the end.
void OtherProfileScreenController::ProfileDataLoadedHandle() {
    const OtherUserProfileSO& other = Other();
    loaderObject->SetActive(false);
    screenContentCanvasGroup->SetAlpha(1);
    screenContentCanvasGroup->SetInteractable(true);
    screenContentCanvasGroup->SetBlocksRaycasts(true);
    ProfileHeaderData data;
    data.avatarId = other.avatarId;
    data.avatarBackgroundId = other.avatarBackgroundId;
    data.username = other.username;
    data.countryCode = other.countryCode;
    data.experience = other.experience;
    data.clubId = other.clubId;
    data.clubEmblemIndex = other.clubEmblemIndex;
    data.clubIconIndex = other.clubIconIndex;
    data.clubName = other.clubName;
    header.Draw(data);
    const ClubDataSO& club = *DataManager::ClubData();
    // The button shows for a leader looking at another member of the own club. The test for a
    // positive id matters when neither player has a club: with both ids at 0 the equality alone
    // would hold.
    kickButtonObject->SetActive(other.clubId > 0 && other.clubId == club.SelfClubId() &&
                                club.IsSelfClubLeader() && other.userId != DataManager::UserData()->userId);
    _statisticsTabManager->InitTabData();
    UpdateTabs();
    // A reply that comes after the player left leaves the input to whoever holds it now.
    if (!IsScreenOpen()) return;
    ReleaseInput();
    BlockInput(false);
}

// The awards are filled only when their tab is the current one and there is an award to show, so a
// change of tab has to come through here.
void OtherProfileScreenController::UpdateTabs() {
    const bool awards = Other().HasAnyAward();
    tabs.Show(_currentTab, awards);
    if (_currentTab == E_ProfileTab::Awards && awards) _awardTabManager->InitAwardsTabData();
}

void OtherProfileScreenController::ButtonChangeTab(int32_t p_tab) {
    _currentTab = p_tab == 1 ? E_ProfileTab::Awards : E_ProfileTab::Statistics;
    UpdateTabs();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_tap_button);
}

// The own club has its own overview page; another club goes to the free function. The gridlark::
// prefix is needed, since inside this method the bare name finds the member, which takes no
// argument.
void OtherProfileScreenController::OpenClubProfile() {
    const int32_t clubId = Other().clubId;
    if (clubId == DataManager::ClubData()->SelfClubId()) {
        if (ScreensManager::Instance) ScreensManager::Instance->ShowScreen(E_ScreenName::ClubOverviewMyClub);
        return;
    }
    gridlark::OpenClubProfile(clubId);
}

void OtherProfileScreenController::KickPlayerButton() {
    _kickPlayerMessage =
        boardui::KeyValueWith("dialog_kick_user_confirmation", "{username}", Other().username);
    kickPlayerConfirmDialog.message->SetText(_kickPlayerMessage);
    ShowKickPlayerDialog(true);
}

void OtherProfileScreenController::KickPlayerConfirmButton() {
    // Closing the dialog first also clears the back key's override. The outcome of the request
    // comes back through OnClubKickPlayer.
    ShowKickPlayerDialog(false);
    DataManager::ClubData()->KickPlayerFromClub(Other().userId);
}

void OtherProfileScreenController::ShowKickPlayerDialog(bool p_state) {
    kickPlayerConfirmDialog.object->SetActive(p_state);
    // While it asks, the back key keeps the member instead of closing the profile.
    OnBackButtonClose = p_state ? std::function<void()>([this] { CloseKickPlayerDialogButton(); }) : nullptr;
}

// The fresh profile passes through ProfileDataLoadedHandle, which decides anew whether the kick
// button shows. No loader or timed wait is started here, so the old content stays visible
// meanwhile.
void OtherProfileScreenController::UserKickedHandle() {
    if (!IsScreenOpen()) return;
    ApiManager::UserData()->OtherPlayerProfile(Other().userId);
}

void RegisterOtherProfileScreen() {
    ScreenCatalog::Register(E_ScreenName::OtherPlayerProfile, BuildOtherProfileScreen);
}

}  // namespace gridlark
