/*
 * Builds the overlay that presents a gift's contents and hands the parts to the controller through
 * its fields. The layers are created from back to front: underlay, balance bar, message, middle
 * area, claim button. The bar and the middle area each fill their half of the same _items entries,
 * matched by index through kItems. Parts that share a spot are left stacked and active here, so
 * this code sets up no opening state for them.
 */
#include "board/WinStreakRewardScreenController.h"
#include "foundation/BoardUi.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenFrame.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;
using Screen = WinStreakRewardScreenController;

// The name serves only to name objects, so "Coins" also gives "RewardCoins"; the glyph picks the
// icon.
struct ItemLook {
    E_ItemType type;
    const char* name;
    const char* glyph;
};
// A row's position is its index in the screen's _items. Both loops below run to a fixed 3, so a
// new row also needs the loops and _items extended.
constexpr ItemLook kItems[] = {{E_ItemType::coins, "Coins", "monetization_on"},
                               {E_ItemType::bomb, "Bombs", "whatshot"},
                               {E_ItemType::hint, "Hints", "lightbulb"}};

// A gift of lid and box; the lid turns about its left corner as it opens.
GameObject* BuildGift(GameObject* p_parent, const std::string& p_name, float p_size, Image*& o_top,
                      Image*& o_box, RectTransform*& o_topRect) {
    GameObject* gift = ui::CreateObject(p_parent, p_name);
    // Stretching makes the normal and the grand gift fill the same slot, so they share one centre.
    gift->rectTransform().Stretch();
    o_box = boardui::SkinImage(gift, "Box", G::secondary, 24);
    ui::Place(o_box->gameObject(), {0.5f, 0.5f}, {0, -p_size * 0.12f}, {p_size * 0.8f, p_size * 0.62f});
    o_top = boardui::SkinImage(gift, "Top", G::secondary, 16);
    RectTransform& top = o_top->rectTransform();
    top.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot in the lower left corner is the hinge, so the position below names that corner,
    // not the middle. Half the lid's width to the left, 0.46 of the size, keeps the lid centred.
    // Its height of 0.19 is the box's top edge: -0.12 plus half of 0.62. At size 260 the corner
    // lies at -119.6, 49.4, and the lid is 239.2 wide.
    top.SetPivot({0, 0});
    top.SetSizeDelta({p_size * 0.92f, p_size * 0.3f});
    top.SetAnchoredPosition({-p_size * 0.46f, p_size * 0.19f});
    o_topRect = &top;
    return gift;
}

void BuildBalanceBar(GameObject* p_content, Screen* p_screen) {
    Image* bar = boardui::SkinImage(p_content, "Balances", G::dialog_background_primary, 50);
    ui::Place(bar->gameObject(), {0.5f, 1}, {0, -120}, {900, 110});
    // One canvas group on the bar lets the three balances fade as a whole.
    p_screen->_rewardInfoCanvasGroup = bar->gameObject()->AddComponent<CanvasGroup>();
    for (size_t i = 0; i < 3; ++i) {
        Screen::ItemViews& views = p_screen->_items[i];
        // The type is written only here; BuildMiddle adds its views to the same entry and relies
        // on the index alone.
        views.type = kItems[i].type;
        GameObject* group = ui::CreateObject(bar->gameObject(), kItems[i].name);
        // The three groups all start in the middle of the bar. Their spacing has to be set before
        // they are shown together, with kBarSlotWidth as the width of one.
        ui::Place(group, {0.5f, 0.5f}, {0, 0}, {WinStreakRewardScreenController::kBarSlotWidth, 100});
        Image* icon = boardui::Icon(group, "Icon", kItems[i].glyph, 64, G::text_shop_offer);
        ui::Place(icon->gameObject(), {0, 0.5f}, {24, 0}, {64, 64});
        Text* value = boardui::SkinText(group, "Value", "", 44, G::text_primary, true);
        // The text fills the group except for 100 on the left, which keeps it clear of the icon,
        // and 10 on the right.
        ui::SetRect(value->gameObject(), {0, 0}, {1, 1}, {100, 0}, {-10, 0});
        value->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
        views.infoGroupGO = group;
        views.infoIconRT = &icon->rectTransform();
        views.infoValueTXT = value;
    }
}

// Rays, rewards and gift are created in that order, so the gift covers the rewards, which wait at
// the same centre behind it.
void BuildMiddle(GameObject* p_content, Screen* p_screen) {
    GameObject* area = ui::CreateObject(p_content, "RewardArea");
    ui::Place(area, {0.5f, 0.5f}, {0, 60}, {1080, 900});
    p_screen->_rewardMainGroupRectTransform = &area->rectTransform();

    GameObject* sunrays = ui::CreateObject(area, "Sunrays");
    sunrays->rectTransform().Stretch();
    Image* rays = boardui::SkinCircle(sunrays, "Rays", G::result_screen_sunray);
    ui::Place(rays->gameObject(), {0.5f, 0.5f}, {0, 60}, {760, 760});
    p_screen->_sunrayGroupCG = sunrays->AddComponent<CanvasGroup>();

    for (size_t i = 0; i < 3; ++i) {
        Screen::ItemViews& views = p_screen->_items[i];
        GameObject* item = ui::CreateObject(area, std::string("Reward") + kItems[i].name);
        item->rectTransform().Stretch();
        // Each reward has its own canvas group, so one can be shown or faded without the others.
        views.rewardCG = item->AddComponent<CanvasGroup>();
        Image* icon = boardui::Icon(item, "Icon", kItems[i].glyph, 220, G::text_shop_offer);
        ui::Place(icon->gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 220});
        views.rewardIconRT = &icon->rectTransform();
        // The amount is a child of the icon and so moves and scales with it, while its own canvas
        // group lets it fade separately.
        Text* value =
            boardui::SkinText(icon->gameObject(), "Value", "", 64, G::dialog_background_primary, true);
        ui::Place(value->gameObject(), {0.5f, 0}, {0, -70}, {320, 90});
        views.rewardValueTXT = value;
        views.rewardValueCG = value->gameObject()->AddComponent<CanvasGroup>();
    }

    // This parent carries the transform and canvas group for whichever gift is in use, so moving
    // or fading it needs no knowledge of the kind.
    GameObject* gift = ui::CreateObject(area, "Gift");
    ui::Place(gift, {0.5f, 0.5f}, {0, 0}, {320, 320});
    p_screen->_rewardGroupRectTransform = &gift->rectTransform();
    p_screen->_rewardGroupCanvasGroup = gift->AddComponent<CanvasGroup>();
    // BuildGift writes the lid, the box and the lid's transform straight into the screen's fields
    // through its reference parameters. The grand gift differs only in size, 320 against 260.
    p_screen->_normalGiftGO = BuildGift(gift, "Normal", 260, p_screen->_normalGiftTopImage,
                                        p_screen->_normalGiftBoxImage, p_screen->_normalGiftTopRectTransform);
    p_screen->_grandGiftGO = BuildGift(gift, "Grand", 320, p_screen->_grandGiftTopImage,
                                       p_screen->_grandGiftBoxImage, p_screen->_grandGiftTopRectTransform);
}

}  // namespace

WinStreakRewardScreenController* BuildWinStreakRewardScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = ScreenFrame::Make(p_parent, "WinStreakRewardScreen", E_ScreenType::Overlay, false);
    auto* screen = frame.root->AddComponent<WinStreakRewardScreenController>();
    Image* underlay = boardui::SkinImage(frame.content, "Underlay", G::underlay);
    underlay->rectTransform().Stretch();
    // The underlay covers the whole screen and takes the touches that miss the button, so they
    // don't reach what lies beneath the overlay.
    underlay->SetRaycastTarget(true);
    screen->_underlayCG = underlay->gameObject()->AddComponent<CanvasGroup>();
    BuildBalanceBar(frame.content, screen);
    Text* message = boardui::SkinText(frame.content, "Message", "", 64, G::dialog_background_primary, true);
    message->SetWrap(true);
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -300}, {960, 160});
    screen->_positionMessageTXT = message;
    screen->_messageCG = message->gameObject()->AddComponent<CanvasGroup>();
    BuildMiddle(frame.content, screen);

    GameObject* buttons = ui::CreateObject(frame.content, "Buttons");
    // A strip across the full width, 260 high from the bottom edge. The claim button is centred in
    // it and fades with the strip's canvas group.
    ui::SetRect(buttons, {0, 0}, {1, 0}, {0, 0}, {0, 260});
    screen->_buttonsCanvasGroup = buttons->AddComponent<CanvasGroup>();
    MultiTargetButton* claim = boardui::MultiButton(buttons, "Claim", "winstreak_claim", G::success,
                                                    G::dialog_background_primary, 60, 54);
    ui::Place(claim->gameObject(), {0.5f, 0.5f}, {0, 0}, {640, 150});
    claim->onClick.AddListener([screen] { screen->ButtonClaim(); });

    screen->screenObject = frame.content;
    screen->cachedScreenName = E_ScreenName::WinStreakReward;
    screen->screenType = frame.type;
    // The root is activated last, once the fields are filled, so that code run on activation finds
    // its views in place.
    frame.root->SetActive(true);
    return screen;
}

}  // namespace gridlark
