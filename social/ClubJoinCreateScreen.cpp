/*
 * Puts three tabs under one title and switches between them by index. Registration gives the
 * builder to the catalog; the builder fills the screen's public members, and ShowScreen then
 * resets the form and reselects the last tab. The join tab asks ClubDataSO for the list, and the
 * events subscribed in Start redraw the rows when it changes. The found tab's button collects the
 * form's values and passes them to ClubDataSO, which creates the club.
 */
#include "social/ClubJoinCreateScreen.h"

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "social/ClubDataSO.h"
#include "social/ClubInfoScreen.h"
#include "social/ClubUi.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

constexpr float kTabsTop = 150;
constexpr float kContentTop = kTabsTop + 120;
constexpr float kBottom = clubui::BOTTOM_MENU_HEIGHT + 20;
// In the order of ClubJoinCreateScreen::Tab, since the loop index of the builder becomes the tab's
// index.
constexpr const char* kTabKeys[] = {"club_tab_join", "club_tab_found", "club_tab_search"};

ClubDataSO& Club() { return *DataManager::ClubData(); }

}  // namespace

void ClubJoinCreateScreen::Start() {
    // The subscriptions are kept in members, so they last as long as the screen does.
    _list = Club().OnClubsListObtained.Subscribe([this] { UpdateJoinList(); });
    _canceled = Club().OnClubRequestCanceled.Subscribe([this] { UpdateJoinList(); });
}

void ClubJoinCreateScreen::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (!p_Open) return;
    form.Reset();
    // Tells ChangeTab to fetch the list even when the join tab was already the selected one.
    _opening = true;
    ChangeTab(_lastTabIndex);
    clubui::MarkClubInBottomMenu();  // before a pop-up can open over the page
    if (Club().ShowClubKickedPopUp()) Club().ShowKickedFromClubDialog();
}

void ClubJoinCreateScreen::ChangeTab(int32_t p_indexTab) {
    // The join list is fetched anew on every opening and on every return from another tab.
    const bool refresh = _opening || _lastTabIndex != JoinTab;
    // The flag and the previous index are overwritten only now, after the refresh test above has
    // read them.
    _opening = false;
    _lastTabIndex = p_indexTab;
    for (int32_t i = 0; i < 3; ++i) {
        tabContents[i]->SetActive(i == p_indexTab);
        boardui::SkinOf(tabFaces[i])->ChangeColor(i == p_indexTab ? G::tab_selected : G::tab_unselected);
    }
    if (p_indexTab == JoinTab && refresh) {
        Club().GetClubsList();
        // Draws the list already held at once; the rows are drawn again when OnClubsListObtained
        // is raised.
        UpdateJoinList();
    }
    if (p_indexTab == SearchTab) search.InitManager();
}

void ClubJoinCreateScreen::UpdateJoinList() { FillClubList(joinContent, _joinRows, Club().ClubsList()); }

void ClubJoinCreateScreen::CreateButton() {
    const std::string name = form.Name();
    // A form without a name is left as it is and nothing is sent.
    if (name.empty()) return;
    // The data has to be set before CreateClub, which takes no arguments.
    Club().SetClubCreateData(name, form.Description(), form.Emblem(), form.Icon(), form.RequiredExperience(),
                             form.JoinType(), 7);
    Club().CreateClub();
}

namespace {

void BuildFoundTab(GameObject* p_tab, ClubJoinCreateScreen* p_screen) {
    // The form ends 140 above kBottom: 120 for the button placed below it and 20 of space.
    p_screen->form.Build(p_tab, false, kBottom + 140, kContentTop);
    Button* create =
        boardui::SkinButton(p_tab, "Create", "club_create", G::primary, G::dialog_background_primary, 40, 44);
    ui::Place(create->gameObject(), {0.5f, 0}, {0, kBottom}, {460, 120});
    create->onClick.AddListener([p_screen] { p_screen->CreateButton(); });
}

ScreenBase* BuildClubJoinCreate(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "ClubJoinCreate", content);
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = root->AddComponent<ClubJoinCreateScreen>();
    screen->screenObject = content;
    screen->screenType = E_ScreenType::Full;
    screen->cachedScreenName = E_ScreenName::ClubJoinCreate;

    Text* title = boardui::KeyText(content, "Title", "clubs_title", 60, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -40}, {800, 90});
    ClubInfoButton(content, {1, 1}, {-30, -30});
    for (int32_t i = 0; i < 3; ++i) {
        Button* tab = boardui::SkinButton(content, kTabKeys[i], kTabKeys[i], G::tab_unselected,
                                          G::text_primary_dark, 30, 40);
        // Puts the tabs at x -340, 0 and 340; at a width of 320 they stand 20 apart.
        ui::Place(tab->gameObject(), {0.5f, 1}, {(static_cast<float>(i) - 1) * 340, -kTabsTop}, {320, 100});
        tab->onClick.AddListener([screen, i] { screen->ChangeTab(i); });
        screen->tabFaces[i] = tab->gameObject()->GetComponent<Image>();
        screen->tabContents[i] = ui::CreateStretched(content, std::string(kTabKeys[i]) + "_content");
    }
    screen->joinContent =
        clubui::VerticalList(screen->tabContents[ClubJoinCreateScreen::JoinTab], "List", kBottom, kContentTop)
            ->content->gameObject();
    BuildFoundTab(screen->tabContents[ClubJoinCreateScreen::FoundTab], screen);
    screen->search.Build(screen->tabContents[ClubJoinCreateScreen::SearchTab], kBottom, kContentTop);
    return screen;
}

}  // namespace

void RegisterClubJoinCreateScreen() {
    ScreenCatalog::Register(E_ScreenName::ClubJoinCreate, BuildClubJoinCreate);
}

}  // namespace gridlark
