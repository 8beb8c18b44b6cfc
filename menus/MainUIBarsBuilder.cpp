/*
 * Builds the top bar and the bottom menu in code and hands their parts to the two managers that
 * run them. Each builder creates the bar, gives it its own canvas, adds the manager, then fills
 * the manager's fields and routes the taps to its methods. Several parts are laid on the same spot
 * on purpose; which of them is visible is left to the manager. The handlers keep plain pointers to
 * the manager, which lives on the bar's own object.
 */
#include "menus/MainUIBarsBuilder.h"

#include "foundation/BoardUi.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "foundation/UIElementHighlighter.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/MainUITopGroupManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;

// Under every screen until the screen stack places it (ScreensManager::PlaceMainUI).
void OwnCanvas(GameObject* p_bar) {
    // Overriding the sorting lets the bar be ordered apart from the canvas it sits in. A separate
    // canvas also needs its own raycaster, or the buttons on it would get no taps.
    auto* canvas = p_bar->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(ScreensManager::kScreenSortingBase + 1);
    p_bar->AddComponent<GraphicRaycaster>();
}

Button* RoundButton(GameObject* p_parent, const char* p_name, Vector2 p_anchor, Vector2 p_position) {
    Image* face = boardui::SkinCircle(p_parent, p_name, G::dialog_background_primary);
    // The face is both what takes the tap and what the button tints, so the whole disc responds
    // and not just the icon on it.
    face->SetRaycastTarget(true);
    face->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.25f), {0, -5}, 20);
    ui::Place(face->gameObject(), p_anchor, p_position, {110, 110});
    auto* button = face->gameObject()->AddComponent<Button>();
    button->SetTargetGraphic(face);
    return button;
}

Button* IconButton(GameObject* p_parent, const char* p_name, const char* p_glyph, Vector2 p_anchor,
                   Vector2 p_position) {
    Button* button = RoundButton(p_parent, p_name, p_anchor, p_position);
    boardui::Icon(button->gameObject(), "Icon", p_glyph, 64, G::text_primary);
    return button;
}

void BuildAvatar(GameObject* p_bar, MainUITopGroupManager* p_top) {
    GameObject* group = ui::CreateStretched(p_bar, "Profile");
    p_top->_profileGroupObject = group;
    Button* avatar = RoundButton(group, "Avatar", {0, 0.5f}, {95, -5});
    // Three layers share one centre: the 110 button face, this 96 disc and the 76 picture. That
    // leaves a rim of 7 units around the disc and 10 around the picture's box.
    Image* disc = boardui::SkinCircle(avatar->gameObject(), "Background", G::primary);
    ui::Place(disc->gameObject(), {0.5f, 0.5f}, {0, 0}, {96, 96});
    Image* picture = ui::CreateImage(avatar->gameObject(), "Picture", Color::White());
    picture->SetPreserveAspect(true);
    // The picture lies over the button, so it must let taps through to the face.
    picture->SetRaycastTarget(false);
    ui::Place(picture->gameObject(), {0.5f, 0.5f}, {0, 0}, {76, 76});
    p_top->_profileButtonObject = avatar->gameObject();
    p_top->_profileAvatarBackground = disc;
    p_top->_profileAvatarImage = picture;
    avatar->onClick.AddListener([p_top] { p_top->PlayerProfileButton(); });
}

void BuildFeatures(GameObject* p_bar, MainUITopGroupManager* p_top) {
    GameObject* features = ui::CreateStretched(p_bar, "Features");
    p_top->_featuresGroup = features;
    // The three feature buttons share this one place beside the avatar. They would cover each
    // other, so no more than one should be active at a time.
    const Vector2 slot{215, -5};
    Button* invite = IconButton(features, "Invite", "person_add", {0, 0.5f}, slot);
    invite->onClick.AddListener([p_top] { p_top->InviteButton(); });
    p_top->_inviteFeatureOject = invite->gameObject();
    Button* more = IconButton(features, "MoreGames", "apps", {0, 0.5f}, slot);
    more->onClick.AddListener([p_top] { p_top->MoreGamesButton(); });
    p_top->_moreGamesFeatureObjects = more->gameObject();
    Button* signIn = RoundButton(features, "SignIn", {0, 0.5f}, slot);
    // No sprite is chosen here: the manager receives the logo image together with both provider
    // sprites, so it can set the one that fits.
    Image* logo = boardui::SkinImage(signIn->gameObject(), "Logo", G::text_primary);
    ui::Place(logo->gameObject(), {0.5f, 0.5f}, {0, 0}, {60, 60});
    signIn->onClick.AddListener([p_top] { p_top->FacebookLoginButton(); });
    p_top->_signInFeatureObject = signIn->gameObject();
    p_top->_signInProviderLogo = logo;
    p_top->_googleLogo = SpriteRegistry::Shared().Icon("android");
    p_top->_appleLogo = SpriteRegistry::Shared().Icon("phone_iphone");
}

void BuildCoins(GameObject* p_bar, MainUITopGroupManager* p_top) {
    Image* coins = boardui::SkinImage(p_bar, "Coins", G::dialog_background_primary, 40);
    ui::Place(coins->gameObject(), {1, 0.5f}, {-40, -5}, {300, 84});
    coins->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.2f), {0, -4}, 20);
    Image* coin = boardui::Icon(coins->gameObject(), "Coin", "monetization_on", 58, G::text_shop_offer);
    ui::Place(coin->gameObject(), {0, 0.5f}, {50, 0}, {58, 58});
    p_top->_coinsValueLabel = boardui::SkinText(coins->gameObject(), "Value", "0", 40, G::text_primary, true);
    // Its sides beside the icon and the shop button: MainUITopGroupManager::ResizeCoins.
    ui::SetRect(p_top->_coinsValueLabel->gameObject(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    p_top->_coinsGroup = coins->gameObject();
    Image* shop = boardui::Icon(coins->gameObject(), "Shop", "add_circle", 60, G::primary);
    // An icon made into a button by hand: it has to take taps itself, as there is no face behind
    // it as in RoundButton.
    shop->SetRaycastTarget(true);
    ui::Place(shop->gameObject(), {1, 0.5f}, {-44, 0}, {64, 64});
    auto* shopButton = shop->gameObject()->AddComponent<Button>();
    shopButton->SetTargetGraphic(shop);
    shopButton->onClick.AddListener([p_top] { p_top->ShopButton(); });
    p_top->_shopButtonObject = shop->gameObject();
    p_top->shopButtonHighlighter = shop->gameObject()->AddComponent<UIElementHighlighter>();
}

// Describes one menu item. The handler is a pointer to a member function, so the table can be a
// constant that exists before any manager does.
struct ItemEntry {
    E_MainMenu item;
    const char* name;
    const char* glyph;
    const char* key;
    void (MainUIBottomGroupManager::*button)();
};
// The order here is the order on screen, from left to right, because the items are created in turn
// inside a horizontal layout. The enum value only decides where the finished item is stored.
constexpr ItemEntry kItems[] = {
    {E_MainMenu::Main, "Main", "home", "menu_main", &MainUIBottomGroupManager::MainButton},
    {E_MainMenu::Club, "Club", "groups", "menu_club", &MainUIBottomGroupManager::ClubButton},
    {E_MainMenu::DailyChallenge, "DailyChallenge", "event", "menu_daily_challenge",
     &MainUIBottomGroupManager::DailyChallengeButton},
    {E_MainMenu::Ranking, "Ranking", "leaderboard", "menu_ranking", &MainUIBottomGroupManager::RankingButton},
    {E_MainMenu::Statistics, "Statistics", "bar_chart", "menu_statistics",
     &MainUIBottomGroupManager::StatisticsButton},
};

MainUIBottomGroupManager::Item BuildItem(GameObject* p_row, const ItemEntry& p_entry,
                                         MainUIBottomGroupManager* p_bottom) {
    MainUIBottomGroupManager::Item item;
    // An invisible image over the whole cell: it draws nothing but takes taps, so the space around
    // the icon and label works too.
    Image* face = ui::CreateImage(p_row, p_entry.name, Color::Clear());
    face->SetRaycastTarget(true);
    item.group = face->gameObject();
    item.button = face->gameObject()->AddComponent<Button>();
    item.button->SetTargetGraphic(face);
    // Copies the member pointer and the manager pointer, so the handler does not refer back to the
    // table entry.
    item.button->onClick.AddListener([p_bottom, method = p_entry.button] { (p_bottom->*method)(); });
    Image* icon = boardui::Icon(face->gameObject(), "Icon", p_entry.glyph, 76, G::grayscale);
    ui::Place(icon->gameObject(), {0.5f, 1}, {0, -22}, {76, 76});
    // The skin parts of the icon and the label are kept, not the image and text, so a later change
    // of colour goes through the skin.
    item.icon = boardui::SkinOf(icon);
    Text* label = boardui::KeyText(face->gameObject(), "Label", p_entry.key, 32, G::grayscale, true);
    ui::Place(label->gameObject(), {0.5f, 1}, {0, -128}, {210, 44});
    // The label's box is fixed at 210 wide, so a long translation shrinks from size 32 down to 20
    // at the least.
    label->SetAutoSize(true, 20, 32);
    item.label = boardui::SkinOf(label);
    Image* marker = boardui::SkinCircle(face->gameObject(), "Marker", G::error);
    ui::Place(marker->gameObject(), {0.5f, 1}, {40, -26}, {26, 26});
    // The marker starts hidden and appears only once something activates notifyObject.
    marker->gameObject()->SetActive(false);
    item.notifyObject = marker->gameObject();
    return item;
}

}  // namespace

MainUITopGroupManager* BuildTopBar(GameObject* p_parent) {
    GameObject* bar = ui::CreateObject(p_parent, "TopBar");
    ui::Place(bar, {0.5f, 1}, {0, 0}, {1080, 170});
    OwnCanvas(bar);
    auto* top = bar->AddComponent<MainUITopGroupManager>();
    top->_TopGroupObject = bar;
    BuildAvatar(bar, top);
    // Stands exactly where the avatar does, so the bar must show one or the other.
    Button* back = IconButton(bar, "Back", "arrow_back", {0, 0.5f}, {95, -5});
    top->_backButtonObject = back->gameObject();
    back->onClick.AddListener([top] { top->BackToDashboardButton(); });
    BuildFeatures(bar, top);
    // Beside the back button; the bar gives it the width the balance leaves.
    Text* logo = boardui::SkinText(bar, "Logo", "Gridlark", 60, G::text_primary, true);
    ui::Place(logo->gameObject(), {0, 0.5f}, {MainUITopGroupManager::kBesideRoundButton, -5}, {300, 100});
    logo->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    logo->SetAutoSize(true, 32, 60);
    top->_logoGroup = logo->gameObject();
    // Pause and settings have the same place, and the coins lie along the same right edge, so
    // these parts depend on the manager to keep them from overlapping.
    Button* pause = IconButton(bar, "Pause", "pause", {1, 0.5f}, {-95, -5});
    top->_pauseButtonObject = pause->gameObject();
    pause->onClick.AddListener([top] { top->PauseButton(); });
    Button* settings = IconButton(bar, "Settings", "settings", {1, 0.5f}, {-95, -5});
    top->_settingsButtonObject = settings->gameObject();
    settings->onClick.AddListener([top] { top->SettingsButton(); });
    BuildCoins(bar, top);
    return top;
}

// The bar is itself an image, unlike the top bar, which is an empty object with parts on it.
MainUIBottomGroupManager* BuildBottomMenu(GameObject* p_parent) {
    Image* bar = boardui::SkinImage(p_parent, "BottomMenu", G::dialog_background_primary);
    ui::Place(bar->gameObject(), {0.5f, 0}, {0, 0}, {1080, 200});
    // The offset is positive here, where the round buttons and the coins have a negative one: the
    // bar rests on the bottom edge, so its shadow has to fall upwards to be seen.
    bar->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.18f), {0, 4}, 30);
    // Taps that miss the items stop at the bar and do not reach what lies beneath it.
    bar->SetRaycastTarget(true);
    OwnCanvas(bar->gameObject());
    auto* bottom = bar->gameObject()->AddComponent<MainUIBottomGroupManager>();
    bottom->_groupObject = bar->gameObject();
    GameObject* row = ui::CreateStretched(bar->gameObject(), "Items");
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    // The layout sets the size of the items and spreads them over the row. With 20 of padding at
    // each end and no spacing, five items share 1040 units, 208 each.
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(true, true);
    layout->SetPadding({20, 20, 0, 0});
    bottom->horizontalLayoutGroup = layout;
    // ItemOf gives access to the manager's own entry, and the finished item is assigned into it.
    for (const ItemEntry& entry : kItems) bottom->ItemOf(entry.item) = BuildItem(row, entry, bottom);
    return bottom;
}

}  // namespace gridlark
