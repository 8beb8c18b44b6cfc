/*
 * Runs the gift screen as two routines on one shared handle, so starting either replaces the other
 * and hiding the screen kills whichever is running. The opening asks the event for the reward,
 * keeps the answer in _cachedRewardListToClaim, then lays out and animates the views. The claim
 * reads that same list to fly the items and roll the balances, so it relies on an opening having
 * run first. Input is blocked at the start of both routines and given back at their end or when
 * the screen hides.
 */
#include "board/WinStreakRewardScreenController.h"

#include "board/WinStreakGiftLooks.h"
#include "board/WinStreakInfoScreenController.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;

WinStreakEventSO& Event() { return *DataManager::WinStreakEvent(); }

void BlockInput(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

void PlaySound(E_AudioClipType p_clip) {
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(p_clip);
}

}  // namespace

void WinStreakRewardScreenController::Awake() {
    ScreenBase::Awake();
    // The gift is left only by its claim button.
    SetCanBackButtonCloseScreen(false);
}

void WinStreakRewardScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (p_open) {
        InitScreen();
    } else {
        _screenAnimHandle.Kill();
        // A routine killed midway never reaches its own BlockInput(false), so input is given back
        // here; otherwise it would stay blocked after the screen has closed.
        BlockInput(false);
    }
}

void WinStreakRewardScreenController::InitScreen() {
    _screenAnimHandle.Start(this, C_Opening(), platform::StartMode::Replace);
}

// Gives nullptr for a type without views, and callers skip such items. The pointer leads into the
// member array, so it stays good as long as the screen does.
WinStreakRewardScreenController::ItemViews* WinStreakRewardScreenController::ViewsOf(E_ItemType p_type) {
    for (ItemViews& views : _items)
        if (views.type == p_type) return &views;
    return nullptr;
}

// The claimed items the screen shows and flies: coins, bombs and hints.
std::vector<WinStreakRewardScreenController::ItemViews*> WinStreakRewardScreenController::ShownItems() {
    // Keeps the order of the claimed list, which decides both the bar's order and the item shown
    // in the middle when there aren't three.
    std::vector<ItemViews*> shown;
    for (const WinStreakCachedReward& item : _cachedRewardListToClaim)
        if (ItemViews* views = ViewsOf(item.itemType)) shown.push_back(views);
    return shown;
}

// The result is the gift's starting offset; C_Opening later moves both x and y to 0, the resting
// place.
void WinStreakRewardScreenController::SetRewardsInitialPosition(platform::Vector2 p_world) {
    _rewardGroupRectTransform->SetAnchoredPosition(
        _rewardMainGroupRectTransform->InverseTransformPoint(p_world));
}

platform::Routine WinStreakRewardScreenController::C_Opening() {
    BlockInput(true);
    WinStreakEventSO& event = Event();
    _underlayCG->SetAlpha(0);
    _messageCG->SetAlpha(0);
    _rewardInfoCanvasGroup->SetAlpha(0);
    for (ItemViews& views : _items) views.infoGroupGO->SetActive(false);
    const int32_t reached = event.NextStreaklevel();
    // Decides the message and which of the two gifts is active. In a tower of 7, reaching 3 shows
    // the normal gift and the level text with 3, while reaching 7 shows the grand gift and the
    // finishing text.
    const bool top = reached == event.TowerHeight();
    _positionMessageTXT->SetText(
        top ? LocalizationManager::GetKeyValue("you_finished_the_streak")
            : boardui::KeyValueWith("level_completed", "{level_value}", std::to_string(reached)));
    _cachedGiftType = event.GetLevelGiftType(reached);
    // Both gifts are dressed here and both lids turn later, so the animation needn't know which
    // one is active.
    WinStreakGiftLooks::Dress(_cachedGiftType, _normalGiftTopImage, _normalGiftBoxImage);
    WinStreakGiftLooks::Dress(_cachedGiftType, _grandGiftTopImage, _grandGiftBoxImage);
    _normalGiftGO->SetActive(!top);
    _grandGiftGO->SetActive(top);
    SetRewardsInitialPosition(event.RewardInTowerPosition());

    // A refused claim (the gift was claimed before) shows, flies and rolls nothing.
    std::vector<WinStreakCachedReward> claimed;
    // Assigned on refusal too, so the items of an earlier opening can't be left over for C_Claim
    // to fly again.
    _cachedRewardListToClaim = event.CanClaimReward(claimed) ? claimed : std::vector<WinStreakCachedReward>{};
    for (const WinStreakCachedReward& item : _cachedRewardListToClaim) {
        ItemViews* views = ViewsOf(item.itemType);
        if (!views) continue;
        views->infoGroupGO->SetActive(true);
        // The bar starts from the balance before the gain, and C_Claim rolls it up later. With 120
        // before and 50 earned, the bar reads 120 and the item reads x50.
        views->infoValueTXT->SetText(Notation::SpacedNumber(item.previousAmount));
        views->rewardValueTXT->SetText("x" + Notation::SpacedNumber(item.EarnedAmount()));
    }
    // The bar reads bombs, coins, hints with all three, else in the gift's order, centred.
    std::vector<ItemViews*> shown = ShownItems();
    // Relies on _items holding coins, bombs and hints in that order. Filling the array differently
    // would swap the bar's groups here, although lookups by type would still work.
    if (shown.size() == 3) shown = {&_items[1], &_items[0], &_items[2]};
    for (size_t i = 0; i < shown.size(); ++i) {
        // Centres the slots around 0: three items get -1, 0 and 1, so x is -260, 0 and 260; two
        // get -0.5 and 0.5, so -130 and 130. With no items the loop never runs, so size() - 1
        // can't wrap around.
        const float slot = static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2;
        shown[i]->infoGroupGO->rectTransform().SetAnchoredPosition({slot * kBarSlotWidth, 0});
    }

    _rewardGroupCanvasGroup->SetAlpha(0);
    _rewardGroupRectTransform->SetLocalScale({1, 1});
    _normalGiftTopRectTransform->SetRotation(0);
    _grandGiftTopRectTransform->SetRotation(0);
    _sunrayGroupCG->SetAlpha(0);
    for (ItemViews& views : _items) {
        views.rewardCG->SetAlpha(0);
        views.rewardIconRT->SetAnchoredPosition({0, 0});
        views.rewardIconRT->SetLocalScale({1, 1});
        views.rewardValueCG->SetAlpha(0);
    }
    _buttonsCanvasGroup->SetAlpha(0);
    // Hiding the screen kills only the routine, so tweens of an earlier run may still be going.
    // Nothing suspends between the resets above and this call, so they get no frame in between.
    platform::Tweens::Current().Kill(_screenAnimId);
    auto id = [this](platform::TweenHandle p_tween) { return p_tween.SetId(_screenAnimId); };
    id(platform::tween::Fade(_rewardGroupCanvasGroup, 1, 0.4));
    co_await Wait::Seconds(0.4);

    id(platform::tween::Scale(*_rewardGroupRectTransform, 1.5f, 0.5).SetEase(Ease::OutExpo));
    id(platform::tween::Fade(_underlayCG, 1, 1).SetEase(Ease::OutQuad));
    PlaySound(E_AudioClipType::sfx_special_dialog_open);
    co_await Wait::Seconds(0.5);
    id(platform::tween::MoveY(*_rewardGroupRectTransform, 0, 1).SetEase(Ease::OutBounce));
    id(platform::tween::MoveX(*_rewardGroupRectTransform, 0, 0.5).SetEase(Ease::OutCubic));
    // Starts as the half-second growth to 1.5 ends, so two tweens don't work on the same scale at
    // once.
    id(platform::tween::Scale(*_rewardGroupRectTransform, 1.0f, 0.8).SetEase(Ease::OutQuad));
    co_await Wait::Seconds(0.5);
    id(platform::tween::Fade(_messageCG, 1, 0.5).SetEase(Ease::OutQuad));
    co_await Wait::Seconds(0.5);
    // The two half-second waits since the move began add up to the 1 second of its vertical part,
    // so the lid turns once the gift has landed.
    id(platform::tween::Rotate(*_normalGiftTopRectTransform, 120, 0.5).SetEase(Ease::OutBack));
    id(platform::tween::Rotate(*_grandGiftTopRectTransform, 120, 0.5).SetEase(Ease::OutBack));
    // The waits of 0.35 and 0.15 split the lid's half second: the sound comes shortly before the
    // lid is fully open, and the next step still waits for the whole turn.
    co_await Wait::Seconds(0.35);
    PlaySound(E_AudioClipType::sfx_reward);
    co_await Wait::Seconds(0.15);

    id(platform::tween::Fade(_rewardGroupCanvasGroup, 0, 0.5).SetEase(Ease::OutQuad));
    // Three items spread left (bombs), middle (coins) and right (hints); otherwise the first alone.
    const bool three = shown.size() == 3;
    // The std::min keeps the range empty when nothing was claimed, where begin() + 1 would pass
    // the end.
    for (ItemViews* views :
         three ? shown
               : std::vector<ItemViews*>(shown.begin(), shown.begin() + std::min<size_t>(1, shown.size()))) {
        const bool side = three && views->type != E_ItemType::coins;
        const float x = !three                            ? 0.0f
                        : views->type == E_ItemType::bomb ? -350.0f
                        : views->type == E_ItemType::hint ? 350.0f
                                                          : 0.0f;
        id(platform::tween::Fade(views->rewardCG, 1, 0.25));
        id(platform::tween::MoveX(*views->rewardIconRT, x, 1).SetEase(Ease::OutQuad));
        id(platform::tween::MoveY(*views->rewardIconRT, 240, 0.4).SetEase(Ease::OutQuad));
        // The delay lets the 0.4-second rise finish first: the icon hangs at 240 from 0.4 to 0.8
        // and lands at 1.4, on 50 for the outer two of three and on 0 otherwise.
        id(platform::tween::MoveY(*views->rewardIconRT, side ? 50.0f : 0.0f, 0.6)
               .SetDelay(0.8)
               .SetEase(Ease::OutBounce));
        if (side) id(platform::tween::Scale(*views->rewardIconRT, 0.8f, 1).SetEase(Ease::OutQuad));
        id(platform::tween::Fade(views->rewardValueCG, 1, 0.5).SetDelay(1));
    }
    co_await Wait::Seconds(1);
    id(platform::tween::Fade(_sunrayGroupCG, 1, 0.5));
    co_await Wait::Seconds(0.5);
    id(platform::tween::Fade(_rewardInfoCanvasGroup, 1, 0.5).SetEase(Ease::OutQuad));
    id(platform::tween::Fade(_buttonsCanvasGroup, 1, 0.5).SetEase(Ease::OutQuad));
    co_await Wait::Seconds(0.5);
    // Input returns only after the buttons have faded in, since an earlier claim would replace
    // this routine halfway through.
    BlockInput(false);
}

void WinStreakRewardScreenController::ButtonClaim() {
    _screenAnimHandle.Start(this, C_Claim(), platform::StartMode::Replace);
}

// Plays out the claim that C_Opening has already made. With an empty list nothing flies or rolls,
// but the waits and the change of screen still happen.
platform::Routine WinStreakRewardScreenController::C_Claim() {
    BlockInput(true);
    platform::tween::Fade(_buttonsCanvasGroup, 0, 0.5).SetEase(Ease::OutQuad).SetId(_screenAnimId);
    for (const WinStreakCachedReward& item : _cachedRewardListToClaim) {
        ItemViews* views = ViewsOf(item.itemType);
        if (views && MasterCanvasManager::Instance)
            MasterCanvasManager::Instance->ShowFlyingItems(item.itemType, item.EarnedAmount(),
                                                           views->rewardIconRT, views->infoIconRT, 0.01f);
    }
    co_await Wait::Seconds(0.6);
    // RollNumbers takes the new balance first and the old one second; swapping them would reverse
    // the roll.
    for (WinStreakCachedReward& item : _cachedRewardListToClaim)
        if (ItemViews* views = ViewsOf(item.itemType))
            Notation::RollNumbers(item.currentAmount, item.previousAmount, views->infoValueTXT);
    co_await Wait::Seconds(1.2);

    WinStreakEventSO& event = Event();
    if (event.IsEventActive() && !event.HasEventFinished()) {
        ScreensManager::Instance->CloseCurrentScreen();
        BlockInput(false);
    } else {
        ScreensManager::Instance->CloseAllScreens();
        auto* info =
            ScreensManager::Instance->GetScreen<WinStreakInfoScreenController>(E_ScreenName::WinStreakInfo);
        // The card's type is set before the card is shown. An event that is still active but
        // finished offers a new start; one that is no longer active shows as closed.
        if (info)
            info->SetScreenType(event.IsEventActive() ? E_WinStreakInfoScreenType::StartAgain
                                                      : E_WinStreakInfoScreenType::Closed);
        ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakInfo);
        BlockInput(false);
    }
    event.RewardClaimed();
}

}  // namespace gridlark
