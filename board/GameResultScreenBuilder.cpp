// The scene of the result screen: a 1080-unit-wide design column (scaled down on short screens) with the
// celebration on top, the experience sun, the statistics card, the chapter bar with its gift, the
// message and, at the bottom, the button groups and the main button or the level rating.
#include <string>

#include "board/DailyStreakCounterResult.h"
#include "board/GameResultScreenController.h"
#include "board/LevelFeedbackManager.h"
#include "board/NewGameButtonsManager.h"
#include "board/ResultTimerTopTag.h"
#include "board/WinStreakSidebarController.h"
#include "engine/ResultTimerTopTagSO.h"
#include "events/SidebarEventsManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/ParticlesManager.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/SnapshotGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {
namespace {

using namespace platform;
using G = E_SkinGroup;
using boardui::Icon;
using boardui::KeyText;
using boardui::SkinCircle;
using boardui::SkinImage;
using boardui::SkinText;

// Top edge of the statistics card, measured down from the top of the design. LayOutColumn reads
// the card's position to place the chapter card and the message, so moving this moves everything
// below it too.
constexpr float kStatsTop = -690;

// Adds the canvas group through which an object and its children are faded, or locked against
// taps, as one.
CanvasGroup* Group(GameObject* p_object) { return p_object->AddComponent<CanvasGroup>(); }

// A button group of the bottom row: hidden until the screen picks it; takes taps through its own group.
GameObject* ButtonGroup(GameObject* p_parent, const char* p_name) {
    GameObject* group = ui::CreateStretched(p_parent, p_name);
    // LockCollectButtons looks this component up with GetComponent and skips a group that has
    // none, so without it the collect buttons would stay tappable while a collect runs.
    Group(group);
    group->SetActive(false);
    return group;
}

// The button is centred on its parent, with p_at as the offset of its middle. It is returned
// without a handler; the caller adds the listener.
MultiTargetButton* WideButton(GameObject* p_parent, const char* p_name, const char* p_key, G p_face,
                              G p_label, Vector2 p_at, Vector2 p_size) {
    MultiTargetButton* button = boardui::MultiButton(p_parent, p_name, p_key, p_face, p_label, 60, 54);
    ui::Place(button->gameObject(), {0.5f, 0.5f}, p_at, p_size);
    return button;
}

// Same contract as WideButton, but the size is fixed at 140 by 140 so that the image turned into a
// circle stays round, and a glyph takes the place of a text.
MultiTargetButton* RoundButton(GameObject* p_parent, const char* p_name, const char* p_glyph, G p_face,
                               Vector2 p_at) {
    MultiTargetButton* button =
        boardui::MultiButton(p_parent, p_name, "", p_face, G::dialog_background_primary, 0, 0);
    button->GetComponent<Image>()->SetCircle();
    ui::Place(button->gameObject(), {0.5f, 0.5f}, p_at, {140, 140});
    Icon(button->gameObject(), "Icon", p_glyph, 80, G::dialog_background_primary);
    return button;
}

// Builds one line of the statistics card and returns pointers to the parts that move: ResetRow
// pushes label and value out to the sides and hides the group, RowIn brings them back. The
// pointers belong to the scene objects; the row only refers to them. Without p_badge the badge
// field keeps its default, which is why ResetRow and Badge test it for null.
GameResultScreenController::StatRow BuildRow(GameObject* p_stats, const char* p_name, const char* p_key,
                                             const char* p_glyph, bool p_badge) {
    GameResultScreenController::StatRow row;
    GameObject* object = ui::CreateObject(p_stats, p_name);
    // Each row starts at the same place at the top of the card. LayOutColumn stacks the active
    // ones later, because which rows show is known only when the screen opens.
    ui::Place(object, {0.5f, 1}, {0, 0}, {920, GameResultScreenController::STAT_ELEMENT_HEIGHT});
    row.group = Group(object);
    GameObject* label = ui::CreateObject(object, "Label");
    // Label and value hang on opposite edges of the 920-unit row, and 500 + 420 fills it exactly.
    // Their resting x is 0, the goal of the slide in RowIn; another offset here would be lost in
    // the first animation.
    ui::Place(label, {0, 0.5f}, {0, 0}, {500, 140});
    row.label = &label->rectTransform();
    Icon(label, "Icon", p_glyph, 64, G::primary)->rectTransform().SetAnchoredPosition({-170, 0});
    Text* name = KeyText(label, "Text", p_key, 48, G::text_secondary);
    ui::SetRect(name->gameObject(), {0, 0}, {1, 1}, {130, 0}, {0, 0});
    name->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    GameObject* value = ui::CreateObject(object, "Value");
    ui::Place(value, {1, 0.5f}, {0, 0}, {420, 140});
    row.value = &value->rectTransform();
    row.text = SkinText(value, "Text", "", 56, G::text_primary, true);
    // The 60 units kept free on the right apply to rows with and without a badge alike, so the
    // values line up under each other.
    ui::SetRect(row.text->gameObject(), {0, 0}, {1, 1}, {0, 0}, {-60, 0});
    row.text->SetAlignment(TextAlignH::Right, TextAlignV::Middle);
    // The badge sits above the middle at the value's right end. ResetRow scales it to zero on each
    // opening, and the reveal pops it in only for a new high score or a new best time.
    if (p_badge) {
        Image* badge = SkinCircle(value, "Badge", G::success);
        ui::Place(badge->gameObject(), {1, 0.5f}, {-20, 40}, {56, 56});
        Icon(badge->gameObject(), "Icon", "star", 40, G::dialog_background_primary);
        row.badge = &badge->rectTransform();
    }
    return row;
}

// Builds the tag beside the played time. The component sits on the slot, while the image below it
// is handed over as the tag's group, so switching that group off leaves the component's own object
// active.
ResultTimerTopTag* BuildTimerTag(GameObject* p_value) {
    GameObject* slot = ui::CreateObject(p_value, "TopTagSlot");
    // The slot takes the left half of the 420-unit value area; the time itself is aligned to the
    // right, which keeps the two apart.
    ui::Place(slot, {0, 0.5f}, {-10, 0}, {210, 64});
    Image* image = SkinImage(slot, "TopTag", G::success, 32);
    ui::Place(image->gameObject(), {0.5f, 0.5f}, {0, 0}, {210, 64});
    auto* tag = slot->AddComponent<ResultTimerTopTag>();
    tag->_tagImage = image;
    tag->_tagGroup = image->gameObject();
    tag->_tagRectTransform = &image->rectTransform();
    tag->_tagCanvasGroup = Group(image->gameObject());
    tag->_tagText = SkinText(image->gameObject(), "Text", "", 34, G::dialog_background_primary, true);
    tag->_tagText->rectTransform().Stretch();
    // The same result data that the controller reads through Result(), so the tag and the time row
    // speak of the same game.
    tag->_gameResultSO = DataManager::GameResultData();
    // The four shares' colours: top 1 % the accent, then success, the secondary accent and grey.
    tag->_timerTopTagSO = DataAsset::Create<ResultTimerTopTagSO>(
        boardui::SkinColor(G::primary), boardui::SkinColor(G::success), boardui::SkinColor(G::secondary),
        boardui::SkinColor(G::grayscale));
    return tag;
}

// Builds the parts that play before the reveal. They hang directly on the design, not on the
// Result group, because that group is still inactive while C_Celebration runs. The garlands and
// the medal start 600 units above their anchor at the top edge and wait there for their drop.
void BuildCelebration(GameObject* p_design, GameResultScreenController* p_screen) {
    GameObject* rays = ui::CreateObject(p_design, "SunRays");
    ui::Place(rays, {0.5f, 1}, {0, -530}, {10, 10});
    p_screen->sunraysCanvasGroupList.push_back(Group(rays));
    for (int i = 0; i < 12; ++i) {
        Image* ray = SkinImage(rays, "Ray" + std::to_string(i), G::result_screen_sunray, 30);
        ui::Place(ray->gameObject(), {0.5f, 0.5f}, {0, 0}, {60, 520});
        // The pivot moves to the foot of the ray, so the rotation below swings it around the hub.
        // Around its own centre the rays would merely cross each other. Changing the pivot calls
        // for setting the position again.
        ray->rectTransform().SetPivot({0.5f, 0});
        ray->rectTransform().SetAnchoredPosition({0, 0});
        // Twelve rays at 30 degrees each close the circle: 0, 30, up to 330. A different number of
        // rays needs a different step.
        ray->rectTransform().SetRotation(static_cast<float>(i) * 30);
    }
    // Bunting across the screen: the first garland drops to the lower row, the other two to the top
    // row, of which each holds one half. A flag is a triangle turned about its centre, so that it hangs
    // under its rope.
    const G flags[] = {G::primary, G::success, G::error, G::secondary};
    // Fifteen flags have fourteen steps of 72 between them, 1008 units; with half a flag of 28 at
    // either end that makes 1064, just inside the 1080-unit rope. The odd number puts flag 7
    // exactly in the middle.
    constexpr int kFlags = 15;
    constexpr float kFlagStep = 72, kRope = -10, kWidth = 1080;
    struct Span {
        int first, last;
        float left, right;
    };
    // The upper row is split at -36, half a step left of the centre: flag 6 hangs at -72 and flag
    // 7 at 0, so the cut falls in the gap between them and no flag is shared or missing. The
    // halves hold flags 0 to 6 and 7 to 14.
    const Span spans[] = {{0, kFlags - 1, -kWidth / 2, kWidth / 2},
                          {0, kFlags / 2 - 1, -kWidth / 2, -kFlagStep / 2},
                          {kFlags / 2, kFlags - 1, -kFlagStep / 2, kWidth / 2}};
    for (int g = 0; g < 3; ++g) {
        GameObject* garland = ui::CreateObject(p_design, "Garland" + std::to_string(g));
        ui::Place(garland, {0.5f, 1}, {0, 600}, {kWidth, 150});
        Image* rope = SkinImage(garland, "Rope", G::grayscale_dark, 4);
        // The rope is centred on its span. For the second garland that is (-540 - 36) / 2 = -288
        // with a width of 504, for the third 252 with a width of 576.
        ui::Place(rope->gameObject(), {0.5f, 1}, {(spans[g].left + spans[g].right) / 2, kRope},
                  {spans[g].right - spans[g].left, 8});
        for (int f = spans[g].first; f <= spans[g].last; ++f) {
            // Adding the garland's number shifts the colours by one, so flags with the same index
            // in different garlands differ: flag 0 has the primary colour in the first and the
            // success colour in the second.
            Image* flag = SkinImage(garland, "Flag" + std::to_string(f), flags[(f + g) % 4]);
            flag->SetTriangle();
            ui::Place(flag->gameObject(), {0.5f, 1}, {0, 0}, {56, 80});
            flag->rectTransform().SetPivot({0.5f, 0.5f});
            // The centre lies 54 below the garland's top, so an 80-unit flag reaches from -14 to
            // -94. Its upper edge thus meets the middle of the rope, which runs from -10 to -18.
            flag->rectTransform().SetAnchoredPosition(
                {kFlagStep * static_cast<float>(f - kFlags / 2), kRope - 44});
            flag->rectTransform().SetRotation(180);
        }
        // The order of this list matters: C_Celebration pairs it by index with its own table, in
        // which entry 0 drops to the lower row and entries 1 and 2 to the top.
        p_screen->garlandsRectTransformList.push_back(&garland->rectTransform());
    }
    // The medal is built for any kind of game; SetUpElements switches it on only for a daily
    // challenge.
    Image* medal = SkinCircle(p_design, "ChallengeMedal", G::secondary);
    ui::Place(medal->gameObject(), {0.5f, 1}, {0, 600}, {150, 150});
    Icon(medal->gameObject(), "Icon", "military_tech", 100, G::dialog_background_primary);
    p_screen->challengeMedalRectTransform = &medal->rectTransform();

    GameObject* confetti = ui::CreateObject(p_design, "Confetti");
    ui::Place(confetti, {0.5f, 1}, {0, -40}, {1080, 10});
    // The emitter is a line as wide as the design with no height, just below the top edge. The
    // angles spread 30 degrees to either side of 270, and colours match those of the flags.
    auto* particles = confetti->AddComponent<ParticleSystem>();
    particles->settings.burstCount = 90;
    particles->settings.rateOverTime = 50;
    particles->settings.emitArea = {1080, 0};
    particles->settings.angleMin = 240;
    particles->settings.angleMax = 300;
    particles->settings.speedMin = 150;
    particles->settings.speedMax = 600;
    particles->settings.gravity = -700;
    particles->settings.lifetimeMin = 1.6f;
    particles->settings.lifetimeMax = 2.6f;
    particles->settings.colors = {boardui::SkinColor(G::primary), boardui::SkinColor(G::success),
                                  boardui::SkinColor(G::error), boardui::SkinColor(G::secondary)};
    // The controller does not touch the particle system itself; it starts the confetti through
    // this manager once the screen has faded in.
    p_screen->confettiParticles = confetti->AddComponent<ParticlesManager>();
    p_screen->confettiParticles->_particleSystem = particles;
}

// From here on p_design is the stretched Result group. It is as large as the design, so offsets
// from its top compare directly with those of the celebration.
void BuildHeader(GameObject* p_design, GameResultScreenController* p_screen) {
    Text* heading = SkinText(p_design, "GoodJob", "", 96, G::primary, true);
    ui::Place(heading->gameObject(), {0.5f, 1}, {0, -300}, {1000, 130});
    // Headings differ by game type and language, so the text may shrink from 96 down to 48 to stay
    // within its box.
    heading->SetAutoSize(true, 48, 96);
    p_screen->screenMessageLabel = heading;
    p_screen->goodJobCanvasGroup = Group(heading->gameObject());
    p_screen->goodJobRectTransform = &heading->rectTransform();
    // The pop-in scales the heading from 2 to 1, which should happen around its middle. With the
    // pivot moved there, the top at -300 becomes a centre at -300 - 130 / 2 = -365.
    heading->rectTransform().SetPivot({0.5f, 0.5f});
    heading->rectTransform().SetAnchoredPosition({0, -365});

    Image* sun = SkinCircle(p_design, "ExperienceSun", G::primary);
    ui::Place(sun->gameObject(), {0.5f, 1}, {0, -530}, {240, 240});
    sun->rectTransform().SetPivot({0.5f, 0.5f});
    // This replaces the position given two lines above. With its centre at -550 the 240-unit sun
    // spans -430 to -670: it begins where the heading ends and stops 20 units above the statistics
    // card.
    sun->rectTransform().SetAnchoredPosition({0, -550});
    sun->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.3f), {0, -10}, 40);
    p_screen->experienceSunCanvasGroup = Group(sun->gameObject());
    p_screen->experienceSunRectTransform = &sun->rectTransform();
    p_screen->experienceLabel =
        SkinText(sun->gameObject(), "Value", "0", 58, G::dialog_background_primary, true);
    ui::Place(p_screen->experienceLabel->gameObject(), {0.5f, 0.5f}, {0, 14}, {220, 80});
    p_screen->experienceLabel->SetAutoSize(true, 30, 58);
    Text* xp = KeyText(sun->gameObject(), "Unit", "xp", 36, G::dialog_background_primary, true);
    ui::Place(xp->gameObject(), {0.5f, 0.5f}, {0, -50}, {200, 50});

    Image* coins = SkinImage(p_design, "Coins", G::dialog_background_primary, 45);
    ui::Place(coins->gameObject(), {1, 1}, {-40, -60}, {290, 90});
    coins->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.25f), {0, -6}, 24);
    Image* coin = Icon(coins->gameObject(), "Icon", "monetization_on", 70, G::secondary);
    ui::Place(coin->gameObject(), {0, 0.5f}, {15, 0}, {70, 70});
    // Kept as the place where the coins fly to in RunCollectSequence.
    p_screen->coinsIconRectTransform = &coin->rectTransform();
    p_screen->coinsValueLabel = SkinText(coins->gameObject(), "Value", "0", 48, G::text_primary, true);
    // The coin ends at 15 + 70 = 85, so the number may use the width from 95 on and stops 20 units
    // before the right edge.
    ui::SetRect(p_screen->coinsValueLabel->gameObject(), {0, 0}, {1, 1}, {95, 0}, {-20, 0});
    p_screen->coinsValueLabel->SetAlignment(TextAlignH::Right, TextAlignV::Middle);

    MultiTargetButton* shop =
        boardui::MultiButton(p_design, "Shop", "", G::secondary, G::dialog_background_primary, 0, 0);
    shop->GetComponent<Image>()->SetCircle();
    // The coin box reaches 40 + 290 = 330 units in from the right edge; 20 more leave a gap before
    // the shop button.
    ui::Place(shop->gameObject(), {1, 1}, {-350, -60}, {90, 90});
    Icon(shop->gameObject(), "Icon", "add", 64, G::dialog_background_primary);
    // The listeners hold a bare pointer to the screen. That works because the screen's component
    // lives on the root above these buttons, so they do not outlive it while the tree stays whole.
    shop->onClick.AddListener([p_screen] { p_screen->ShopButton(); });
    p_screen->shopButtonObject = shop->gameObject();
}

void BuildStatistics(GameObject* p_design, GameResultScreenController* p_screen) {
    Image* card = SkinImage(p_design, "Statistics", G::dialog_background_primary, 48);
    // Only the base height; SetUpElements adds one row's height when the card has to hold four
    // rows.
    ui::Place(card->gameObject(), {0.5f, 1}, {0, kStatsTop},
              {920, GameResultScreenController::STATS_GROUP_BASE_HEIGHT});
    card->SetShadow(boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.25f), {0, -10}, 40);
    p_screen->_statsGroupRectTransform = &card->rectTransform();
    GameObject* stats = card->gameObject();
    p_screen->difficultyRow = BuildRow(stats, "Difficulty", "difficulty", "grid_on", false);
    p_screen->experienceRow = BuildRow(stats, "Experience", "experience", "auto_awesome", true);
    p_screen->timeRow = BuildRow(stats, "Time", "time", "timer", true);
    p_screen->scoreRow = BuildRow(stats, "Score", "score", "leaderboard", false);
    // Has to follow the time row, as the tag is built inside that row's value object.
    p_screen->_resultTimerTopTag = BuildTimerTag(p_screen->timeRow.value->gameObject());
}

// Builds the progress towards a chapter's reward, with the gift and the coins that come out of it.
// Bar, gift and coins each have their own canvas group, because C_Reveal fades them at different
// moments within the same card.
void BuildChapter(GameObject* p_design, GameResultScreenController* p_screen) {
    Image* card = SkinImage(p_design, "GamesCompleted", G::dialog_background_primary, 48);
    ui::Place(card->gameObject(), {0.5f, 1}, {0, -1200}, {920, 210});
    // A centred pivot lets the card pop in from its middle. LayOutColumn relies on it when it
    // subtracts half the height; the y given above only holds until that method has run.
    card->rectTransform().SetPivot({0.5f, 0.5f});
    GameObject* group = card->gameObject();
    p_screen->gamesCompletedGroup = group;
    p_screen->gamesCompletedCanvasGroup = Group(group);
    p_screen->gamesCompleteRectTransform = &card->rectTransform();
    p_screen->rewardCounterLabel = SkinText(group, "Counter", "", 44, G::text_secondary, true);
    // The counter and the bar leave the card's right end to the gift, which stays inside the card.
    ui::Place(p_screen->rewardCounterLabel->gameObject(), {0.5f, 1}, {-60, -22}, {720, 60});
    p_screen->rewardCounterLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
    Image* track = SkinImage(group, "BarTrack", G::grayscale_light, 22);
    // Shifted left by 60, the 720-unit track leaves 40 units free at the card's left end and 160
    // at its right.
    ui::Place(track->gameObject(), {0.5f, 0}, {-60, 45}, {720, 44});
    Image* fill = SkinImage(track->gameObject(), "Bar", G::primary, 22);
    // Fixed to the left end with no width, so that a change of size makes the bar grow to the
    // right. The controller computes the width from its own total, which has to go with the
    // track's width.
    ui::Place(fill->gameObject(), {0, 0.5f}, {0, 0}, {0, 44});
    p_screen->rewardBarRectTransform = &fill->rectTransform();
    p_screen->rewardBarCanvasGroup = Group(track->gameObject());

    GameObject* gift = ui::CreateObject(group, "GiftBox");
    ui::Place(gift, {0.5f, 0.5f}, {GameResultScreenController::GIFT_BOX_REST_X, -10}, {120, 120});
    p_screen->giftBoxRectTransform = &gift->rectTransform();
    p_screen->giftBoxCanvasGroup = Group(gift);
    Image* box = SkinImage(gift, "Box", G::error, 14);
    ui::Place(box->gameObject(), {0.5f, 0}, {0, 0}, {100, 80});
    Image* ribbon = SkinImage(box->gameObject(), "Ribbon", G::secondary);
    ui::Place(ribbon->gameObject(), {0.5f, 0.5f}, {0, 0}, {20, 80});
    Image* lid = SkinImage(gift, "Lid", G::error, 10);
    // Anchored at the lower left corner, so the lid turns around its left end like a hinge when
    // the reveal rotates it. At 78 it overlaps the 80-unit box by 2 and shows no gap.
    ui::Place(lid->gameObject(), {0, 0}, {0, 78}, {120, 32});
    p_screen->giftTopRectTransform = &lid->rectTransform();

    GameObject* reward = ui::CreateObject(group, "RewardCoins");
    // Under the counter line, where the bar stood before it faded.
    ui::Place(reward, {0.5f, 0.5f}, {0, 0}, {320, 110});
    // A third of the 210-unit card is about 69 units from its bottom, close to the bar's middle at
    // 45 + 22 = 67.
    reward->rectTransform().SetAnchors({0.5f, 0.33f}, {0.5f, 0.33f});
    p_screen->rewardCoinsRectTransform = &reward->rectTransform();
    p_screen->rewardCoinsCanvasGroup = Group(reward);
    Image* coin = Icon(reward, "Icon", "monetization_on", 96, G::secondary);
    ui::Place(coin->gameObject(), {0, 0.5f}, {20, 0}, {96, 96});
    p_screen->rewardCoinsValueLabel = SkinText(reward, "Value", "", 64, G::text_primary, true);
    ui::SetRect(p_screen->rewardCoinsValueLabel->gameObject(), {0, 0}, {1, 1}, {130, 0}, {0, 0});
    p_screen->rewardCoinsValueLabel->SetAlignment(TextAlignH::Left, TextAlignV::Middle);
}

void BuildButtons(GameObject* p_design, GameResultScreenController* p_screen) {
    Text* message = SkinText(p_design, "MotivationalMessage", "", 56, G::text_primary, true);
    // A starting place only: LayOutColumn moves the message up or down to follow the cards that
    // are shown.
    ui::Place(message->gameObject(), {0.5f, 1}, {0, -1400}, {960, 90});
    message->SetAutoSize(true, 32, 56);
    p_screen->motivationalMessageText = message;
    p_screen->motivationalMessageCG = Group(message->gameObject());

    GameObject* slot = ui::CreateObject(p_design, "ButtonsSlot");
    ui::Place(slot, {0.5f, 0}, {0, 210}, {1080, 160});
    // The slot holds the place and the inner object is the one that moves. The controller can
    // therefore slide the buttons between -80 and 0 without knowing where the row sits on the
    // design.
    GameObject* buttons = ui::CreateStretched(slot, "Buttons");
    p_screen->buttonsRectTransform = &buttons->rectTransform();
    p_screen->buttonsCanvasGroup = Group(buttons);

    // The group is its button's size: the new-game menu grows out of it and lays its own button over it.
    p_screen->newGameGroup = ButtonGroup(buttons, "NewGame");
    ui::Place(p_screen->newGameGroup, {0.5f, 0.5f}, {0, 0}, {760, 150});
    WideButton(p_screen->newGameGroup, "Button", "new_game", G::result_new_game_button,
               G::result_new_game_text, {0, 0}, {760, 150})
        ->onClick.AddListener([p_screen] { p_screen->NewGameButton(); });
    p_screen->collectRewardGroup = ButtonGroup(buttons, "Collect");
    WideButton(p_screen->collectRewardGroup, "Button", "collect", G::primary, G::dialog_background_primary,
               {0, 0}, {760, 150})
        ->onClick.AddListener([p_screen] { p_screen->CollectButton(); });
    p_screen->collectDoubleRewardGroup = ButtonGroup(buttons, "CollectDouble");
    // The two buttons span -460 to -60 and -20 to 460: 920 units together, as wide as the cards,
    // with 40 between them. The single one shares its handler with the plain collect group.
    WideButton(p_screen->collectDoubleRewardGroup, "Single", "collect", G::background_secondary,
               G::text_primary, {-260, 0}, {400, 150})
        ->onClick.AddListener([p_screen] { p_screen->CollectButton(); });
    MultiTargetButton* twice = WideButton(p_screen->collectDoubleRewardGroup, "Double", "collect_double",
                                          G::success, G::dialog_background_primary, {220, 0}, {480, 150});
    // Moves the left edge of the label by 90 to make room for the video icon. It needs the label
    // to be registered as the first target text of the button.
    twice->targetConfigs->targetTextList.front()->rectTransform().SetOffsetMin({90, 0});
    Icon(twice->gameObject(), "Video", "smart_display", 72, G::dialog_background_primary)
        ->rectTransform()
        .SetAnchoredPosition({-170, 0});
    twice->onClick.AddListener([p_screen] { p_screen->ButtonCollectDouble(); });
    // The ways on that read "continue": each its own group and handler.
    const struct {
        // A reference to the controller's own pointer, so the assignment in the loop fills the
        // controller's field. With a plain pointer only this table would be filled and the
        // controller would later work on groups it does not have.
        GameObject*& group;
        const char* name;
        void (GameResultScreenController::*handler)();
    } continues[] = {
        {p_screen->continueChallengeGroup, "ContinueChallenge",
         &GameResultScreenController::ContinueChallengeButton},
        {p_screen->continueRoadmapGroup, "ContinueRoadmap",
         &GameResultScreenController::ButtonContinueRoadmap},
        {p_screen->continueWinStreakGroup, "ContinueWinStreak",
         &GameResultScreenController::ButtonContinueWinStreak},
        {p_screen->proceedButtonGroup, "Proceed", &GameResultScreenController::ProceedButton},
    };
    for (const auto& way : continues) {
        way.group = ButtonGroup(buttons, way.name);
        // The handler is copied into the listener, because the table is a local that is gone by
        // the time the button is tapped.
        WideButton(way.group, "Button", "continue", G::primary, G::dialog_background_primary, {0, 0},
                   {760, 150})
            ->onClick.AddListener([p_screen, handler = way.handler] { (p_screen->*handler)(); });
    }

    GameObject* bottom = ui::CreateObject(p_design, "BottomSlot");
    ui::Place(bottom, {0.5f, 0}, {0, 50}, {1080, 150});
    GameObject* main = ui::CreateStretched(bottom, "MainButton");
    p_screen->mainButtonGroup = main;
    p_screen->mainButtonCanvasGroup = Group(main);
    RoundButton(main, "Home", "home", G::grayscale, {0, 0})->onClick.AddListener([p_screen] {
        p_screen->MainButton();
    });
}

LevelFeedbackManager* BuildFeedback(GameObject* p_design, GameResultScreenController* p_screen) {
    GameObject* area = ui::CreateObject(p_design, "LevelFeedback");
    // The same rectangle as the slot of the main button. Only one of the two may show, so
    // SetUpElements hides the main button while a rating is due.
    ui::Place(area, {0.5f, 0}, {0, 50}, {1080, 150});
    auto* feedback = area->AddComponent<LevelFeedbackManager>();
    feedback->_feedbackMainGroupObject = area;
    GameObject* request = ui::CreateStretched(area, "Request");
    feedback->_feedbackObject = request;
    feedback->_feedbackCG = Group(request);
    Text* ask = KeyText(request, "Ask", "rate_level", 40, G::text_secondary, true);
    ui::Place(ask->gameObject(), {0.5f, 0.5f}, {-170, 0}, {420, 120});
    ask->SetWrap(true);
    MultiTargetButton* like = RoundButton(request, "Like", "thumb_up", G::success, {120, 0});
    // 1 stands for a like and 0 for a dislike.
    like->onClick.AddListener([feedback] { feedback->Button_SendFeeback(1); });
    feedback->_likeButton = like;
    MultiTargetButton* dislike = RoundButton(request, "Dislike", "thumb_down", G::error, {290, 0});
    dislike->onClick.AddListener([feedback] { feedback->Button_SendFeeback(0); });
    feedback->_dislikeButton = dislike;
    GameObject* house = ui::CreateStretched(area, "House");
    feedback->_houseButtonObject = house;
    feedback->_houseButtonCG = Group(house);
    feedback->_houseButton = RoundButton(house, "Home", "home", G::grayscale, {-440, 0});
    feedback->_houseButton->onClick.AddListener([p_screen] { p_screen->MainButton(); });
    Text* thanks = KeyText(area, "ThankYou", "thank_you_feedback", 50, G::primary, true);
    thanks->rectTransform().Stretch();
    feedback->_thankYouCG = Group(thanks->gameObject());
    // The thanks are stretched over the whole area, buttons included, so they must let taps
    // through to what lies beneath.
    feedback->_thankYouCG->SetBlocksRaycasts(false);
    GameObject* mainSlot = ui::CreateStretched(area, "MainWithText");
    feedback->_mainButtonWithTextObject = mainSlot;
    feedback->_mainButtonWithTextCG = Group(mainSlot);
    feedback->_mainButtonWithTextButton =
        WideButton(mainSlot, "Button", "main", G::background_secondary, G::text_primary, {0, 0}, {560, 130});
    feedback->_mainButtonWithTextButton->onClick.AddListener([p_screen] { p_screen->MainButton(); });
    return feedback;
}

}  // namespace

// Creates the whole tree and hands every part the controller needs to it before returning. Nothing
// is shown here; ShowScreen sets the starting state.
GameResultScreenController* BuildResultScreen(GameObject* p_parent) {
    // Lives until the function returns, so it spans all the components added below together with
    // the fields that are filled in after each of them.
    SceneManager::WakeBatch batch;
    GameObject* content = nullptr;
    GameObject* root = boardui::ScreenRoot(p_parent, "ResultScreen", content);
    // Must sit on the same object as the controller, which fetches it with GetComponent when a new
    // game starts without the menu.
    root->AddComponent<NewGameButtonsManager>();
    Image* background = SkinImage(content, "Background", G::background_primary);
    background->rectTransform().Stretch();
    // Catches the taps that miss a button, so that they do not reach what lies behind the screen.
    background->SetRaycastTarget(true);
    GameObject* design = ui::CreateObject(content, "Design");
    ui::Place(design, {0.5f, 0.5f}, {0, 0}, {1080, GameResultScreenController::DESIGN_HEIGHT});

    auto* screen = root->AddComponent<GameResultScreenController>();
    screen->screenObject = content;
    screen->screenType = E_ScreenType::Full;
    screen->cachedScreenName = E_ScreenName::GameResult;
    // The design, not the content, is what FitToScreen scales and PlayClosing enlarges; the
    // background keeps its full size.
    screen->screenRectTransform = &design->rectTransform();
    screen->_designPicture = design->AddComponent<SnapshotGroup>();
    BuildCelebration(design, screen);
    // Outside the Result group on purpose: this part is shown between the celebration and the
    // reveal, while that group is still off.
    screen->_dailyStreakCounterGroup = ui::CreateStretched(design, "DailyStreak");
    screen->_dailyStreakCounterResult =
        BuildDailyStreakCounterResult(screen->_dailyStreakCounterGroup, screen);
    screen->_dailyStreakCounterResultSO = DataManager::DailyStreakCounterResult();
    screen->_sidebarEvents =
        ui::CreateStretched(design, "EventsSidebar")->AddComponent<SidebarEventsManager>();
    // The sidebar asks through this callback whether the reveal has come to its end, so it gets
    // the state at the time of asking and not a copy made now.
    BuildWinStreakSidebar(screen->_sidebarEvents->gameObject(), screen->_sidebarEvents, E_SidebarType::Result)
        ->hasFinishedAnimFlow = [screen] { return screen->HasFinishedAnimFlow(); };
    // Everything but the celebration waits for the reveal.
    GameObject* result = ui::CreateStretched(design, "Result");
    screen->_resultScreenGroup = result;
    BuildHeader(result, screen);
    BuildStatistics(result, screen);
    BuildChapter(result, screen);
    BuildButtons(result, screen);
    screen->levelFeedbackManager = BuildFeedback(result, screen);
    return screen;
}

}  // namespace gridlark
