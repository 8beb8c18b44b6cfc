// The scenes of the roadmap's chest and medal screens.
#include "board/RoadmapMedalScreenController.h"
#include "board/RoadmapRewardScreenController.h"
#include "foundation/BoardUi.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ScreenFrame.h"
#include "foundation/SkinModifier.h"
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

// The dimmed underlay, the centred group with the prize group in it, its sun rays and the buttons' group.
GameObject* BuildPrizeStage(GameObject* p_content, RoadmapPrizeViews& o_prize, float p_prizeSize) {
    // Made first in the content, so what is built later lies over it. Stretched over the whole
    // content as a raycast target, it takes the taps that miss the buttons and keeps them from
    // what lies below the screen.
    Image* underlay = boardui::SkinImage(p_content, "Underlay", G::underlay, 0);
    underlay->rectTransform().Stretch();
    underlay->SetRaycastTarget(true);
    o_prize.underlayCG = underlay->gameObject()->AddComponent<CanvasGroup>();
    // Main holds both the rays and the prize, so (0, 0) is the middle for the two of them.
    // RoadmapPrizeViews turns the cell's position into this object's space and then moves the
    // prize back to (0, 0).
    GameObject* main = ui::CreateStretched(p_content, "Main");
    o_prize.mainGroupRT = &main->rectTransform();
    GameObject* rays = ui::CreateObject(main, "Sunrays");
    ui::Place(rays, {0.5f, 0.5f}, {0, 0}, {900, 900});
    Image* glow = boardui::SkinCircle(rays, "Glow", G::result_screen_sunray);
    glow->rectTransform().Stretch();
    glow->SetRaycastTarget(false);
    o_prize.sunrayCG = rays->AddComponent<CanvasGroup>();
    GameObject* group = ui::CreateObject(main, "Prize");
    ui::Place(group, {0.5f, 0.5f}, {0, 0}, {p_prizeSize, p_prizeSize});
    o_prize.groupRT = &group->rectTransform();
    o_prize.groupCG = group->AddComponent<CanvasGroup>();
    GameObject* buttons = ui::CreateObject(p_content, "Buttons");
    // A full-width bar from 80 to 420 above the bottom edge, 340 high. What goes in it shares one
    // CanvasGroup, so its alpha and its tap switch act on the whole bar at once.
    ui::SetRect(buttons, {0, 0}, {1, 0}, {0, 80}, {0, 420});
    o_prize.buttonsCG = buttons->AddComponent<CanvasGroup>();
    return group;
}

// Stretches over its parent and takes no taps. With an empty p_art the sprite stays unset, for a
// picture whose art is known only later, such as the reward's icon that C_Opening sets.
Image* Picture(GameObject* p_parent, const std::string& p_name, const std::string& p_art) {
    Image* picture = ui::CreateImage(p_parent, p_name, Color::White());
    picture->rectTransform().Stretch();
    picture->SetRaycastTarget(false);
    if (!p_art.empty()) picture->SetSprite(LoadArtSprite(p_art));
    return picture;
}

void BuildRewardInfo(GameObject* p_content, RoadmapRewardScreenController* p_screen) {
    Image* band = boardui::SkinImage(p_content, "RewardInfo", G::dialog_background_primary, 50);
    ui::Place(band->gameObject(), {0.5f, 1}, {0, -440}, {420, 110});
    p_screen->_rewardInfoCG = band->gameObject()->AddComponent<CanvasGroup>();
    // The three icons share one spot, and C_Opening leaves active just the one for the reward's
    // type. Their parent is the landing point of the flying items, so that point is the same for
    // each type.
    GameObject* icons = ui::CreateObject(band->gameObject(), "Icon");
    ui::Place(icons, {0, 0.5f}, {70, 0}, {80, 80});
    p_screen->_infoIconRT = &icons->rectTransform();
    p_screen->_coinIcon = boardui::Icon(icons, "Coin", "monetization_on", 70, G::secondary)->gameObject();
    p_screen->_hintIcon = boardui::Icon(icons, "Hint", "lightbulb", 70, G::primary)->gameObject();
    p_screen->_bombIcon = boardui::Icon(icons, "Bomb", "flare", 70, G::error)->gameObject();
    p_screen->_rewardInfoValueText =
        boardui::SkinText(band->gameObject(), "Value", "", 54, G::text_primary, true);
    ui::SetRect(p_screen->_rewardInfoValueText->gameObject(), {0, 0}, {1, 1}, {130, 0}, {-30, 0});
}

}  // namespace

// The controller comes from Finish before its views exist, because BuildPrizeStage and the lines
// after it write straight into its fields. The amounts and the item's icon are left empty here;
// C_Opening fills them for each chest.
RoadmapRewardScreenController* BuildRoadmapRewardScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = ScreenFrame::Make(p_parent, "RoadmapRewardScreen", E_ScreenType::Overlay, false);
    auto* screen = frame.Finish<RoadmapRewardScreenController>(E_ScreenName::RoadmapReward);
    GameObject* chest = BuildPrizeStage(frame.content, screen->_prize, 360);
    Picture(chest, "Box", "art/roadmap/chest_open.png");
    // Made after the open box and stretched over the same square, so the closed chest lies over it
    // until C_Opening turns it by 120 about the pivot set below.
    Image* lid = Picture(chest, "Lid", "art/roadmap/chest_closed.png");
    screen->_lidRT = &lid->rectTransform();
    screen->_lidRT->SetPivot({0.1f, 0.6f});

    // A child of the main group, not of the chest: C_Opening fades the chest's group to 0 while
    // the item fades in, and a child of the chest would vanish with it.
    GameObject* item = ui::CreateObject(screen->_prize.mainGroupRT->gameObject(), "RewardItem");
    ui::Place(item, {0.5f, 0.5f}, {0, 0}, {260, 260});
    screen->_rewardItemRT = &item->rectTransform();
    screen->_rewardItemCG = item->AddComponent<CanvasGroup>();
    screen->_rewardItemIcon = Picture(item, "Icon", "");
    screen->_rewardItemAmountText =
        boardui::SkinText(item, "Amount", "", 70, G::dialog_background_primary, true);
    ui::Place(screen->_rewardItemAmountText->gameObject(), {0.5f, 0}, {0, -100}, {400, 100});
    BuildRewardInfo(frame.content, screen);

    GameObject* buttons = screen->_prize.buttonsCG->gameObject();
    MultiTargetButton* claim =
        boardui::MultiButton(buttons, "Claim", "claim", G::primary, G::dialog_background_primary, 60, 52);
    ui::Place(claim->gameObject(), {0.5f, 1}, {-240, 0}, {440, 150});
    claim->onClick.AddListener([screen] { screen->ButtonSingleRewardFreeClaim(); });
    // Three times the chest for a rewarded video.
    MultiTargetButton* triple =
        boardui::MultiButton(buttons, "Triple", "", G::secondary, G::dialog_background_primary, 60, 52);
    // Claim and Triple are 440 wide with centres at -240 and 240, so they span -460 to -20 and 20
    // to 460, with 40 between them.
    ui::Place(triple->gameObject(), {0.5f, 1}, {240, 0}, {440, 150});
    boardui::Icon(triple->gameObject(), "Video", "smart_display", 70, G::dialog_background_primary)
        ->rectTransform()
        .SetAnchoredPosition({-110, 0});
    screen->_tripleAmountText =
        boardui::SkinText(triple->gameObject(), "Amount", "", 56, G::dialog_background_primary, true);
    ui::SetRect(screen->_tripleAmountText->gameObject(), {0.5f, 0}, {1, 1}, {-70, 0}, {-20, 0});
    screen->_tripleAmountText->SetAutoSize(true, 24, 56);
    triple->targetConfigs->targetTextList = {screen->_tripleAmountText};
    triple->onClick.AddListener([screen] { screen->ButtonTripleRewardClaim(); });
    MultiTargetButton* decline = boardui::MultiButton(buttons, "NoThanks", "no_thanks",
                                                      G::background_secondary, G::text_primary, 60, 40);
    ui::Place(decline->gameObject(), {0.5f, 1}, {0, -190}, {500, 110});
    decline->onClick.AddListener([screen] { screen->ButtonNoThanks(); });
    return screen;
}

RoadmapMedalScreenController* BuildRoadmapMedalScreen(GameObject* p_parent) {
    SceneManager::WakeBatch batch;
    ScreenFrame frame = ScreenFrame::Make(p_parent, "RoadmapMedalScreen", E_ScreenType::Overlay, false);
    auto* screen = frame.Finish<RoadmapMedalScreenController>(E_ScreenName::RoadmapMedal);
    GameObject* medal = BuildPrizeStage(frame.content, screen->_prize, 380);
    screen->_medalFrame = boardui::SkinCircle(medal, "Frame", G::primary);
    screen->_medalFrame->rectTransform().Stretch();
    screen->_medalImage = Picture(medal, "Picture", "");
    // 0.86 of 380 is about 327, which leaves a ring of the frame some 27 wide around the picture.
    screen->_medalImage->rectTransform().SetLocalScale({0.86f, 0.86f});

    GameObject* info = ui::CreateObject(frame.content, "MedalInfo");
    // 340 high, from 420 to 760 below the top edge, with 60 free on each side; the two texts split
    // it into halves of 170.
    ui::SetRect(info, {0, 1}, {1, 1}, {60, -760}, {-60, -420});
    screen->_medalInfoCG = info->AddComponent<CanvasGroup>();
    screen->_medalObtainedText =
        boardui::SkinText(info, "Obtained", "", 64, G::dialog_background_primary, true);
    ui::SetRect(screen->_medalObtainedText->gameObject(), {0, 0.5f}, {1, 1}, {0, 0}, {0, 0});
    screen->_medalObtainedText->SetWrap(true);
    screen->_medalObtainedText->SetAutoSize(true, 36, 64);
    screen->_eventNameText = boardui::SkinText(info, "EventName", "", 46, G::dialog_background_primary);
    ui::SetRect(screen->_eventNameText->gameObject(), {0, 0}, {1, 0.5f}, {0, 0}, {0, 0});
    screen->_eventNameText->SetAutoSize(true, 28, 46);

    // A tap anywhere claims the medal.
    MultiTargetButton* claim =
        boardui::MultiButton(frame.content, "Claim", "", G::underlay, G::text_primary, 0, 40);
    claim->rectTransform().Stretch();
    // A clear colour hides the image yet leaves it there for taps to hit. The button is outside
    // the buttons' group, so that group's tap switch doesn't reach it; the screen gets its own
    // pointer in _underlayButton.
    claim->GetComponent<Image>()->SetColor(Color::Clear());
    claim->onClick.AddListener([screen] { screen->ButtonClaim(); });
    screen->_underlayButton = claim;
    // Just a label: the claim button lies over it and takes the tap. It sits in the buttons' group
    // so that it fades with that group.
    Text* hint = boardui::KeyText(screen->_prize.buttonsCG->gameObject(), "TapToClaim",
                                  "roadmap_tap_to_claim", 46, G::dialog_background_primary, true);
    ui::Place(hint->gameObject(), {0.5f, 1}, {0, -60}, {800, 80});
    return screen;
}

}  // namespace gridlark
