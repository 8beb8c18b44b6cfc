/*
 * Draws the tower, plays the animation for the event's pending outcome and offers the next or the
 * saved level. Opening the screen hides the tower, blocks input and asks for the event data; the
 * answer leads to a redraw from the stored state. That redraw starts the intro, climb or fall
 * routine, or frees the input at once when nothing is pending. A climb that ends in a gift leaves
 * its last steps to the handler that runs when the reward is claimed. A separate countdown shows
 * the time left and leads to the event-over screen.
 */
#include "board/WinStreakEventScreenController.h"

#include <fmt/format.h>

#include <algorithm>
#include <regex>

#include "board/ContinueGameButtonElement.h"
#include "board/WinStreakInfoScreenController.h"
#include "board/WinStreakLevelCellview.h"
#include "engine/SudokuGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/Notation.h"
#include "foundation/ParticlesManager.h"
#include "foundation/Pool.h"
#include "foundation/ScreensManager.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/UserDataSO.h"
#include "services/WinStreakEventAPI.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;

WinStreakEventSO& Event() { return *DataManager::WinStreakEvent(); }

// The 48-hour rule of the tower's games: a player back after a long absence starts at once, once;
// otherwise an interstitial comes first.
void AfterInterstitialRule(std::function<void()> p_start) {
    UserDataSO& user = *DataManager::UserData();
    if (user.HasPassed48hFromLastSession()) {
        user.Reset48hSessionTrigger();
        p_start();
    } else {
        DataManager::Ads()->ShowInterstitialAd(std::move(p_start));
    }
}

void OpenEventOver() {
    ScreensManager::Instance->CloseAllScreens();
    auto* info =
        ScreensManager::Instance->GetScreen<WinStreakInfoScreenController>(E_ScreenName::WinStreakInfo);
    if (info) info->SetScreenType(E_WinStreakInfoScreenType::Closed);
    ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakInfo);
}

}  // namespace

void WinStreakEventScreenController::Awake() {
    ScreenBase::Awake();
    _subscriptions += Event().OnEventDataProcessed.Subscribe([this] { UpdateScreenEvent(); });
    _subscriptions += Event().OnRewardClaimed.Subscribe([this] { RewardClaimedhandler(); });
    _subscriptions += SoftCloseManager::OnAfterSoftClose.Subscribe(
        [this] { UpdateTimeLeftTimer(SoftCloseManager::SoftCloseMinutes() >= 30); });
    _subscriptions +=
        towerScrollRect->onValueChanged.Subscribe([this](platform::Vector2) { ShowCellsInView(); });
}

// A tall tower keeps only the storeys in and near the view active, so that its frames while it scrolls
// cost what the view shows.
void WinStreakEventScreenController::ShowCellsInView() {
    // Scrolled by 500 with a view 1340 high, the view spans 500 to 1840 from the content's top,
    // and kKeptBeyondView widens that at both ends. A cell is tested by its top and bottom edges,
    // so a partly visible one stays active. Inactive cells remain in _placedCells, so CellOfLevel
    // still finds them.
    const float scrolled = parentContainerRT->anchoredPosition().y;
    const float view = towerScrollRect->rectTransform().rect().height;
    for (WinStreakLevelCellview* cell : _placedCells) {
        const float top = -cell->rectTransform().anchoredPosition().y;
        const bool near =
            top + _cellviewHeight >= scrolled - kKeptBeyondView && top <= scrolled + view + kKeptBeyondView;
        if (cell->gameObject()->activeSelf() != near) cell->gameObject()->SetActive(near);
    }
}

void WinStreakEventScreenController::ShowScreen(bool p_open) {
    ScreenBase::ShowScreen(p_open);
    if (!p_open) {
        // A countdown left running could still open the event-over screen over whatever is shown
        // by then.
        _timerHandle.Kill();
        return;
    }
    // The tower stays invisible until UpdateScreenEvent has redrawn it, so the previous drawing
    // does not show while the data is requested.
    _towerCG->SetAlpha(0);
    _hasDrawnTower = false;
    InitScreenBehaviour();
    DataManager::Ads()->ShowBanner(false);
}

void WinStreakEventScreenController::InitScreenBehaviour() {
    BlockScreenInteraction(true);
    Event().UpdateCurrentScreenbehaviour();
    ShowTimeLeft();
    UpdateButtonData(false);
    // The helper fills one placeholder, so the closing tag needs a second pass; the braces are
    // escaped because they are quantifier signs in a regular expression.
    _eventMessageText->SetText(
        std::regex_replace(boardui::KeyValueWith("winstreak_main_message", "{style_open}", "<b>"),
                           std::regex("\\{style_close\\}"), "</b>"));
    // The stored tower is drawn when the server does not answer in time.
    WinStreakEventAPI::EventData([this] { UpdateScreenEvent(); });
}

void WinStreakEventScreenController::ShowTimeLeft() {
    if (Event().IsEventActive()) {
        StartTimer();
    } else {
        _timerHandle.Kill();
        _timeLeftText->SetText(LocalizationManager::GetKeyValue("finished_capital"));
    }
}

void WinStreakEventScreenController::UpdateScreenEvent() {
    if (!IsScreenOpen()) return;
    WinStreakEventSO& event = Event();
    event.UpdateCurrentScreenbehaviour();
    ShowTimeLeft();
    // Scrolling and the tag come after the tower is built: the scroll range follows from the
    // content height, and the tag looks its cell up in _placedCells.
    CreateTowerUI();
    _hasDrawnTower = true;
    const E_EventBehaviour behaviour = event.CurrentEventBehaviour();
    towerScrollRect->SetVerticalNormalizedPosition(behaviour == E_EventBehaviour::firstTimeEnter
                                                       ? 1.0f
                                                       : GetLevelScrollPosition(event.CurrentStreaklevel()));
    PutProgressTagInLevel(event.CurrentStreaklevel());
    platform::tween::Fade(_towerCG, 1, 0.25);
    switch (behaviour) {
        case E_EventBehaviour::firstTimeEnter:
            StartBehaviour(C_TowerIntroAnimation());
            break;
        case E_EventBehaviour::levelWin:
            StartBehaviour(C_ClimbLevelAnimation());
            break;
        case E_EventBehaviour::levelfailed:
            StartBehaviour(C_FallLevelAnimation());
            break;
        case E_EventBehaviour::none:
            // A gift still waits on this level when the gift screen was left by closing the app.
            UpdateButtonData(false);
            BlockScreenInteraction(false);
            break;
    }
}

void WinStreakEventScreenController::StartBehaviour(platform::Routine p_routine) {
    // The request's callback and OnEventDataProcessed both lead to UpdateScreenEvent, so one
    // opening can get here twice. Replacing the running routine keeps two animations from driving
    // the same tag and scroll position.
    _behaviourHandle.Start(this, std::move(p_routine), platform::StartMode::Replace);
}

void WinStreakEventScreenController::CreateTowerUI() {
    const WinStreakEventSO& event = Event();
    const int32_t h = event.TowerHeight();
    // These lists describe the last drawing and are emptied before the pools hand their objects
    // out again; otherwise a level could match a stale cell.
    _CheckpointAnchorList.clear();
    _placedCells.clear();
    for (Pool* pool : {topCellviewPool, levelCellviewPool, baseCellviewPool}) pool->DisableAll();
    if (!event.HasTowerGeneratedData()) {
        // No tower yet (or a finished run): nothing to draw and nothing to play.
        _towerGeneratedHeight = 0;
        parentContainerRT->SetSizeDelta({parentContainerRT->sizeDelta().x, 0});
        return;
    }
    _towerGeneratedHeight = kTopRoom + static_cast<float>(h + 1) * _cellviewHeight + kBaseRoom;
    parentContainerRT->SetSizeDelta({parentContainerRT->sizeDelta().x, _towerGeneratedHeight});
    auto place = [this](Pool* p_pool, float p_offset) {
        platform::GameObject* object = p_pool->GetObject(false);
        object->SetParent(parentContainerRT->gameObject());
        object->rectTransform().SetLocalScale({1, 1});
        object->rectTransform().SetAnchoredPosition({0, -p_offset});
        object->SetActive(true);
        return object;
    };
    place(topCellviewPool, _topSpacing);
    float offset = _topSpacing + _cellviewHeight;
    const std::vector<WinStreaklevelData>& levels = event.TowerLevels();
    // The highest level goes first, right under the cap. Taking the lower of h and the last index
    // guards the vector: with h at 10 and eight entries the loop starts at 7, and with no entries
    // it does not run.
    for (int32_t level = std::min<int32_t>(h, static_cast<int32_t>(levels.size()) - 1); level >= 0; --level) {
        auto* cell = place(levelCellviewPool, offset)->GetComponent<WinStreakLevelCellview>();
        cell->SetData(levels[level], event.CurrentStreaklevel());
        _placedCells.push_back(cell);
        // Checkpoints are level 2 and the multiples of 5, 0 included. A full tower of height 12
        // lists 10, 5, 2, 0, so the last entry is the bottom level, and
        // GetCheckpointAnchorPosition relies on that order.
        if (level == 2 || level % 5 == 0)
            _CheckpointAnchorList.push_back({level, -(offset + _cellviewHeight / 2)});
        offset += _cellviewHeight;
    }
    place(baseCellviewPool, offset);
    // The tag rides on the tower, above its cells.
    _progressTagRT->gameObject()->SetAsLastSibling();
    ShowCellsInView();
}

WinStreakLevelCellview* WinStreakEventScreenController::CellOfLevel(int32_t p_level) const {
    for (WinStreakLevelCellview* cell : _placedCells)
        if (cell->Level() == p_level) return cell;
    return nullptr;
}

float WinStreakEventScreenController::GetLevelScrollPosition(int32_t p_level) const {
    // Maps a level to the scroll range, where 1 is the top: level 3 of 12 gives 0.25. A height of
    // 0 gives the bottom instead of a division by zero.
    const int32_t h = Event().TowerHeight();
    return h > 0 ? static_cast<float>(p_level) / static_cast<float>(h) : 0.0f;
}

// The tag and the cells share the content's space: a level's hook is its cell's centre.
float WinStreakEventScreenController::GetLevelRTHook(int32_t p_level) const {
    const WinStreakLevelCellview* cell = CellOfLevel(p_level);
    // A missing cell returns the tag's own y, so a move towards it goes nowhere. Otherwise half a
    // cell is taken off the top edge: a cell at -1000 with a height of 200 has its hook at -1100.
    if (!cell) return _progressTagRT->anchoredPosition().y;
    return cell->gameObject()->rectTransform().anchoredPosition().y - _cellviewHeight / 2;
}

void WinStreakEventScreenController::PutProgressTagInLevel(int32_t p_level) {
    _progressTagRT->gameObject()->SetActive(CellOfLevel(p_level) != nullptr);
    if (CellOfLevel(p_level))
        _progressTagRT->SetAnchoredPosition({_progressTagRT->anchoredPosition().x, GetLevelRTHook(p_level)});
}

float WinStreakEventScreenController::GetCheckpointAnchorPosition() const {
    // In a tower of height 12 a next level of 5 lands on the centre of cell 5, while 3 is not
    // listed and falls through to the last entry, level 0. An empty list leaves the tag where it
    // is.
    const int32_t next = Event().NextStreaklevel();
    for (const CheckpointAnchor& checkpoint : _CheckpointAnchorList)
        if (checkpoint.level == next) return checkpoint.position;
    return _CheckpointAnchorList.empty() ? _progressTagRT->anchoredPosition().y
                                         : _CheckpointAnchorList.back().position;
}

void WinStreakEventScreenController::UpdateTowerLevel(int32_t p_level, bool p_selected) {
    if (WinStreakLevelCellview* cell = CellOfLevel(p_level)) cell->UpdateLevelState(p_selected);
}

platform::Routine WinStreakEventScreenController::C_TowerIntroAnimation() {
    BlockScreenInteraction(true);
    co_await Wait::Frames(1);
    towerScrollRect->SetVerticalNormalizedPosition(1);
    co_await Wait::Seconds(0.5);
    // The tween is not awaited; the wait below repeats its 3 seconds, so the two numbers have to
    // change together, or input would return in mid-scroll.
    platform::tween::ScrollVertical(towerScrollRect, GetLevelScrollPosition(Event().CurrentStreaklevel()), 3)
        .SetEase(Ease::InOutQuad);
    co_await Wait::Seconds(3);
    BlockScreenInteraction(false);
    Event().SetTowerAnimWatched();
    // UpdateButtonData shows the button group only when the current behaviour is none, so the
    // behaviour has to be finished before that call.
    Event().FinishCurrentBehaviour();
    UpdateButtonData(true);
}

platform::Routine WinStreakEventScreenController::C_ClimbLevelAnimation() {
    WinStreakEventSO& event = Event();
    const int32_t current = event.CurrentStreaklevel();
    const int32_t next = event.NextStreaklevel();
    BlockScreenInteraction(true);
    towerScrollRect->SetVerticalNormalizedPosition(GetLevelScrollPosition(next));
    co_await Wait::Seconds(0.5);
    platform::tween::MoveY(*_progressTagRT, GetLevelRTHook(next), 1);
    co_await Wait::Seconds(1);
    UpdateTowerLevel(current, false);
    UpdateTowerLevel(next, true);
    if (next == event.TowerHeight()) {
        confettiParticles->TriggerByTime(1.5f);
        if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_firecracker, true);
    }
    // The gift screen opens only for a gift that still waits: a claimed one is never credited twice.
    if (!event.HasRewardToClaim()) {
        BlockScreenInteraction(false);
        event.FinishCurrentBehaviour();
        UpdateButtonData(true);
        co_return;
    }
    if (WinStreakLevelCellview* cell = CellOfLevel(next)) {
        // The top level keeps its gift in a different group from the other levels. The position is
        // stored before the gift is hidden and the reward screen opens.
        platform::RectTransform* gift =
            next == event.TowerHeight() ? cell->grandGiftGroupRT : cell->normalGiftGroupRT;
        event.SetCachedGiftPosition(gift->position());
    }
    co_await Wait::Seconds(0.4);
    if (WinStreakLevelCellview* cell = CellOfLevel(next)) cell->HideGift();
    // The routine ends here with input still blocked and the behaviour unfinished;
    // RewardClaimedhandler completes both. As the routine no longer counts as running, this flag
    // is what keeps the countdown from opening the event-over screen meanwhile.
    _giftScreenPending = true;
    ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakReward);
}

platform::Routine WinStreakEventScreenController::C_FallLevelAnimation() {
    WinStreakEventSO& event = Event();
    const int32_t current = event.CurrentStreaklevel();
    BlockScreenInteraction(true);
    towerScrollRect->SetVerticalNormalizedPosition(GetLevelScrollPosition(current));
    co_await Wait::Seconds(0.5);
    co_await Wait::Frames(1);
    platform::tween::MoveY(*_progressTagRT, GetCheckpointAnchorPosition(), 2).SetEase(Ease::OutQuart);
    platform::tween::ScrollVertical(towerScrollRect, GetLevelScrollPosition(event.NextStreaklevel()), 1);
    // Waits for the longer of the two tweens: the scroll takes 1 second, the tag 2.
    co_await Wait::Seconds(2);
    UpdateTowerLevel(current, false);
    event.FinishCurrentBehaviour();
    UpdateButtonData(true);
    BlockScreenInteraction(false);
}

void WinStreakEventScreenController::RewardClaimedhandler() {
    _giftScreenPending = false;
    BlockScreenInteraction(false);
    Event().FinishCurrentBehaviour();
    UpdateButtonData(true);
    if (WinStreakLevelCellview* cell = CellOfLevel(Event().CurrentStreaklevel())) cell->FadeInOpenedGift();
}

void WinStreakEventScreenController::UpdateButtonData(bool p_animate) {
    const WinStreakEventSO& event = Event();
    // Both are hidden first, so at most one shows. A saved tower game takes precedence over a new
    // level; a saved game of another type does not count.
    _playButtonObject->SetActive(false);
    _continueButtonObject->SetActive(false);
    const SudokuSavedDataSO& saved = *DataManager::SudokuSavedData();
    if (saved.IsSavedGameInProgress() && saved.sudokuType == E_SudokuType::win_streak_event) {
        _continueButtonObject->SetActive(true);
        _continueButtonElement->UpdateButtonData();
    } else if (event.HasTowerGeneratedData() && event.CurrentStreaklevel() < event.TowerHeight()) {
        // An empty or finished tower has no level to play.
        _playButtonObject->SetActive(true);
        // The number counts from one: at level 3 of 10 it is 4/10, the same level
        // ActionPlayLevelButton creates the board for.
        _playButtonText->SetText(boardui::KeyValueWith(
            "play_level_number", "{level_number}",
            fmt::format("{0}/{1}", event.CurrentStreaklevel() + 1, event.TowerHeight())));
    }
    _groupButtonsObject->SetActive(event.CurrentEventBehaviour() == E_EventBehaviour::none);
    if (!p_animate) {
        _groupButtonsCanvasGroup->SetAlpha(1);
        return;
    }
    // Stops a fade or slide still running from an earlier call, which would otherwise pull the
    // same values against the new pair.
    platform::Tweens::Current().Kill(_animId);
    _groupButtonsCanvasGroup->SetAlpha(0);
    _groupButtonsRectTransform->SetAnchoredPosition({0, -100});
    platform::tween::Fade(_groupButtonsCanvasGroup, 1, 1).SetEase(Ease::OutQuad).SetId(_animId);
    platform::tween::MoveY(*_groupButtonsRectTransform, 0, 1).SetEase(Ease::OutBack).SetId(_animId);
}

void WinStreakEventScreenController::PlayLevelbutton() { AfterInterstitialRule(ActionPlayLevelButton); }

void WinStreakEventScreenController::ActionPlayLevelButton() {
    DataManager::GameData()->CreateWinStreakSudokuBoard(Event().CurrentStreaklevel() + 1);
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
}

void WinStreakEventScreenController::ButtonContinueGame() {
    // The saved board is restored before the ad rule runs, whereas a new level's board is created
    // only in the action that follows it.
    DataManager::GameData()->ContinueSavedSudokuBoard();
    AfterInterstitialRule(ActionContinueSudoku);
}

void WinStreakEventScreenController::ActionContinueSudoku() {
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
}

void WinStreakEventScreenController::StartTimer() {
    _timerHandle.Start(this, C_Countdown(), platform::StartMode::Replace);
}

platform::Routine WinStreakEventScreenController::C_Countdown() {
    // The 64-bit seconds are clamped before the cast, so a far-off end cannot wrap around. From
    // here on the count is local: starting at 2, it shows 2, 1, 0 and then the finished text,
    // after three waits of 0.99 seconds.
    _timeLeft = static_cast<int32_t>(std::clamp<int64_t>(Event().SecondsToEnd(), INT32_MIN, INT32_MAX));
    auto show = [this] {
        _timeLeftText->SetText(
            boardui::KeyValueWith("timer_left", "{timer_value}", Notation::ShortDate(_timeLeft)));
    };
    show();
    co_await Wait::Seconds(0.99);
    while (_timeLeft > 0) {
        --_timeLeft;
        show();
        co_await Wait::Seconds(0.99);
    }
    _timeLeftText->SetText(LocalizationManager::GetKeyValue("finished_capital"));
    // A climb or a gift under way finishes first; the player leaves through it.
    if (!_behaviourHandle.IsRunning() && !_giftScreenPending) OpenEventOver();
}

void WinStreakEventScreenController::UpdateTimeLeftTimer(bool p_awayLong) {
    if (!IsScreenOpen()) return;
    // Restarting reads the remaining seconds anew, as the local count does not know how long the
    // player was away. After 30 minutes or more the event-over screen is not opened from here, and
    // a waiting gift also holds it back.
    StartTimer();
    if (!p_awayLong && !Event().IsEventActive() && !Event().HasRewardToClaim()) OpenEventOver();
}

}  // namespace gridlark
