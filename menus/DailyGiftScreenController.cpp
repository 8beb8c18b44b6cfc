/*
 * Runs one gift from the tap on a box to the closing of the screen. ShowScreen resets everything
 * through InitScreen, ClickedGiftButton draws the reward and starts C_OpenReward, and the end of
 * that routine unlocks the collect and video buttons. Both buttons and the back button end in
 * Collect, which pays out and starts C_CloseAfterCollect. _isRewardCollected ties the steps
 * together: it is false only while a drawn reward waits to be paid. The two tween ids let the
 * endless bounce and the opening animation be killed separately.
 */
#include "menus/DailyGiftScreenController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/WinStreakGiftLooks.h"
#include "events/DailyRewardSO.h"
#include "events/DailyRewardsLocalDatabase.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Tweens.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/ButtonStatusAd.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
namespace tween = platform::tween;

// Indexed by the numbers in _boxLooks: 0 is bronze, 1 silver, 2 gold.
constexpr E_GiftType kLooks[] = {E_GiftType::bronze, E_GiftType::silver, E_GiftType::gold};

std::string RewardGlyph(E_ItemType p_type) {
    switch (p_type) {
        case E_ItemType::hint:
            return "lightbulb";
        case E_ItemType::bomb:
            return "whatshot";
        case E_ItemType::magic_note:
            return "auto_fix_high";
        case E_ItemType::coins:
        case E_ItemType::none:
            break;
    }
    // Reached by coins and none, and by a value outside the enum, so there is a glyph name for
    // each input.
    return "monetization_on";
}

std::string TimesText(int32_t p_amount) { return "x" + std::to_string(p_amount); }

}  // namespace

void DailyGiftScreenController::Awake() {
    ScreenBase::Awake();
    // The builder must have filled the boxes by now. Their resting places are kept because opening
    // moves the tapped box to the middle of the stage, and InitScreen has to put it back.
    for (int i = 0; i < kBoxes; ++i) giftBoxInitialPositionList[i] = boxes[i].rect->anchoredPosition();
    // Leaving by the back button collects the single reward instead of dropping it. With no reward
    // waiting, ButtonCollectReward ignores the call.
    OnBackButtonClose = [this] { ButtonCollectReward(); };
}

void DailyGiftScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) {
        InitScreen();
        return;
    }
    // The bounce loops without end, so nothing else would stop it after the screen closes.
    platform::Tweens::Current().Kill(BOUNCE_TWEEN_ID);
    _doubleRewardStatus->StopCheck();
}

// Returns the reused objects to their untouched state. Old tweens and routines are killed before
// the values are set; otherwise a leftover fade or move from the last gift could write over them.
void DailyGiftScreenController::InitScreen() {
    // Stays off until InitDoubleRewardButton, so the back button does not cut the choice or the
    // opening short.
    SetCanBackButtonCloseScreen(false);
    RandomizeGiftBoxes();
    platform::Tweens::Current().Kill(OPEN_TWEEN_ID);
    platform::Tweens::Current().Kill(BOUNCE_TWEEN_ID);
    _openRewardHandle.Kill();
    _closeHandle.Kill();
    for (int i = 0; i < kBoxes; ++i) {
        GiftBox& box = boxes[i];
        box.group->SetAlpha(1);
        box.button->SetInteractable(true);
        box.rect->SetAnchoredPosition(giftBoxInitialPositionList[i]);
        box.rect->SetLocalScale({1, 1});
        box.topRect->SetRotation(0);
        tween::Scale(*box.rect, 1.05f, 0.5)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, platform::LoopType::Yoyo)
            .SetId(BOUNCE_TWEEN_ID);
    }
    pickGiftTextCanvasGroup->SetAlpha(1);
    itemValueTextCanvasGroup->SetAlpha(0);
    congratulationsTextCanvasGroup->SetAlpha(0);
    _doubleRewardCanvasGroup->SetAlpha(0);
    _doubleRewardCanvasGroup->SetBlocksRaycasts(false);
    rewardCanvasGroup->SetAlpha(0);
    rewardRectTransform->SetAnchoredPosition({0, 0});
    rewardRectTransform->SetLocalScale({0.5f, 0.5f});
    _rewardGenerated = {E_ItemType::coins, 0, 0};
    // True means that no reward is waiting, which ClickedGiftButton requires before it accepts a
    // tap.
    _isRewardCollected = true;
}

// Draws the looks without repetition by removing each pick from the unused ones. Picking position
// 1 of {0, 1, 2} gives silver and leaves {0, 2}; position 1 again gives gold and leaves {0}, so
// the last box is bronze.
void DailyGiftScreenController::RandomizeGiftBoxes() {
    std::vector<int> unused{0, 1, 2};
    for (int i = 0; i < kBoxes; ++i) {
        // The upper bound has to be exclusive, since the result indexes the vector.
        const int pick = platform::Random::Range(0, static_cast<int>(unused.size()));
        _boxLooks[i] = unused[pick];
        unused.erase(unused.begin() + pick);
        WinStreakGiftLooks::Dress(kLooks[_boxLooks[i]], boxes[i].top, boxes[i].body);
    }
}

// The index decides only which box is animated; the reward is drawn without it, so neither the
// position nor the look of a box affects the prize. A tap is refused for an index outside 0 to 2,
// while a reward is waiting or while an opening still runs.
void DailyGiftScreenController::ClickedGiftButton(int p_GiftIndex) {
    if (p_GiftIndex < 0 || p_GiftIndex >= kBoxes || !_isRewardCollected || _openRewardHandle.IsRunning())
        return;
    _rewardGenerated = DataManager::DailyRewardsLocalDatabase()->GetRandomReward();
    // From here on the gift counts as taken, even when the screen is left without collecting.
    DataManager::DailyReward()->SetLastDailyRewardReceivedDate();
    _isRewardCollected = false;
    rewardValueText->SetText(TimesText(_rewardGenerated.amount));
    rewardImage->SetSprite(platform::SpriteRegistry::Shared().Icon(RewardGlyph(_rewardGenerated.rewardType)));
    platform::Tweens::Current().Kill(BOUNCE_TWEEN_ID);
    for (int i = 0; i < kBoxes; ++i) {
        boxes[i].button->SetInteractable(false);
        // Killing the bounce leaves a box at whatever scale it had reached, between 1 and 1.05, so
        // the scale is set back by hand.
        boxes[i].rect->SetLocalScale({1, 1});
        if (i != p_GiftIndex) tween::Fade(boxes[i].group, 0, 0.2).SetId(OPEN_TWEEN_ID);
    }
    _openRewardHandle.Start(this, C_OpenReward(p_GiftIndex), platform::StartMode::Replace);
}

// The waits set the timeline, as the tweens run on beside them: the box moves to the middle from 0
// s, the lid turns at 0.5 s, the sound plays at 0.55 s, the reward appears at 0.8 s and drops at
// 1.1 s, the texts fade in at 1.3 s and the buttons unlock at 1.5 s.
platform::Routine DailyGiftScreenController::C_OpenReward(int p_GiftIndex) {
    GiftBox& box = boxes[p_GiftIndex];
    // The move ends at 0.4 s, before the lid starts to turn at 0.5 s.
    tween::Move(*box.rect, {0, 0}, 0.4).SetId(OPEN_TWEEN_ID);
    tween::Fade(pickGiftTextCanvasGroup, 0, 0.3).SetId(OPEN_TWEEN_ID);
    co_await Wait::Seconds(0.5);
    tween::Rotate(*box.topRect, 120, 0.3).SetEase(Ease::OutBack).SetId(OPEN_TWEEN_ID);
    co_await Wait::Seconds(0.05);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_reward);
    co_await Wait::Seconds(0.25);
    tween::Fade(box.group, 0, 0.5).SetEase(Ease::OutQuad).SetId(OPEN_TWEEN_ID);
    // InitScreen left the reward invisible, at half size and in the middle of the stage, where the
    // box now stands, so it seems to rise out of the box.
    tween::Fade(rewardCanvasGroup, 1, 0.8).SetEase(Ease::OutQuad).SetId(OPEN_TWEEN_ID);
    tween::Scale(*rewardRectTransform, 1.0f, 0.8).SetEase(Ease::OutQuad).SetId(OPEN_TWEEN_ID);
    tween::MoveY(*rewardRectTransform, 300, 0.4).SetEase(Ease::OutQuad).SetId(OPEN_TWEEN_ID);
    co_await Wait::Seconds(0.3);
    tween::MoveY(*rewardRectTransform, 102, 0.6).SetEase(Ease::OutBounce).SetId(OPEN_TWEEN_ID);
    co_await Wait::Seconds(0.2);
    tween::Fade(itemValueTextCanvasGroup, 1, 0.2).SetId(OPEN_TWEEN_ID);
    tween::Fade(congratulationsTextCanvasGroup, 1, 0.3).SetId(OPEN_TWEEN_ID);
    co_await Wait::Seconds(0.2);
    InitDoubleRewardButton();
}

// Last step of the opening. Until it runs, the blocked raycasts keep both buttons from being
// tapped, although _isRewardCollected is already false and would let a collect through.
void DailyGiftScreenController::InitDoubleRewardButton() {
    tween::Fade(_doubleRewardCanvasGroup, 1, 0.3).SetId(OPEN_TWEEN_ID);
    _doubleRewardCanvasGroup->SetBlocksRaycasts(true);
    _doubleRewardStatus->CheckButtonStatus();
    SetCanBackButtonCloseScreen(true);
}

void DailyGiftScreenController::ButtonCollectReward() {
    if (_isRewardCollected) return;
    SetCanBackButtonCloseScreen(false);
    Collect(1);
}

void DailyGiftScreenController::ButtonGetAdDoubleReward() {
    if (_isRewardCollected) return;
    // The availability check pauses while the video is requested; the first callback resumes it if
    // the reward is still waiting.
    _doubleRewardStatus->StopCheck();
    DataManager::Ads()->ShowRewardedAd(
        [this] {
            // Closed without a reward, or none could be shown: the video is offered again.
            if (!_isRewardCollected) _doubleRewardStatus->CheckButtonStatus();
        },
        [this] {
            // The player may have collected the single reward before the video's reward arrives;
            // it is then ignored, so one gift is not paid twice.
            if (_isRewardCollected) return;
            SetCanBackButtonCloseScreen(false);
            // Only the text is doubled here. _rewardGenerated keeps the drawn amount and the
            // factor goes to Collect: a draw of 50 shows x100 and is processed as 50 with
            // multiplier 2.
            rewardValueText->SetText(TimesText(_rewardGenerated.amount * 2));
            _doubleRewardCanvasGroup->SetBlocksRaycasts(false);
            Collect(2);
        });
}

// Does not test _isRewardCollected itself, so a caller must do so first. The flag is set before
// anything is paid, which makes later calls from the buttons, the back key or the video return
// early.
void DailyGiftScreenController::Collect(int32_t p_Multiplier) {
    // One collect per gift, whichever button or key comes first.
    _isRewardCollected = true;
    _doubleRewardStatus->StopCheck();
    DataManager::DailyReward()->ProcessDailyGift(_rewardGenerated, p_Multiplier);
    if (MasterCanvasManager* canvas = MasterCanvasManager::Instance) {
        const bool coins = _rewardGenerated.rewardType == E_ItemType::coins;
        // Coins fly to the coin icon, other items to the profile icon. With no canvas or no icon
        // the flight is skipped, but the gift has already been processed above.
        platform::RectTransform* target =
            coins ? canvas->coinsIconRectTransform : canvas->profileIconRectTransform;
        if (target)
            canvas->ShowFlyingItems(_rewardGenerated.rewardType, _rewardGenerated.amount, rewardRectTransform,
                                    target, 0.01f);
    }
    if (_rewardGenerated.rewardType == E_ItemType::coins)
        DataManager::UserInventory()->RunDelayedCoinsUpdate(0.6f);
    _closeHandle.Start(this, C_CloseAfterCollect(), platform::StartMode::Replace);
}

platform::Routine DailyGiftScreenController::C_CloseAfterCollect() {
    co_await Wait::Seconds(0.5);
    // CloseCurrentScreen names no screen, so without this test it could close another one if the
    // gift screen was closed during the half second.
    if (IsScreenOpen()) ScreensManager::Instance->CloseCurrentScreen();
}

namespace {

DailyGiftScreenController* BuildDailyGiftScreen(platform::GameObject* p_parent) {
    using namespace platform;
    using G = E_SkinGroup;
    // Awake reads boxes[i].rect, which is still null when the component is added, so it must not
    // run before the boxes are wired below. Keep the batch at the top of the function.
    SceneManager::WakeBatch batch;
    const boardui::PopupFrame frame = boardui::MessagePopup(p_parent, "DailyGift", {960, 1180});
    GameObject* card = frame.card->gameObject();
    auto* screen = frame.root->AddComponent<DailyGiftScreenController>();
    screen->screenObject = frame.content;
    screen->darkUnderlay = frame.underlay->gameObject();
    screen->cachedScreenName = E_ScreenName::DailyGift;

    Text* title = boardui::KeyText(card, "Title", "daily_gift_title", 60, G::text_primary, true);
    ui::Place(title->gameObject(), {0.5f, 1}, {0, -80}, {880, 90});
    Text* pick = boardui::KeyText(card, "PickGift", "daily_gift_pick", 44, G::dialog_message_text);
    ui::Place(pick->gameObject(), {0.5f, 1}, {0, -190}, {880, 70});
    screen->pickGiftTextCanvasGroup = pick->gameObject()->AddComponent<CanvasGroup>();

    GameObject* stage = ui::CreateObject(card, "Stage");
    ui::Place(stage, {0.5f, 0.5f}, {0, 40}, {900, 560});
    for (int i = 0; i < DailyGiftScreenController::kBoxes; ++i) {
        DailyGiftScreenController::GiftBox& box = screen->boxes[i];
        Button* button =
            ui::CreateButton(stage, "Gift" + std::to_string(i), "", Color::Clear(), Color::Clear());
        // Gives x = -290, 0 and 290 for the three boxes.
        ui::Place(button->gameObject(), {0.5f, 0.5f}, {-290.0f + 290.0f * static_cast<float>(i), 0},
                  {240, 240});
        box.button = button;
        box.group = button->gameObject()->AddComponent<CanvasGroup>();
        box.rect = &button->rectTransform();
        box.body = boardui::SkinImage(button->gameObject(), "Box", G::secondary, 24);
        ui::Place(box.body->gameObject(), {0.5f, 0.5f}, {0, -30}, {190, 150});
        box.top = boardui::SkinImage(button->gameObject(), "Top", G::secondary, 16);
        RectTransform& top = box.top->rectTransform();
        top.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        // The lower left corner is the hinge: C_OpenReward turns the lid about this pivot.
        top.SetPivot({0, 0});
        top.SetSizeDelta({220, 72});
        // The lid is 220 wide and placed by its left corner, so -110 centres it. Its lower edge at
        // 45 meets the top of the body, which is centred at -30 and 150 high: -30 + 75 = 45.
        top.SetAnchoredPosition({-110, 45});
        box.topRect = &top;
        button->onClick.AddListener([screen, i] { screen->ClickedGiftButton(i); });
    }

    GameObject* reward = ui::CreateObject(stage, "Reward");
    ui::Place(reward, {0.5f, 0.5f}, {0, 0}, {300, 300});
    screen->rewardCanvasGroup = reward->AddComponent<CanvasGroup>();
    screen->rewardRectTransform = &reward->rectTransform();
    screen->rewardImage = boardui::Icon(reward, "Icon", "monetization_on", 220, G::text_shop_offer);
    ui::Place(screen->rewardImage->gameObject(), {0.5f, 0.5f}, {0, 20}, {220, 220});
    screen->rewardValueText = boardui::SkinText(reward, "Value", "", 64, G::text_primary, true);
    ui::Place(screen->rewardValueText->gameObject(), {0.5f, 0}, {0, -60}, {300, 90});
    // A group of its own inside the reward's group lets the amount appear half a second after the
    // icon.
    screen->itemValueTextCanvasGroup = screen->rewardValueText->gameObject()->AddComponent<CanvasGroup>();
    Text* congratulations =
        boardui::KeyText(card, "Congratulations", "daily_gift_congratulations", 50, G::text_primary, true);
    // Same place as the pick text, which has faded out before this one fades in.
    ui::Place(congratulations->gameObject(), {0.5f, 1}, {0, -190}, {880, 70});
    screen->congratulationsTextCanvasGroup = congratulations->gameObject()->AddComponent<CanvasGroup>();

    GameObject* buttons = ui::CreateObject(card, "Buttons");
    ui::Place(buttons, {0.5f, 0}, {0, 80}, {860, 320});
    // Sits on the parent of both buttons, so despite its name it also hides and blocks the collect
    // button.
    screen->_doubleRewardCanvasGroup = buttons->AddComponent<CanvasGroup>();
    Button* twice =
        boardui::SkinButton(buttons, "Double", "", G::primary, G::dialog_background_primary, 50, 46);
    ui::Place(twice->gameObject(), {0.5f, 1}, {0, 0}, {760, 140});
    // Icon and label share one parent so they can be switched together, while the loader stays
    // outside it as a sibling.
    GameObject* twiceFace = ui::CreateObject(twice->gameObject(), "Face");
    twiceFace->rectTransform().Stretch();
    Image* video = boardui::Icon(twiceFace, "Video", "smart_display", 64, G::dialog_background_primary);
    ui::Place(video->gameObject(), {0, 0.5f}, {80, 0}, {64, 64});
    Text* twiceLabel =
        boardui::KeyText(twiceFace, "Label", "daily_gift_double", 46, G::dialog_background_primary, true);
    ui::SetRect(twiceLabel->gameObject(), {0, 0}, {1, 1}, {120, 0}, {-20, 0});
    Image* loader =
        boardui::Icon(twice->gameObject(), "Loader", "hourglass_top", 64, G::dialog_background_primary);
    ui::Place(loader->gameObject(), {0.5f, 0.5f}, {0, 0}, {64, 64});
    screen->_doubleRewardButton = twice;
    screen->_doubleRewardGroup = twiceFace;
    screen->_loaderAdGroup = loader->gameObject();
    auto* status = twice->gameObject()->AddComponent<ButtonStatusAd>();
    status->_activeGroup = twiceFace;
    status->_loaderGroup = loader->gameObject();
    status->_button = twice;
    screen->_doubleRewardStatus = status;
    twice->onClick.AddListener([screen] { screen->ButtonGetAdDoubleReward(); });
    Button* collect =
        boardui::SkinButton(buttons, "Collect", "collect", G::background_primary, G::text_primary, 50, 44);
    ui::Place(collect->gameObject(), {0.5f, 0}, {0, 0}, {760, 120});
    collect->onClick.AddListener([screen] { screen->ButtonCollectReward(); });
    return screen;
}

}  // namespace

void RegisterDailyGiftScreen() {
    ScreenCatalog::Register(E_ScreenName::DailyGift,
                            [](platform::GameObject* p_parent) { return BuildDailyGiftScreen(p_parent); });
}

}  // namespace gridlark
