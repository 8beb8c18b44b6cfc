/*
 * Builds the leaderboards screen in code and fills it from the stored rankings: time tabs, region
 * switches, a recycling list and a pinned copy of the player's own row. Opening the screen asks
 * the server for new rankings and draws once the store reports them, or draws the stored ones when
 * there is no connection. Taps on tabs and switches write the choice to the store, and
 * UpdateScroller reads it back and reloads the list. The own row's cell reports whether it is in
 * view, and the scroller shows the pinned copy while it is not.
 */
#include "social/LeaderboardsScreenController.h"

#include <fmt/format.h>

#include <algorithm>

#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/LeaderboardsAPI.h"
#include "services/UserDataAPI.h"
#include "services/UserProfileSO.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// Space kept free below the list; FitHeader adds another 10 units as a gap.
constexpr float kBottomMenuHeight = 200;
// Where the header's parts begin, from the top of the screen, and how high they are: the list starts
// below the title, the time tabs, the region switches and the experience line.
struct HeaderLayout {
    // The tops are distances downwards from the upper edge, so FitHeader negates them when it
    // places the parts.
    float titleHeight, closeTop, tabsTop, tabsHeight, switchesTop, switchesHeight, valueTop, valueHeight,
        captionTop, listTop;
};
// The list has to start below the caption, which is 56 high: here 565 + 56 = 621, so the list
// begins at 640.
constexpr HeaderLayout kRoomyHeader{170, 30, 240, 100, 365, 96, 490, 90, 565, 640};
// Screens shorter than this (an upright or lying tablet) tighten the header, so that the list keeps
// more than two rows above the pinned own row.
constexpr float kCompactHeaderBelow = 1700;
// The same rule in the tight layout: 420 + 56 = 476, and the list begins at 485.
constexpr HeaderLayout kCompactHeader{130, 10, 140, 90, 245, 86, 345, 80, 420, 485};
constexpr float kRowHeight = LeaderboardScroller::_FIXED_STICKED_CELLVIEW_HEIGHT;
constexpr double kListDelay = 0.01;
// Longer than the two list delays together (0.01 + 0.01), so the own cell's first check comes
// after the pinned row has been switched on and can switch it off again.
constexpr double kVisibilityDelay = 0.1;
// Medals of places 1 to 3: gold, silver and a darker grey.
constexpr G kMedalColors[] = {G::win_streak_event_gift_glow, G::grayscale_light, G::grayscale};

LeaderboardsDataSO& Store() { return *DataManager::Leaderboards(); }

// Lets callers find out that a screen is absent before they change anything, such as blocking the
// input.
bool Registered(E_ScreenName p_screen) {
    if (ScreenCatalog::Find(p_screen)) return true;
    Log::WarningOnce(fmt::format("[Leaderboards] A row opens nothing: the game has no {} screen yet",
                                 ScreenNameText(p_screen)));
    return false;
}

void Open(E_ScreenName p_screen) {
    if (ScreensManager::Instance && Registered(p_screen)) ScreensManager::Instance->ShowScreen(p_screen);
}

void BlockInput(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

// The player's country by its name, or by its code while the table has no name for it.
std::string CountryLabel() {
    const UserProfileSO& profile = *DataManager::UserProfile();
    if (!profile.HasPlayerCountry()) return LocalizationManager::GetKeyValue("leaderboards_country");
    const std::string name = profile.CountryName();
    // A text that begins with a brace counts as a missing name.
    return name.starts_with('{') ? profile.CountryCode() : name;
}

// A row: the place (a medal for 1 to 3), the avatar, the name as written and the experience. The own
// row is drawn in the accent colour.
LeaderboardsCellview* MakeRow(GameObject* p_parent, bool p_self, LeaderboardScroller* p_scroller) {
    // The colours are fixed when the row is built, not when it is filled. A row made for another
    // player can therefore never serve as the own row, which is why GetCellView keeps the two
    // kinds apart.
    GameObject* root = ui::CreateObject(p_parent, p_self ? "SelfRow" : "Row");
    auto* view = root->AddComponent<LeaderboardsCellview>();
    view->scroller = p_scroller;
    const G face = p_self ? G::primary : G::background_secondary;
    const G ink = p_self ? G::dialog_background_primary : G::text_primary;
    Image* card = boardui::SkinImage(root, "Card", face, 30);
    // The 8 units above and below leave a gap of 16 between the cards of neighbouring rows.
    ui::SetRect(card->gameObject(), {0, 0}, {1, 1}, {40, 8}, {-40, -8});
    card->SetRaycastTarget(true);
    GameObject* cardObject = card->gameObject();

    view->medalRankingObject = ui::CreateObject(cardObject, "Medal");
    ui::Place(view->medalRankingObject, {0, 0.5f}, {36, 0}, {116, 116});
    // The three medals lie on the same spot; SetData switches on the one that fits the place.
    for (size_t i = 0; i < view->medalObjectList.size(); ++i) {
        Image* medal =
            boardui::SkinCircle(view->medalRankingObject, fmt::format("Medal{}", i + 1), kMedalColors[i]);
        medal->rectTransform().Stretch();
        view->medalObjectList[i] = medal->gameObject();
    }
    view->medalRankingText =
        boardui::SkinText(view->medalRankingObject, "Place", "", 50, G::text_primary_dark, true);
    view->medalRankingText->rectTransform().Stretch();
    view->noMedalRankingText = boardui::SkinText(cardObject, "Place", "", 44, ink, true);
    // Centred on the same point as the medal, so the places line up in a column: 19 + 150 / 2 = 94
    // and 36 + 116 / 2 = 94.
    ui::Place(view->noMedalRankingText->gameObject(), {0, 0.5f}, {19, 0}, {150, 100});
    view->noMedalRankingText->SetAutoSize(true, 24, 44);

    // The player's own colour, not the skin's.
    view->avatarbackgroundImage = ui::CreateImage(cardObject, "AvatarBackground", Color::White());
    view->avatarbackgroundImage->SetCircle();
    view->avatarbackgroundImage->SetRaycastTarget(false);
    ui::Place(view->avatarbackgroundImage->gameObject(), {0, 0.5f}, {180, 0}, {120, 120});
    view->avatarImage = ui::CreateImage(view->avatarbackgroundImage->gameObject(), "Avatar", Color::White());
    view->avatarImage->rectTransform().Stretch();
    view->avatarImage->SetPreserveAspect(true);

    view->usernameText = boardui::SkinText(cardObject, "Name", "", 44, ink);
    view->usernameText->SetRichText(false);  // a player's name is shown as written
    // The name fills what the fixed parts leave: the avatar ends at 180 + 120 = 300, and the
    // experience begins 240 from the right edge.
    ui::SetRect(view->usernameText->gameObject(), {0, 0}, {1, 1}, {330, 0}, {-250, 0});
    view->usernameText->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    view->usernameText->SetAutoSize(true, 26, 44);
    view->experienceValue = boardui::SkinText(cardObject, "Experience", "", 44, ink, true);
    ui::SetRect(view->experienceValue->gameObject(), {1, 0}, {1, 1}, {-240, 0}, {-36, 0});
    view->experienceValue->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
    view->experienceValue->SetAutoSize(true, 24, 44);

    auto* button = cardObject->AddComponent<Button>();
    button->SetTargetGraphic(card);
    // Only the view is captured; the player is looked up at the tap, so a recycled row opens the
    // player it shows now.
    button->onClick.AddListener([view] { view->OpenPlayerProfile(); });
    return view;
}

// A tab of the time span: a rounded face and its label.
void TimeTab(GameObject* p_parent, LeaderboardsScreenController* p_screen, int32_t p_index,
             const char* p_key) {
    Button* tab = boardui::SkinButton(p_parent, p_key, p_key, G::tab_unselected, G::grayscale_dark, 30, 42);
    // The index must equal the value of the time type, because ApplyTimeType compares the two to
    // find the selected tab.
    p_screen->timeTabImages[static_cast<size_t>(p_index)] = tab->gameObject()->GetComponent<Image>();
    p_screen->timeTabLabels[static_cast<size_t>(p_index)] =
        tab->gameObject()->GetComponentInChildren<Text>(true);
    tab->onClick.AddListener([p_screen, p_index] { p_screen->LeaderboardTimeTypeButton(p_index); });
}

// A region switch: an "on" and an "off" face over one button, each with its icon (the country's flag on
// the country switch) and label.
void RegionSwitch(GameObject* p_parent, LeaderboardsScreenController* p_screen,
                  E_LeaderboardRegionType p_type) {
    const bool world = p_type == E_LeaderboardRegionType::world;
    GameObject* holder = ui::CreateObject(p_parent, world ? "World" : "Country");
    const std::string label = world ? LocalizationManager::GetKeyValue("leaderboards_world") : CountryLabel();
    GameObject* faces[2] = {};
    // Both faces are built in full and left as they are; ApplyRegionType later shows one and hides
    // the other.
    for (const bool on : {true, false}) {
        Image* face =
            boardui::SkinImage(holder, on ? "On" : "Off", on ? G::primary : G::background_secondary, 48);
        face->rectTransform().Stretch();
        face->SetRaycastTarget(true);  // either face takes the switch's taps
        const G ink = on ? G::dialog_background_primary : G::text_primary;
        if (world) {
            Image* globe = boardui::Icon(face->gameObject(), "Icon", "public", 56, ink);
            ui::Place(globe->gameObject(), {0, 0.5f}, {70, 0}, {56, 56});
        } else {
            Image* flag = ui::CreateImage(face->gameObject(), "Flag", Color::White());
            ui::Place(flag->gameObject(), {0, 0.5f}, {70, 0}, {64, 48});
            flag->SetPreserveAspect(true);
            // Both faces add their flag and label to these lists, so InitScreen can refresh them
            // when the player's country has changed.
            p_screen->regionImages.push_back(flag);
        }
        Text* text = boardui::SkinText(face->gameObject(), "Label", label, 40, ink, true);
        if (!world) p_screen->regionLabels.push_back(text);
        text->SetRichText(false);
        ui::SetRect(text->gameObject(), {0, 0}, {1, 1}, {120, 0}, {-24, 0});
        text->SetAutoSize(true, 22, 40);
        faces[on ? 0 : 1] = face->gameObject();
    }
    (world ? p_screen->worldActiveObject : p_screen->regionActiveObject) = faces[0];
    (world ? p_screen->worldInactiveObject : p_screen->regionInactiveObject) = faces[1];
    // The button sits on the holder rather than on a face, so it keeps working whichever face is
    // hidden.
    auto* button = holder->AddComponent<Button>();
    button->SetTargetGraphic(faces[1]->GetComponent<Image>());
    const auto index = static_cast<int32_t>(p_type);
    button->onClick.AddListener([p_screen, index] { p_screen->LeaderboardRegionTypeButton(index); });
}

// The list's area: the recycling list and, under it, the pinned own row.
LeaderboardScroller* BuildList(GameObject* p_content, LeaderboardsScreenController* p_screen) {
    GameObject* area = ui::CreateObject(p_content, "Ranking");
    GameObject* viewport = ui::CreateStretched(area, "List");
    viewport->AddComponent<Image>()->SetColor(Color::Clear());  // catches drags between rows
    auto* list = viewport->AddComponent<RecyclingList>();
    auto* scroller = viewport->AddComponent<LeaderboardScroller>();
    scroller->rankingScroller = list;
    scroller->scrollerContainer = &area->rectTransform();
    // The viewport has two uses: its lower edge is raised to make room for the pinned row, and it
    // is the area against which the own cell's visibility is measured.
    scroller->contentRectTransform = &viewport->rectTransform();
    list->delegate = scroller;

    GameObject* pinned = ui::CreateObject(area, "PinnedRow");
    ui::SetRect(pinned, {0, 0}, {1, 0}, {0, 0}, {0, kRowHeight});
    LeaderboardsCellview* pinnedRow = MakeRow(pinned, true, scroller);
    pinnedRow->rectTransform().Stretch();
    // Marks the copy so that it skips the visibility checks; otherwise it would report on itself
    // and switch itself on and off.
    pinnedRow->isStickCellView = true;
    // Stays hidden until DynamicRowEnabling shows it, which needs an own row in the loaded list.
    pinned->SetActive(false);
    scroller->stickedCellviewContainerObject = pinned;
    scroller->stickedCellviewInScreen = pinnedRow;

    Image* loading = boardui::SkinImage(area, "Loading", G::background_primary);
    loading->rectTransform().Stretch();
    // The overlay takes the taps while it is shown, so no row can be opened before the list is
    // filled.
    loading->SetRaycastTarget(true);
    Text* dots = boardui::SkinText(loading->gameObject(), "Dots", "...", 72, G::text_secondary, true);
    dots->rectTransform().Stretch();
    p_screen->loadingOverlayObject = loading->gameObject();
    return scroller;
}

ScreenBase* BuildLeaderboardsScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = ScreenFrame::Make(p_parent, "LeaderboardsScreen", E_ScreenType::Full, false);
    GameObject* content = frame.content;
    Image* background = boardui::SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    background->SetRaycastTarget(true);
    auto* screen = frame.root->AddComponent<LeaderboardsScreenController>();

    Text* title = boardui::KeyText(content, "Title", "leaderboards_title", 64, G::text_primary, true);
    title->SetAutoSize(true, 36, 64);
    screen->titleObject = title->gameObject();
    Button* close =
        boardui::SkinButton(content, "Close", "", G::dialog_background_primary, G::text_primary, 55, 40);
    screen->closeObject = close->gameObject();
    boardui::Icon(close->gameObject(), "Icon", "close", 64, G::text_primary);
    close->onClick.AddListener([screen] { screen->CloseLeaderboardsScreen(); });

    TimeTab(content, screen, 0, "leaderboards_this_month");
    TimeTab(content, screen, 1, "leaderboards_all_time");
    RegionSwitch(content, screen, E_LeaderboardRegionType::region);
    RegionSwitch(content, screen, E_LeaderboardRegionType::world);

    screen->experienceValueLabel =
        boardui::SkinText(content, "ExperienceValue", "", 72, G::text_primary, true);
    screen->experienceValueLabel->SetAutoSize(true, 48, 72);
    screen->experienceDescriptionLabel =
        boardui::SkinText(content, "ExperienceCaption", "", 38, G::text_secondary);
    screen->leaderboardScroller = BuildList(content, screen);

    screen->screenObject = content;
    screen->darkUnderlay = frame.underlay;
    screen->cachedScreenName = E_ScreenName::Leaderboards;
    screen->screenType = frame.type;
    // Must come after the parts are built and screenObject is set, since FitHeader uses them
    // without a null check.
    screen->FitHeader();
    frame.root->SetActive(true);
    return screen;
}

}  // namespace

// ---- Row ----

void LeaderboardsCellview::SetData(const RankingUser& p_RankingUserData,
                                   RectTransform* p_containerRectTransform) {
    _cachedRankingUserData = p_RankingUserData;
    _containerRT = p_containerRectTransform;
    // A recycled row still carries its last player's look, so the medal and both place texts are
    // switched off before the right ones are switched on.
    medalRankingObject->SetActive(false);
    medalRankingText->gameObject()->SetActive(false);
    for (GameObject* medal : medalObjectList) medal->SetActive(false);
    noMedalRankingText->gameObject()->SetActive(false);

    const int32_t position = p_RankingUserData.position;
    if (position >= 1 && position <= 3) {
        medalRankingObject->SetActive(true);
        medalRankingText->gameObject()->SetActive(true);
        medalRankingText->SetText(std::to_string(position));
        // Places count from 1 and the medals from 0: place 2 shows medalObjectList[1].
        medalObjectList[static_cast<size_t>(position - 1)]->SetActive(true);
    } else {
        noMedalRankingText->gameObject()->SetActive(true);
        // A place beyond the list's 100 (or one the server left out) is not worth a number.
        noMedalRankingText->SetText(position > 100 || position < 1 ? "..." : std::to_string(position));
    }
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    avatarImage->SetSprite(art.GetAvatarSprite(p_RankingUserData.avatar));
    avatarbackgroundImage->SetColor(art.GetBackgroundColor(p_RankingUserData.avatarBackground));
    usernameText->SetText(p_RankingUserData.username);
    experienceValue->SetText(Notation::SpacedNumber(p_RankingUserData.experience));

    // The forced check reports even an unchanged state. That is needed after a reload, when the
    // pinned row has just been shown and the cell may remember that it was already visible. The
    // pinned copy gets no container and is not checked.
    if (!isStickCellView && IsSelf() && _containerRT)
        Scheduler::Current().CallDelayed(this, kVisibilityDelay, [this] { WatchVisibility(true); });
}

// Tells the scroller whether the own cell can be seen. With p_always false, only a change is
// passed on, so the check in every frame costs no repeated switching. Rows of other players return
// at the first test.
void LeaderboardsCellview::WatchVisibility(bool p_always) {
    if (isStickCellView || !IsSelf() || !_containerRT || !scroller || !gameObject()->activeInHierarchy())
        return;
    // Measured against the viewport as it is now: while the pinned row is up, the cell must clear
    // the raised lower edge to count as visible.
    const bool visible = IsFullyVisibleFrom(&rectTransform(), _containerRT);
    if (!p_always && visible == _isCurrentlyVisible) return;
    _isCurrentlyVisible = visible;
    scroller->DynamicRowEnabling(!visible);
}

void LeaderboardsCellview::OnDisable() {
    // Recycled out of view while it was in full view: the own row has left the view.
    if (isStickCellView || !_isCurrentlyVisible || !scroller) return;
    // Forgotten here so that the cell, once reused, reports again as soon as it comes into view.
    _isCurrentlyVisible = false;
    scroller->DynamicRowEnabling(true);
}

// Looks at two points, at 30 and 70 percent of the row's height, so a row may be cut by almost a
// third and still count as visible. With a view from 0 to 1000, a row from -20 to 80 has its
// points at 10 and 50 and passes; one from -40 to 60 has the lower point at -10 and fails. Only
// the vertical position matters.
bool LeaderboardsCellview::IsFullyVisibleFrom(const RectTransform* p_rectTransform,
                                              const RectTransform* p_containerRect) {
    if (!p_rectTransform || !p_containerRect) return false;
    // Takes the lowest and highest corner, so the order in which the corners are listed doesn't
    // matter.
    const auto bounds = [](const RectTransform& p_rect) {
        float low = 0, high = 0;
        bool first = true;
        for (const Vector2& corner : p_rect.GetWorldCorners()) {
            low = first ? corner.y : std::min(low, corner.y);
            high = first ? corner.y : std::max(high, corner.y);
            first = false;
        }
        return std::pair{low, high};
    };
    const auto [bottom, top] = bounds(*p_rectTransform);
    const std::pair<float, float> view = bounds(*p_containerRect);
    const float height = top - bottom;
    const auto inside = [&view](float p_y) { return p_y >= view.first && p_y <= view.second; };
    return inside(bottom + 0.3f * height) && inside(bottom + 0.7f * height);
}

void LeaderboardsCellview::OpenPlayerProfile() {
    if (IsSelf()) return Open(E_ScreenName::Profile);
    // Checked before the input is blocked: without the profile screen, nothing would release it
    // again.
    if (!Registered(E_ScreenName::OtherPlayerProfile)) return;
    BlockInput(true);
    // Copied now because the answer of the connection check may come after the row has been
    // recycled for another player.
    const int32_t userId = _cachedRankingUserData.userId;
    // The input is released first, or the player could not close the pop-up.
    const auto offline = [] {
        BlockInput(false);
        Open(E_ScreenName::Popup_NoInternet);
    };
    if (!InternetCheck::Instance) return offline();
    // The profile screen releases the input once the profile has arrived.
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google,
        [userId] {
            ApiManager::UserData()->OtherPlayerProfile(userId);
            Open(E_ScreenName::OtherPlayerProfile);
        },
        offline);
}

// ---- List ----

void LeaderboardScroller::UpdateData(E_LeaderboardTimeType p_LeaderboardTimeType,
                                     E_LeaderboardRegionType p_LeaderboardRegionType,
                                     bool p_resetScrollPosition) {
    // Makes sure that the chosen ranking has an own row if it was empty, and that an own row
    // without an id gets one.
    Store().CreateUserLeaderboardRank();
    _dataList = Store().Ranking(p_LeaderboardTimeType, p_LeaderboardRegionType);
    stickedCellviewContainerObject->SetActive(false);
    // Cleared before the list is switched off: an own cell disabled by that calls
    // DynamicRowEnabling(true), which must do nothing while the list is being replaced.
    selfInfoIsInTheList = false;
    SetViewportShortened(false);
    rankingScroller->gameObject()->SetActive(false);
    // The rest waits a moment, so the list is switched on and filled after this change of its
    // state and size has passed.
    Scheduler::Current().CallDelayed(this, kListDelay,
                                     [this, p_resetScrollPosition] { ShowList(p_resetScrollPosition); });
}

void LeaderboardScroller::ShowList(bool p_resetScrollPosition) {
    rankingScroller->gameObject()->SetActive(true);
    // Found by the isSelf mark, not by the id; GetCellView picks the own row's look by the same
    // mark.
    const auto own = std::find_if(_dataList.begin(), _dataList.end(),
                                  [](const RankingUser& p_row) { return p_row.isSelf; });
    if (own != _dataList.end()) {
        stickedCellviewInScreen->SetData(*own, nullptr);
        selfInfoIsInTheList = true;
    }
    // The pinned row is shown first by default. If the player stands far down, the list has no
    // cell for the own row and nothing else would bring the pinned one up; if the cell is in view,
    // its delayed check hides the pinned row again.
    Scheduler::Current().CallDelayed(this, kListDelay, [this] { DynamicRowEnabling(true); });
    _currentScrollPercentage = p_resetScrollPosition ? 0 : rankingScroller->normalizedScrollPosition();
    rankingScroller->ReloadData(_currentScrollPercentage);
}

// The own row's cell in the list checks every frame whether it is still in full view.
void LeaderboardScroller::LateUpdate() {
    // Only rows near the view have a cell. When the own row has none, the last report stands, the
    // one sent by OnDisable included.
    for (CellView* cell : rankingScroller->activeCells())
        if (auto* row = dynamic_cast<LeaderboardsCellview*>(cell)) row->WatchVisibility(false);
}

void LeaderboardScroller::DynamicRowEnabling(bool p_activate) {
    // Without an own row there is nothing to pin, and a repeated call with the same state changes
    // nothing.
    if (!selfInfoIsInTheList || stickedCellviewContainerObject->activeSelf() == p_activate) return;
    stickedCellviewContainerObject->SetActive(p_activate);
    // Always switched together with the pinned row, so that it never covers the last rows of the
    // list.
    SetViewportShortened(p_activate);
}

void LeaderboardScroller::SetViewportShortened(bool p_shortened) {
    // Raises the lower edge by exactly one row, the height of the pinned row; 0 gives the space
    // back.
    contentRectTransform->SetOffsetMin({0, p_shortened ? kRowHeight : 0});
}

int LeaderboardScroller::GetNumberOfCells(RecyclingList&) { return static_cast<int>(_dataList.size()); }

float LeaderboardScroller::GetCellViewSize(RecyclingList&, int) { return kRowHeight; }

// The index must lie below GetNumberOfCells; it is not checked here. Own and other rows are
// requested under different names, so a reused cell already has the right colours and SetData only
// has to change its content.
CellView* LeaderboardScroller::GetCellView(RecyclingList& p_list, int p_dataIndex, int) {
    const RankingUser& row = _dataList[static_cast<size_t>(p_dataIndex)];
    auto* view = static_cast<LeaderboardsCellview*>(p_list.DequeueCell(
        row.isSelf ? "self" : "other",
        [this, self = row.isSelf](GameObject* p_content) { return MakeRow(p_content, self, this); }));
    view->SetData(row, contentRectTransform);
    return view;
}

// ---- Screen ----

void LeaderboardsScreenController::Awake() {
    ScreenBase::Awake();
    // While the screen is closed the event is ignored, because the next opening runs InitScreen
    // and draws the list anyway.
    Store().OnLeaderboardsUpdate.Subscribe(*this, [this] {
        if (IsScreenOpen()) UpdateScroller();
    });
}

void LeaderboardsScreenController::ShowScreen(bool p_open) {
    // Read before the base class changes the state. A second call with true on an open screen then
    // doesn't request the rankings again.
    const bool wasOpen = IsScreenOpen();
    ScreenBase::ShowScreen(p_open);
    if (p_open && !wasOpen) InitScreen();
}

void LeaderboardsScreenController::InitScreen() {
    // Covers the list until UpdateScroller runs, which takes the overlay away.
    loadingOverlayObject->SetActive(true);
    _selfCountryISO = CountryISOFromText(DataManager::UserProfile()->CountryCode());
    const auto flag = DataManager::GameLocalDatabase()->GetCountrySprite(_selfCountryISO);
    for (Image* image : regionImages) image->SetSprite(flag);
    for (Text* label : regionLabels) label->SetText(CountryLabel());
    if (!InternetCheck::Instance) return UpdateScroller();
    // With a connection, nothing is drawn here: the reply raises OnLeaderboardsUpdate, and the
    // listener from Awake calls UpdateScroller. Without one, the stored rankings are shown
    // directly.
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google, [] { LeaderboardsAPI::Leaderboards(); }, [this] { UpdateScroller(); });
}

// The one place where the whole screen is redrawn. It takes the choice from the store and not from
// its callers, so a choice has to be stored before this is called.
void LeaderboardsScreenController::UpdateScroller() {
    LeaderboardsDataSO& store = Store();
    ApplyTimeType(store.LeaderboardTimeType());
    ApplyRegionType(store.LeaderboardRegionType());
    if (store.LeaderboardTimeType() == E_LeaderboardTimeType::allTime) {
        experienceValueLabel->SetText(Notation::SpacedNumber(store.AllTimeExperience()));
        experienceDescriptionLabel->SetText(LocalizationManager::GetKeyValue("total"));
    } else {
        experienceValueLabel->SetText(std::to_string(store.MonthExperience()));
        // The month's name comes from the UTC date, the same clock by which the store separates
        // the months.
        experienceDescriptionLabel->SetText(LocalizationManager::GetMonthName(Time::UtcNow().Month(), false));
    }
    // Passing true makes the list start at the top, after a change of tab as well as after a new
    // reply.
    leaderboardScroller->UpdateData(store.LeaderboardTimeType(), store.LeaderboardRegionType(), true);
    loadingOverlayObject->SetActive(false);
}

// Stores and saves the choice as well as colouring the tabs, so the screen opens with it next
// time.
void LeaderboardsScreenController::ApplyTimeType(E_LeaderboardTimeType p_type) {
    Store().ChangeLeaderboardTimeType(p_type);
    for (size_t i = 0; i < timeTabImages.size(); ++i) {
        const bool selected = static_cast<size_t>(p_type) == i;
        boardui::SkinOf(timeTabImages[i])->ChangeColor(selected ? G::tab_selected : G::tab_unselected);
        boardui::SkinOf(timeTabLabels[i])->ChangeColor(selected ? G::text_primary_dark : G::grayscale_dark);
    }
}

void LeaderboardsScreenController::ApplyRegionType(E_LeaderboardRegionType p_type) {
    Store().ChangeLeaderboardRegionType(p_type);
    const bool world = p_type == E_LeaderboardRegionType::world;
    // Exactly one face of each switch is shown: the chosen region its active face, the other its
    // inactive one.
    worldActiveObject->SetActive(world);
    worldInactiveObject->SetActive(!world);
    regionActiveObject->SetActive(!world);
    regionInactiveObject->SetActive(world);
}

void LeaderboardsScreenController::LeaderboardTimeTypeButton(int32_t p_Index) {
    // An index outside the two tabs is brought to the nearest one, so 5 becomes 1. The choice is
    // stored here first because UpdateScroller reads it from there.
    ApplyTimeType(static_cast<E_LeaderboardTimeType>(std::clamp(p_Index, 0, 1)));
    UpdateScroller();
}

void LeaderboardsScreenController::LeaderboardRegionTypeButton(int32_t p_Index) {
    ApplyRegionType(static_cast<E_LeaderboardRegionType>(std::clamp(p_Index, 0, 1)));
    UpdateScroller();
}

void LeaderboardsScreenController::CloseLeaderboardsScreen() {
    ScreensManager* screens = ScreensManager::Instance;
    if (!screens) return;
    // Closed first, so that the question below is about the screen the player returns to. The menu
    // then takes the game's mode or the dashboard's.
    screens->CloseCurrentScreen();
    if (MainUIGroups* mainUi = screens->MainUi())
        mainUi->ChangeGroupMode(screens->IsPlayerAtScreen(E_ScreenName::Game) ? E_UIGroupMode::Game
                                                                              : E_UIGroupMode::Dashboard);
}

void LeaderboardsScreenController::LateUpdate() {
    // Rotating or resizing changes the height. It is compared in every frame, but the parts are
    // placed again only when it differs from the last fitted one.
    if (screenObject->rectTransform().rect().height != _fittedHeight) FitHeader();
}

void LeaderboardsScreenController::FitHeader() {
    _fittedHeight = screenObject->rectTransform().rect().height;
    // A height of 1699 takes the compact layout, 1700 the roomy one.
    _compactHeader = _fittedHeight < kCompactHeaderBelow;
    const HeaderLayout& at = _compactHeader ? kCompactHeader : kRoomyHeader;
    ui::SetRect(titleObject, {0, 1}, {1, 1}, {160, -at.titleHeight}, {-160, 0});
    ui::Place(closeObject, {1, 1}, {-40, -at.closeTop}, {110, 110});
    // The tabs are 460 wide and centred at -240 and 240, which leaves a gap of 20 between them.
    // The switches below use the same columns.
    for (size_t i = 0; i < timeTabImages.size(); ++i)
        ui::Place(timeTabImages[i]->gameObject(), {0.5f, 1}, {i == 0 ? -240.0f : 240.0f, -at.tabsTop},
                  {460, at.tabsHeight});
    // The parent of a face is the switch's holder; moving it carries both faces and the button
    // along.
    ui::Place(regionActiveObject->parent(), {0.5f, 1}, {-240, -at.switchesTop}, {460, at.switchesHeight});
    ui::Place(worldActiveObject->parent(), {0.5f, 1}, {240, -at.switchesTop}, {460, at.switchesHeight});
    ui::Place(experienceValueLabel->gameObject(), {0.5f, 1}, {0, -at.valueTop}, {900, at.valueHeight});
    ui::Place(experienceDescriptionLabel->gameObject(), {0.5f, 1}, {0, -at.captionTop}, {900, 56});
    // The list takes what is left between header and bottom menu: at a height of 1700 that is 1700
    // - 640 - 210 = 850, and at 1600 with the compact header 1600 - 485 - 210 = 905.
    ui::SetRect(leaderboardScroller->scrollerContainer->gameObject(), {0, 0}, {1, 1},
                {0, kBottomMenuHeight + 10}, {0, -at.listTop});
}

// Needed before the screen can be opened: the catalogue gets the builder, and screens that are not
// registered are refused by Registered.
void RegisterLeaderboardsScreen() {
    ScreenCatalog::Register(E_ScreenName::Leaderboards, BuildLeaderboardsScreen);
}

}  // namespace gridlark
