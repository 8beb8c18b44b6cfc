/*
 * Registers the game's screens, then creates the dashboard's object tree in code and wires it to
 * the managers that run it. BuildMainUI is the entry point: it sets up the canvas, the safe area,
 * the screen layer and the bars, and leaves the middle of the dashboard to BuildCenter. The
 * positions given here are starting values; the centre's manager and its aligner later move,
 * resize, show or hide the parts through the pointers stored during the build. Those pointers
 * therefore have to be in place before the managers wake.
 */
#include "menus/MainUIBuilder.h"

#include "board/BoardScreens.h"
#include "board/ContinueGameButtonElement.h"
#include "board/DailyStreakCounterScreen.h"
#include "board/NewGameButtonsManager.h"
#include "board/RoadmapScreens.h"
#include "board/WinStreakScreens.h"
#include "board/WinStreakSidebarController.h"
#include "events/DailyScreens.h"
#include "events/SidebarEventsManager.h"
#include "foundation/BoardUi.h"
#include "foundation/GameManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/NotchSafeArea.h"
#include "foundation/ScreensManager.h"
#include "menus/AdsScreens.h"
#include "menus/ChangeLanguageScreenController.h"
#include "menus/DailyGiftScreenController.h"
#include "menus/DailyGiftSidebarController.h"
#include "menus/DailyStreakCounterSidebar.h"
#include "menus/ExitGamePopupController.h"
#include "menus/LoggedSomewhereElseDialogController.h"
#include "menus/MainUIBarsBuilder.h"
#include "menus/MainUICenterGroupAligner.h"
#include "menus/MainUICenterGroupManager.h"
#include "menus/MainUIDailyChallengeBox.h"
#include "menus/MainUIGroupsManager.h"
#include "menus/MainUIRoadmapEventManager.h"
#include "menus/MoreGamesScreenController.h"
#include "menus/PrivacyOptionsScreen.h"
#include "menus/ProfileScreenController.h"
#include "menus/RecoverAccountPopUpController.h"
#include "menus/ResourcesSliderManager.h"
#include "menus/SettingsDevToolsManager.h"
#include "menus/SettingsScreenController.h"
#include "menus/SignInScreenController.h"
#include "menus/TutorialScreenController.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubOverviewScreen.h"
#include "social/InviteFriendsClaimRewardPopUpController.h"
#include "social/InviteScreenController.h"
#include "social/LeaderboardsScreenController.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// Creates the centre under p_parent and fills in the fields its manager works with. Vertical
// anchors of 1 hang a part from the top and those of 0 stand it on the bottom, so the hero and the
// buttons drift apart on a taller screen.
MainUICenterGroupManager* BuildCenter(GameObject* p_parent) {
    GameObject* content = ui::CreateStretched(p_parent, "DashboardCenter");
    auto* center = content->AddComponent<MainUICenterGroupManager>();
    // The content is the object that carries the manager itself, so ActivateGroup(false) switches
    // the manager off together with what it shows.
    center->_contentObject = content;
    center->_newGameButtons = content->AddComponent<NewGameButtonsManager>();

    // The hero: a small board emblem, the name and the experience.
    Image* emblem = boardui::SkinImage(content, "Emblem", G::primary, 70);
    ui::Place(emblem->gameObject(), {0.5f, 1}, {0, -330}, {300, 300});
    emblem->SetShadow(boardui::SkinColor(G::primary).WithAlpha(0.35f), {0, -16}, 60);
    // Lays out a 3 by 3 board, row by row from the top left. Tile 5 has column 5 % 3 = 2 and row 5
    // / 3 = 1, which puts it at (84, 0). Steps of 84 with tiles of 72 leave gaps of 12, so the
    // grid spans 240 of the emblem's 300 units. Tile 4, the middle one, gets the contrasting
    // colour.
    for (int i = 0; i < 9; ++i) {
        Image* tile = boardui::SkinImage(emblem->gameObject(), "Tile",
                                         i == 4 ? G::dialog_background_primary : G::board_primary_dark, 16);
        ui::Place(tile->gameObject(), {0.5f, 0.5f},
                  {-84.0f + 84.0f * static_cast<float>(i % 3), 84.0f - 84.0f * static_cast<float>(i / 3)},
                  {72, 72});
    }
    Text* title = boardui::SkinText(content, "Title", "Gridlark", 110, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -730}, {900, 150});  // the bold face's whole line
    Image* pill = boardui::SkinImage(content, "Experience", G::dialog_background_primary, 40);
    ui::Place(pill->gameObject(), {0.5f, 1}, {0, -890}, {300, 84});
    pill->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.2f), {0, -4}, 20);
    Image* star = boardui::Icon(pill->gameObject(), "Star", "star", 50, G::text_shop_offer);
    ui::Place(star->gameObject(), {0, 0.5f}, {50, 0}, {50, 50});
    // The zero stands only until the manager's first UpdateDashboardData writes the player's
    // value.
    center->_experienceLabel = boardui::SkinText(pill->gameObject(), "Value", "0", 40, G::text_primary, true);
    // Fills the pill except for 80 units at the left, where the star sits, and 20 at the right.
    ui::SetRect(center->_experienceLabel->gameObject(), {0, 0}, {1, 1}, {80, 0}, {-20, 0});

    GameObject* buttons = ui::CreateObject(content, "MainButtons");
    // 420 is the daily box's 240 plus its height of 180, the same result FitToHeight reaches at
    // full scale above a 200-unit menu. Change these numbers together, or the group jumps at the
    // first fit.
    ui::Place(buttons, {0.5f, 0}, {0, 420}, {860, MainUICenterGroupAligner::kTwoButtonsHeight});
    // The aligner's vertical layout is left unset, which C_Align allows for; the group's transform
    // is required, since it is dereferenced without a test.
    content->AddComponent<MainUICenterGroupAligner>()->mainButtonsGroupRectTransform =
        &buttons->rectTransform();
    // The continue button stays at +120 in the group, while the new-game button moves between the
    // middle and -120 depending on whether this one shows.
    Button* continueButton =
        boardui::SkinButton(buttons, "ContinueButton", "", G::dialog_background_primary, G::primary, 60, 46);
    ui::Place(continueButton->gameObject(), {0.5f, 0.5f}, {0, 120}, {860, 200});
    continueButton->GetComponent<Image>()->SetShadow(
        boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.25f), {0, -8}, 30);
    Text* continueTitle =
        boardui::KeyText(continueButton->gameObject(), "Title", "continue_game", 52, G::primary, true);
    ui::Place(continueTitle->gameObject(), {0.5f, 0.5f}, {0, 32}, {800, 70});
    // The title above is fixed text; the line below it and its two icons belong to this element,
    // which UpdateButtonData refreshes while a saved game is in progress.
    auto* caption = continueButton->gameObject()->AddComponent<ContinueGameButtonElement>();
    caption->_infoText =
        boardui::SkinText(continueButton->gameObject(), "Caption", "", 36, G::grayscale_dark, false);
    ui::Place(caption->_infoText->gameObject(), {0.5f, 0.5f}, {0, -38}, {800, 56});
    caption->_timerIconObject =
        boardui::Icon(continueButton->gameObject(), "Clock", "schedule", 44, G::grayscale_dark)->gameObject();
    // The clock and the calendar take the caption's height, -38, at opposite ends of the line.
    caption->_timerIconObject->rectTransform().SetAnchoredPosition({-330, -38});
    caption->_dailyChallengeIconObject =
        boardui::Icon(continueButton->gameObject(), "Calendar", "event", 44, G::grayscale_dark)->gameObject();
    caption->_dailyChallengeIconObject->rectTransform().SetAnchoredPosition({330, -38});
    // The manager needs both: the object to show or hide the button, and the element to refresh
    // its caption.
    center->_continueGameButtonObject = continueButton->gameObject();
    center->_continueGameButton = caption;
    // The handler keeps a bare pointer to the manager. The button hangs under the manager's own
    // object, so the two belong to the same tree.
    continueButton->onClick.AddListener([center] { center->ContinueButton(); });

    Button* newGame = boardui::SkinButton(buttons, "NewGameButton", "new_game", G::primary,
                                          G::dialog_background_primary, 60, 56);
    // Centred for the case without a saved game; UpdateButtonsState lowers it to -120 when the
    // continue button appears.
    ui::Place(newGame->gameObject(), {0.5f, 0.5f}, {0, 0}, {860, 180});
    newGame->GetComponent<Image>()->SetShadow(boardui::SkinColor(G::primary).WithAlpha(0.35f), {0, -10}, 36);
    center->_newGameButtonRectTransform = &newGame->rectTransform();
    newGame->onClick.AddListener([center] { center->NewGameButton(); });
    center->_dailyChallengeBox = BuildDailyChallengeBox(content);
    // A starting place only: FitToHeight sets the position again from the height of the bottom
    // menu and the scale of the centre.
    ui::Place(center->_dailyChallengeBox->gameObject(), {0.5f, 0}, {0, 240}, {860, 180});
    center->_dailyStreakCounter = BuildDailyStreakCounterSidebar(content);
    ui::Place(center->_dailyStreakCounter->gameObject(), {1, 1}, {-40, -410}, {180, 100});
    center->_roadmapBox = BuildRoadmapBox(content);
    // One sidebar manager serves both event buttons built below, and UpdateUnlockedEvents reaches
    // them through it.
    auto* sidebar = ui::CreateStretched(content, "EventsSidebar")->AddComponent<SidebarEventsManager>();
    center->_eventsSidebar = sidebar;
    BuildWinStreakSidebar(sidebar->gameObject(), sidebar, E_SidebarType::Dashboard);
    BuildDailyGiftSidebar(sidebar->gameObject(), sidebar);
    return center;
}

}  // namespace

// p_groups must exist already: it is handed to the screen layer and receives the three group
// managers, without a null test.
void BuildMainUI(MainUIGroupsManager* p_groups) {
    // Registration comes before building because the bottom menu and the daily box look their
    // screens up in ScreenCatalog, and an entry not found there keeps the item or the box hidden.
    RegisterBoardScreens();
    RegisterDailyScreens();
    RegisterDailyGiftScreen();
    RegisterDailyStreakCounterScreen();
    RegisterExitGamePopup();
    RegisterAccountDialogs();
    RegisterPrivacyOptionsScreens();
    RegisterClubScreens();
    RegisterLeaderboardsScreen();
    RegisterInviteFriendsClaimRewardPopUp();
    RegisterInviteScreens();
    RegisterTutorialScreen();
    RegisterSettingsScreen();
    RegisterSignInScreen();
    RegisterChangeLanguageScreen();
    RegisterMoreGamesScreen();
    RegisterWinStreakScreens();
    RegisterRoadmapScreens();
    RegisterAdsScreens();
    RegisterProfileScreens();
    // Lives until the function returns and so spans the whole build. Components here get their
    // fields only after AddComponent, and the centre manager's Awake dereferences _contentObject,
    // so waking has to wait for the wiring.
    SceneManager::WakeBatch batch;
    // Everything of the dashboard hangs under the master canvas, so its input block covers it all.
    GameObject* root = BuildMasterCanvas()->gameObject();
    boardui::SkinImage(root, "Background", G::background_primary)->rectTransform().Stretch();
    // The bars and screens stay clear of notches; the background runs under them.
    GameObject* safeArea = ui::CreateStretched(root, "SafeArea");
    safeArea->AddComponent<NotchSafeArea>()->masterCanvasScaler = root->GetComponent<CanvasScaler>();
    MainUICenterGroupManager* center = BuildCenter(safeArea);
    // The screen layer receives p_groups before this build has assigned its top, bottom and centre
    // managers, so SetMainUi must not rely on them yet.
    BuildScreenLayer(safeArea)->SetMainUi(p_groups);
    p_groups->_topGroupManager = BuildTopBar(safeArea);
    p_groups->_bottomGroupManager = BuildBottomMenu(safeArea);
    BuildResourcesSlider(safeArea);
    BuildLoggedSomewhereElseDialog(safeArea);
    p_groups->_centerGroupManager = center;
    // Developer builds only: a production start has no trace of the tools.
    if (GameManager::Instance && GameManager::Instance->gameEnvironmentType == E_GameEnvironment::Development)
        BuildDevTools(center->_contentObject, safeArea);
}

}  // namespace gridlark
