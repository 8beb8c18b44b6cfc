/*
 * Runs one chest from opening to close with two routines that share _screenAnimHandle.
 * SetRewardInitialPosition must store the start point before ShowScreen(true) starts C_Opening,
 * which picks the reward, plays the entrance and ends with the buttons live. A claim sets
 * _isClaimed, credits the reward and starts C_Claim, which closes the screen; ShowScreen(false)
 * stops what still runs and lets the roadmap move on. The running handle and _isClaimed together
 * keep a chest from being claimed twice.
 */
#include "board/RoadmapRewardScreenController.h"

#include "board/RoadmapEventsScreenController.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/DataManager.h"
#include "foundation/FlyingItemsManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;

}  // namespace

void RoadmapRewardScreenController::Awake() {
    ScreenBase::Awake();
    SetCanBackButtonCloseScreen(false);
}

void RoadmapRewardScreenController::ShowScreen(bool p_Status) {
    ScreenBase::ShowScreen(p_Status);
    if (p_Status) {
        _screenAnimHandle.Start(this, C_Opening(), platform::StartMode::Replace);
        return;
    }
    // A routine killed midway never reaches its own release of the input, so the input is released
    // here in any case, before the roadmap starts its move.
    _screenAnimHandle.Kill();
    BlockRoadmapInput(false);
    if (auto* roadmap =
            ScreensManager::Instance->GetScreen<RoadmapEventsScreenController>(E_ScreenName::RoadmapEvent))
        roadmap->AfterClaimMoveAnimation();
}

void RoadmapRewardScreenController::SetRewardInitialPosition(platform::Vector2 p_RoadmapRewardPosition) {
    _startPoint = p_RoadmapRewardPosition;
    _prize.PlaceAt(p_RoadmapRewardPosition);
}

platform::Routine RoadmapRewardScreenController::C_Opening() {
    // Must come before the lines that read currentReward for the icons and the amounts.
    _roadmapReward.GenerateRandomReward();
    // The chest leaves the path now, whether or not it is claimed.
    DataManager::RoadmapLevels()->CompleteLevel();
    BlockRoadmapInput(true);
    const DailyReward& reward = _roadmapReward.currentReward;
    // From here on, what an earlier opening or claim may have left changed is put back: the band,
    // the lid and the item.
    _rewardInfoCG->SetAlpha(0);
    _rewardInfoValueText->SetText(Notation::SpacedNumber(_roadmapReward.previousRewardValue));
    _hintIcon->SetActive(reward.rewardType == E_ItemType::hint);
    _bombIcon->SetActive(reward.rewardType == E_ItemType::bomb);
    _coinIcon->SetActive(reward.rewardType == E_ItemType::coins);
    _lidRT->SetRotation(0);
    _rewardItemCG->SetAlpha(0);
    _rewardItemRT->SetAnchoredPosition({0, 0});
    if (MasterCanvasManager::Instance && MasterCanvasManager::Instance->flyingItemsManager)
        _rewardItemIcon->SetSprite(
            MasterCanvasManager::Instance->flyingItemsManager->GetRewardIcon(reward.rewardType));
    _rewardItemAmountText->SetText("x" + std::to_string(reward.amount));
    // An amount of 2 shows "x2" on the item and "x6" here.
    _tripleAmountText->SetText("x" + std::to_string(3 * reward.amount));
    _isClaimed = false;
    _prize.PlaceAt(_startPoint);
    co_await _prize.C_Entrance(0.67f, _screenAnimId);

    auto id = [this](platform::TweenHandle p_tween) { return p_tween.SetId(_screenAnimId); };
    id(platform::tween::Rotate(*_lidRT, 120, 0.5).SetEase(Ease::OutBack));
    co_await Wait::Seconds(0.5);
    id(platform::tween::Fade(_prize.groupCG, 0, 0.5).SetEase(Ease::OutQuad));
    id(platform::tween::Fade(_rewardItemCG, 1, 0.25));
    id(platform::tween::MoveY(*_rewardItemRT, 240, 0.4).SetEase(Ease::OutQuad));
    // Starts as the rise ends at 0.4 s and lands at 1 s, 0.2 s after the info and the buttons
    // begin to fade in.
    id(platform::tween::MoveY(*_rewardItemRT, 0, 0.6).SetDelay(0.4).SetEase(Ease::OutBounce));
    co_await Wait::Seconds(0.8);
    id(platform::tween::Fade(_rewardInfoCG, 1, 0.5).SetEase(Ease::OutQuad));
    id(platform::tween::Fade(_prize.buttonsCG, 1, 0.5).SetEase(Ease::OutQuad));
    // The buttons take taps from here, but the input block and the test for a running routine hold
    // claims off for the last half second.
    SetButtonsTakeTaps(true);
    co_await Wait::Seconds(0.5);
    BlockRoadmapInput(false);
}

void RoadmapRewardScreenController::SetButtonsTakeTaps(bool p_state) {
    _prize.buttonsCG->SetInteractable(p_state);
    _prize.buttonsCG->SetBlocksRaycasts(p_state);
}

void RoadmapRewardScreenController::ButtonSingleRewardFreeClaim() {
    if (_screenAnimHandle.IsRunning() || _isClaimed) return;
    _isClaimed = true;
    _roadmapReward.ClaimSingleReward();
    _screenAnimHandle.Start(this, C_Claim(), platform::StartMode::Replace);
}

void RoadmapRewardScreenController::ButtonTripleRewardClaim() {
    if (_screenAnimHandle.IsRunning() || _isClaimed) return;
    SetButtonsTakeTaps(false);
    // The ad's callbacks may come after the screen is gone, so each tests this token before it
    // touches a member.
    const platform::LifeToken alive = Lifetime();
    DataManager::Ads()->ShowRewardedAd(
        [this, alive] {
            // Closed without a reward, or none could be shown: the chest waits for a choice again.
            if (platform::IsAlive(alive) && !_isClaimed && IsScreenOpen()) SetButtonsTakeTaps(true);
        },
        [this, alive] {
            // A chest claimed or a screen closed in the meantime gets nothing more from the ad.
            if (!platform::IsAlive(alive) || _isClaimed || !IsScreenOpen()) return;
            _isClaimed = true;
            _roadmapReward.ClaimSingleReward();
            _roadmapReward.ClaimTripleReward();
            // Read back after the triple claim, so that the text and the flying items show the
            // same amount.
            _rewardItemAmountText->SetText("x" + std::to_string(_roadmapReward.currentReward.amount));
            _screenAnimHandle.Start(this, C_Claim(), platform::StartMode::Replace);
        });
}

void RoadmapRewardScreenController::ButtonNoThanks() {
    if (!_screenAnimHandle.IsRunning() && !_isClaimed) ScreensManager::Instance->CloseCurrentScreen();
}

platform::Routine RoadmapRewardScreenController::C_Claim() {
    BlockRoadmapInput(true);
    SetButtonsTakeTaps(false);
    const DailyReward& reward = _roadmapReward.currentReward;
    if (MasterCanvasManager::Instance)
        MasterCanvasManager::Instance->ShowFlyingItems(reward.rewardType, reward.amount, _rewardItemRT,
                                                       _infoIconRT, 0.01f);
    co_await Wait::Seconds(0.6);
    int32_t shown = _roadmapReward.previousRewardValue;
    // The claim was credited before this routine began; this only rolls the shown number from the
    // old value to the new one.
    Notation::RollNumbers(_roadmapReward.currentRewardValue, shown, _rewardInfoValueText);
    co_await Wait::Seconds(1);
    // Stands last, because ShowScreen(false) kills the handle this routine runs on.
    ScreensManager::Instance->CloseCurrentScreen();
}

}  // namespace gridlark
