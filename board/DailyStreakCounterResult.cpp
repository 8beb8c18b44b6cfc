/*
 * Plays the daily-streak step of the result screen and passes control back to that screen when it
 * is over. ShowGroup puts the group in its starting state, fills it from the streak snapshot one
 * day behind, and starts a routine that animates the last day in. The buttons act only while
 * _isWaiting is set, which happens at the end of that routine. Continue hides the group at once;
 * the collect buttons go through RunCollect first. HideAnim is the common exit and starts the
 * reveal.
 */
#include "board/DailyStreakCounterResult.h"

#include <algorithm>
#include <string>

#include "board/DailyStreakCounterDayElement.h"
#include "board/GameResultScreenController.h"
#include "board/WinStreakGiftLooks.h"
#include "events/DailyStreakCounterResultSO.h"
#include "events/DailyStreakCounterSO.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/Notation.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/InventoryAPI.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
namespace tween = platform::tween;

constexpr int32_t kWeekReward = DailyStreakCounterSO::RewardCompleteCoinsAmount;

void BlockInput(bool p_state) {
    if (MasterCanvasManager::Instance) MasterCanvasManager::Instance->BlockInteraction(p_state);
}

std::string TimesText(int32_t p_amount) { return "x" + std::to_string(p_amount); }

// Turns a number of segments into a width: 3 gives 540, and a negative count gives 0.
float BarWidth(int32_t p_segments) {
    return static_cast<float>(std::max(0, p_segments)) * DailyStreakCounterResult::PROGRESS_BAR_SEGMENT_SIZE;
}

}  // namespace

void DailyStreakCounterResult::ShowGroup() {
    // The result screen's coin counter is built after this group.
    _shopCoinsIconRectTransform = _gameResultScreen->coinsIconRectTransform;
    // The reset switches off the three buttons and the fill switches one back on, so the reset has
    // to come first. The routine in turn reads what the fill has set.
    ResetGroup();
    FillGroup();
    _animHandle.Start(this, C_Animate(), platform::StartMode::Replace);
}

void DailyStreakCounterResult::ResetGroup() {
    _isWaiting = false;
    _isCollected = false;
    // Tweens left from an earlier run are stopped before the starting values are written, or they
    // would go on changing them.
    platform::Tweens::Current().Kill(TWEEN_ID);
    _groupObject->SetActive(true);
    _groupCanvasGroup->SetAlpha(0);
    _groupCanvasGroup->SetInteractable(true);
    _flameCanvasGroup->SetAlpha(0);
    _flameGroupRectTransform->SetLocalScale({0, 0});
    for (platform::CanvasGroup* group : {_streakValueTextCanvasGroup, _streakTextCanvasGroup})
        group->SetAlpha(0);
    for (platform::RectTransform* rect : {_streakValueTextRectTransform, _streakTextRectTransform})
        rect->SetLocalScale({2, 2});
    _progressGroupCanvasGroup->SetAlpha(0);
    _progressBarCanvasGroup->SetAlpha(1);
    _buttonsGroupCanvasGroup->SetAlpha(0);
    _buttonsGroupCanvasGroup->SetBlocksRaycasts(true);
    // Starts 80 below the resting place, so that C_Animate can raise the buttons to 0 while they
    // fade in.
    _buttonsGroupRectTransform->SetAnchoredPosition({0, -80});
    for (platform::GameObject* button :
         {_continueGameButtonObject, _collectRewardButtonObject, _collectRewardDoubleButtonObject})
        button->SetActive(false);
}

void DailyStreakCounterResult::FillGroup() {
    const DailyStreakCounterResultSO& snapshot = *_dailyStreakResult;
    // Shows the number before today's win: a streak of 5 starts as 4, and C_Animate writes the 5
    // when the bar arrives. A streak of 0 stays at 0.
    _streakValueText->SetText(Notation::SpacedNumber(std::max(0, snapshot.StreakAmount() - 1)));
    const auto& week = snapshot.DaysOfWeekList();
    int32_t marked = 0;
    // Ends up as the index of the last marked day, the one whose flame is animated, or -1 when no
    // day is marked.
    _completedDayIndex = -1;
    for (size_t i = 0; i < _daysList.size(); ++i) {
        _daysList[i]->gameObject()->SetActive(i < week.size());
        // An element with no entry in the week was hidden just above and has no data to read.
        if (i >= week.size()) continue;
        _daysList[i]->UpdateData(week[i]);
        if (week[i].isDayComplete) {
            ++marked;
            _completedDayIndex = static_cast<int32_t>(i);
        }
    }
    // Must follow the loop, since UpdateData has just drawn this flame at full size.
    if (_completedDayIndex >= 0) _daysList[static_cast<size_t>(_completedDayIndex)]->InitForAnim();
    // Counts the segments between marked days, not the days: 4 marked days give 3, so the bar
    // starts at 2 segments, 360, and grows to 540. With 2 marked it grows from 0 to 180, and with
    // 1 it stays at 0.
    _completedDaysAmount = std::max(0, marked - 1);
    // One segment short of its final width (none while only today is marked).
    _progressBarRectTransform->SetSizeDelta(
        {BarWidth(_completedDaysAmount - 1), _progressBarRectTransform->sizeDelta().y});

    _rewardCoinsValueLabel->SetText(TimesText(kWeekReward));
    _giftBoxCanvasGroup->SetAlpha(1);
    _giftBoxRectTransform->SetLocalScale({1, 1});
    // The same resting place that the builder gives the gift. It is restored here because the
    // animation moves the gift to the middle, so a change has to be made in both places.
    _giftBoxRectTransform->SetAnchoredPosition({510, -28});
    _giftTopRectTransform->SetRotation(0);
    _rewardCoinsCanvasGroup->SetAlpha(0);
    _rewardCoinsRectTransform->SetLocalScale({0.5f, 0.5f});
    _rewardCoinsRectTransform->SetAnchoredPosition({0, 0});
    const bool weekComplete = !week.empty() && snapshot.IsFullProgressComplete();
    // The gift's active state also carries the result of this test to C_Animate, which reads it
    // back to choose its branch.
    _giftBoxRectTransform->gameObject()->SetActive(weekComplete);
    if (weekComplete) {
        // Availability is read once, while filling. With a video ready the doubling button is the
        // one offered, otherwise the plain one; they share one place on the screen.
        const bool video = DataManager::Ads()->IsRewardedAdAvailable();
        _collectRewardDoubleButtonObject->SetActive(video);
        _collectRewardButtonObject->SetActive(!video);
    } else {
        _continueGameButtonObject->SetActive(true);
    }
}

// Without a gift the steps add up to about 3.4 s: 2.0 up to the branch, 0.4 in it and 1 for the
// buttons. With a gift the branch takes 2.4, which makes 5.4.
platform::Routine DailyStreakCounterResult::C_Animate() {
    const bool weekComplete = _giftBoxRectTransform->gameObject()->activeSelf();
    // Touches stay blocked for the whole routine. The release is near its end, and OnDisable makes
    // up for it if the routine is cut short.
    BlockInput(true);
    _groupCanvasGroup->SetAlpha(1);
    tween::Fade(_flameCanvasGroup, 1, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::Scale(*_flameGroupRectTransform, 1.0f, 0.4).SetEase(Ease::OutBack).SetId(TWEEN_ID);
    co_await Wait::Seconds(0.2);
    // The number and the caption come in one after the other, 0.2 s apart, each overlapping the
    // 0.4 s tween before it.
    for (auto [group, rect] : {std::pair{_streakValueTextCanvasGroup, _streakValueTextRectTransform},
                               std::pair{_streakTextCanvasGroup, _streakTextRectTransform}}) {
        tween::Fade(group, 1, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        tween::Scale(*rect, 1.0f, 0.4).SetEase(Ease::OutBack).SetId(TWEEN_ID);
        co_await Wait::Seconds(0.2);
    }
    tween::Fade(_progressGroupCanvasGroup, 1, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    co_await Wait::Seconds(0.4);
    // Adds the last segment. The wait below is as long as this tween, so the number changes and
    // the flame lights as the bar reaches the day.
    tween::Size(*_progressBarRectTransform,
                {BarWidth(_completedDaysAmount), _progressBarRectTransform->sizeDelta().y}, 0.6)
        .SetEase(Ease::OutQuad)
        .SetId(TWEEN_ID);
    co_await Wait::Seconds(0.6);
    _streakValueText->SetText(Notation::SpacedNumber(_dailyStreakResult->StreakAmount()));
    if (_completedDayIndex >= 0) _daysList[static_cast<size_t>(_completedDayIndex)]->AnimFlame();
    // The earlier scale tweens on these two objects have ended by now, so the punch does not
    // compete with them for the same scale.
    for (platform::RectTransform* rect : {_flameGroupRectTransform, _streakValueTextRectTransform})
        tween::PunchScale(*rect, {0.1f, 0.1f}, 0.6, 1, 1).SetEase(Ease::InExpo).SetId(TWEEN_ID);
    co_await Wait::Seconds(0.4);
    if (weekComplete) {
        co_await Wait::Seconds(0.6);
        // The bar has a canvas group of its own, so it can fade out while the day elements stay.
        tween::Fade(_progressBarCanvasGroup, 0, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        // The three gift tweens are chained by delays: it slides for 0.5 s, has finished growing
        // at 0.2 + 0.5 = 0.7, and the lid turns from 0.7 to 1.0. Changing one duration means
        // changing the delays and waits that follow.
        tween::MoveX(*_giftBoxRectTransform, 0, 0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        tween::Scale(*_giftBoxRectTransform, 1.5f, 0.5).SetDelay(0.2).SetEase(Ease::OutSine).SetId(TWEEN_ID);
        tween::Rotate(*_giftTopRectTransform, 120, 0.3).SetDelay(0.7).SetEase(Ease::OutBack).SetId(TWEEN_ID);
        // 0.85 s falls halfway through the lid's turn, where the sound starts. The further 0.15
        // brings the coins in just as the lid is open.
        co_await Wait::Seconds(0.85);
        if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_reward);
        co_await Wait::Seconds(0.15);
        tween::Fade(_rewardCoinsCanvasGroup, 1, 0.8).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        tween::Scale(*_rewardCoinsRectTransform, 1.0f, 0.8).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        // Two moves on the same axis, kept apart by the delay: up to 200 in 0.4 s, then a bouncing
        // fall from 0.4 to 1.0. The wait after them is 0.8, so the buttons begin to appear during
        // the last 0.2 of the fall.
        tween::MoveY(*_rewardCoinsRectTransform, 200, 0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        tween::MoveY(*_rewardCoinsRectTransform, 0, 0.6)
            .SetDelay(0.4)
            .SetEase(Ease::OutBounce)
            .SetId(TWEEN_ID);
        tween::Fade(_giftBoxCanvasGroup, 0, 0.4).SetDelay(0.4).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
        co_await Wait::Seconds(0.8);
    } else {
        co_await Wait::Seconds(0.4);
    }
    tween::Fade(_buttonsGroupCanvasGroup, 1, 1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::MoveY(*_buttonsGroupRectTransform, 0, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID);
    co_await Wait::Seconds(1);
    BlockInput(false);
    // Set last, so a button press has no effect until the routine has run to its end.
    _isWaiting = true;
}

void DailyStreakCounterResult::Button_Continue() {
    if (!_isWaiting) return;
    // Cleared before hiding, so a second press during the fade is ignored and the reveal is not
    // started twice.
    _isWaiting = false;
    HideAnim();
}

void DailyStreakCounterResult::Button_CollectRewardSingle() {
    if (!_isWaiting || _isCollected) return;
    _isWaiting = false;
    // Marks the reward as taken. This button changes no coin balance itself; it goes straight to
    // the collecting animation.
    _isCollected = true;
    RunCollect();
}

void DailyStreakCounterResult::Button_CollectRewardDouble() {
    if (!_isWaiting || _isCollected) return;
    // _isCollected stays false until the reward callback, because the video may end without one
    // and the player must then be able to press again.
    _isWaiting = false;
    _buttonsGroupCanvasGroup->SetBlocksRaycasts(false);
    // The first callback handles the end of the video and the second the reward. Both test
    // _isCollected: a close after the reward leaves the buttons off, and a repeated reward adds
    // nothing.
    DataManager::Ads()->ShowRewardedAd(
        [this] {
            // Closed without a reward, or none could be shown: the buttons take touches again.
            if (_isCollected) return;
            _buttonsGroupCanvasGroup->SetBlocksRaycasts(true);
            _isWaiting = true;
        },
        [this] {
            if (_isCollected) return;
            _isCollected = true;
            _rewardCoinsValueLabel->SetText(TimesText(2 * kWeekReward));
            // Adds kWeekReward once, although the label now shows twice that amount.
            DataManager::UserInventory()->ModifyCoinsValue(kWeekReward, false);
            InventoryAPI::DailyStreakCounterReward(kWeekReward);
            RunCollect();
        });
}

void DailyStreakCounterResult::RunCollect() {
    // The video path has done this already; the single path relies on it here.
    _buttonsGroupCanvasGroup->SetBlocksRaycasts(false);
    // Without a canvas manager or a coin counter the flight is skipped, and the rest of the
    // sequence still runs and ends in HideAnim.
    if (MasterCanvasManager::Instance && _shopCoinsIconRectTransform)
        MasterCanvasManager::Instance->ShowFlyingItems(E_ItemType::coins, 10, _rewardCoinsRectTransform,
                                                       _shopCoinsIconRectTransform, 0.01f);
    DataManager::UserInventory()->RunDelayedCoinsUpdate(0.8f);
    tween::Fade(_buttonsGroupCanvasGroup, 0, 1).SetEase(Ease::OutQuad).SetId(TWEEN_ID);
    tween::MoveY(*_buttonsGroupRectTransform, -80, 1).SetEase(Ease::OutExpo).SetId(TWEEN_ID);
    // 1.5 s leaves the 1 s button tweens time to finish before the group starts to fade.
    platform::Scheduler::Current().CallDelayed(this, 1.5, [this] { HideAnim(); });
}

void DailyStreakCounterResult::HideAnim() {
    BlockInput(true);
    _groupCanvasGroup->SetInteractable(false);
    // The object is switched off only after the fade, while the call below starts the reveal
    // during it.
    tween::Fade(_groupCanvasGroup, 0, 0.5).SetEase(Ease::OutQuad).SetId(TWEEN_ID).OnComplete([this] {
        _groupObject->SetActive(false);
    });
    // The reveal takes over at once and lets touches through when it is done.
    _gameResultScreen->ForceResultScreenBehaviour();
}

void DailyStreakCounterResult::OnDisable() {
    // Lifts the block only when the routine is interrupted. After a normal run the routine has
    // ended, so hiding the group does not lift a block that the reveal may be holding.
    if (_animHandle.IsRunning()) BlockInput(false);
    _animHandle.Kill();
    _isWaiting = false;
}

// Wires the fields that would otherwise be set in the scene and leaves the group inactive until
// ShowGroup. The coin counter's icon is not among them; ShowGroup fetches it on each call.
DailyStreakCounterResult* BuildDailyStreakCounterResult(platform::GameObject* p_group,
                                                        GameResultScreenController* p_screen) {
    using namespace platform;
    using G = E_SkinGroup;
    auto* part = p_group->AddComponent<DailyStreakCounterResult>();
    part->_groupObject = p_group;
    part->_groupCanvasGroup = p_group->AddComponent<CanvasGroup>();
    part->_gameResultScreen = p_screen;
    part->_dailyStreakResult = DataManager::DailyStreakCounterResult();

    GameObject* flame = ui::CreateObject(p_group, "Flame");
    ui::Place(flame, {0.5f, 0.5f}, {0, 420}, {340, 340});
    part->_flameCanvasGroup = flame->AddComponent<CanvasGroup>();
    part->_flameGroupRectTransform = &flame->rectTransform();
    boardui::Icon(flame, "Icon", "local_fire_department", 340, G::error)->rectTransform().Stretch();
    part->_streakValueText = boardui::SkinText(p_group, "StreakValue", "", 120, G::primary, true);
    ui::Place(part->_streakValueText->gameObject(), {0.5f, 0.5f}, {0, 170}, {900, 150});
    part->_streakValueText->SetAutoSize(true, 60, 120);
    part->_streakValueTextCanvasGroup = part->_streakValueText->gameObject()->AddComponent<CanvasGroup>();
    part->_streakValueTextRectTransform = &part->_streakValueText->rectTransform();
    Text* caption =
        boardui::KeyText(p_group, "Caption", "daily_streak_result_caption", 52, G::text_primary, true);
    ui::Place(caption->gameObject(), {0.5f, 0.5f}, {0, 50}, {900, 80});
    part->_streakTextCanvasGroup = caption->gameObject()->AddComponent<CanvasGroup>();
    part->_streakTextRectTransform = &caption->rectTransform();

    const DailyStreakWeekViews week = BuildDailyStreakWeek(p_group, "Progress");
    GameObject* progress = week.group;
    // The row's own size is passed back in, so that placing it does not change it.
    ui::Place(progress, {0.5f, 0.5f}, {0, -170}, progress->rectTransform().sizeDelta());
    part->_progressGroupCanvasGroup = progress->AddComponent<CanvasGroup>();
    part->_progressBarRectTransform = week.bar;
    part->_progressBarCanvasGroup = week.bar->gameObject()->AddComponent<CanvasGroup>();
    part->_daysList = week.days;

    // The gift and the coins are children of the week row, so their positions are in its units and
    // shrink with its 0.8 scale: 510 here is 408 in the group.
    GameObject* gift = ui::CreateObject(progress, "Gift");
    ui::Place(gift, {0.5f, 0.5f}, {510, -28}, {200, 200});
    part->_giftBoxCanvasGroup = gift->AddComponent<CanvasGroup>();
    part->_giftBoxRectTransform = &gift->rectTransform();
    Image* box = boardui::SkinImage(gift, "Box", G::secondary, 20);
    ui::Place(box->gameObject(), {0.5f, 0.5f}, {0, -24}, {160, 124});
    Image* top = boardui::SkinImage(gift, "Top", G::secondary, 14);
    RectTransform& topRect = top->rectTransform();
    topRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The lid turns about its lower left corner, as on a hinge. At -92 and 184 wide it is centred
    // over the box, and 38 = -24 + 124 / 2 is the box's upper edge.
    topRect.SetPivot({0, 0});
    topRect.SetSizeDelta({184, 60});
    topRect.SetAnchoredPosition({-92, 38});
    part->_giftTopRectTransform = &topRect;
    WinStreakGiftLooks::Dress(E_GiftType::gold, top, box);
    GameObject* coins = ui::CreateObject(progress, "RewardCoins");
    ui::Place(coins, {0.5f, 0.5f}, {0, 0}, {300, 200});
    part->_rewardCoinsCanvasGroup = coins->AddComponent<CanvasGroup>();
    part->_rewardCoinsRectTransform = &coins->rectTransform();
    Image* coin = boardui::Icon(coins, "Coin", "monetization_on", 120, G::text_shop_offer);
    ui::Place(coin->gameObject(), {0.5f, 1}, {0, 0}, {120, 120});
    part->_rewardCoinsValueLabel = boardui::SkinText(coins, "Value", "", 56, G::text_primary, true);
    ui::Place(part->_rewardCoinsValueLabel->gameObject(), {0.5f, 0}, {0, 0}, {300, 76});

    GameObject* buttons = ui::CreateObject(p_group, "Buttons");
    ui::Place(buttons, {0.5f, 0}, {0, 0}, {1080, 600});
    part->_buttonsGroupCanvasGroup = buttons->AddComponent<CanvasGroup>();
    part->_buttonsGroupRectTransform = &buttons->rectTransform();
    // The three buttons get the same place and size, which works because FillGroup activates one
    // of them at a time.
    const auto button = [&](const char* p_name, const char* p_key,
                            void (DailyStreakCounterResult::*p_action)()) {
        MultiTargetButton* made =
            boardui::MultiButton(buttons, p_name, p_key, G::primary, G::dialog_background_primary, 60, 54);
        ui::Place(made->gameObject(), {0.5f, 0}, {0, 285}, {760, 150});
        // The listener keeps a plain pointer to the part, which sits on the group above these
        // buttons.
        made->onClick.AddListener([part, p_action] { (part->*p_action)(); });
        return made->gameObject();
    };
    part->_continueGameButtonObject =
        button("Continue", "continue", &DailyStreakCounterResult::Button_Continue);
    part->_collectRewardButtonObject =
        button("CollectSingle", "collect", &DailyStreakCounterResult::Button_CollectRewardSingle);
    part->_collectRewardDoubleButtonObject = button("CollectDouble", "daily_streak_collect_double",
                                                    &DailyStreakCounterResult::Button_CollectRewardDouble);
    p_group->SetActive(false);
    return part;
}

}  // namespace gridlark
