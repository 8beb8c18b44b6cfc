/*
 * Draws the roadmap event's state and decides what happens at the player's place on the path.
 * ShowScreen opens through InitScreen, which copies the event data, fills the texts, has the
 * scroller lay out the path and then branches on the current level's type: a level gets the play
 * button, while a chest or medal is scrolled to and its screen opened. When a prize screen closes,
 * AfterClaimMoveAnimation redraws the path and makes the same choice for the next place. The
 * countdown and the delayed rebuild run as routines that closing the screen kills.
 */
#include "board/RoadmapEventsScreenController.h"

#include <fmt/format.h>

#include "board/RoadmapEventsScroller.h"
#include "board/RoadmapMedalScreenController.h"
#include "engine/SudokuGameSO.h"
#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/RoadmapEventNames.h"
#include "foundation/RoadmapMedalFrame.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "services/AdsManager.h"
#include "services/ApiManager.h"
#include "services/RoadmapEventsAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;
using T = E_RoadmapLevelType;

RoadmapEventsSO& Events() { return *DataManager::RoadmapEvents(); }
RoadmapLevelsSO& Levels() { return *DataManager::RoadmapLevels(); }

bool IsMedal(T p_type) {
    return p_type == T::bronze_medal || p_type == T::silver_medal || p_type == T::gold_medal;
}

}  // namespace

// The subscriptions are made once and not dropped when the screen closes, so the handlers also run
// while it is shut. That is why each of them checks IsScreenOpen first.
void RoadmapEventsScreenController::Awake() {
    ScreenBase::Awake();
    _subscriptions += Events().OnRoadmapScreenUpdate.Subscribe(
        [this](const RoadmapEventData& p_data) { RoadmapScreenUpdateHandle(p_data); });
    _subscriptions += Events().OnRoadmapLevelsFix.Subscribe([this] { RoadmapLevelsFixHandle(); });
    _subscriptions +=
        SoftCloseManager::OnAfterSoftClose.Subscribe([this] { RoadmapScreenTimerUpdateHandle(); });
}

void RoadmapEventsScreenController::ShowScreen(bool p_Open) {
    ScreenBase::ShowScreen(p_Open);
    if (p_Open) {
        InitScreen(true);
        return;
    }
    // Emptying the list also stops a row that is still collapsing. Killing both handles keeps the
    // countdown and a pending rebuild from writing to a closed screen.
    _scroller->ClearRoadmapList();
    _timerLeftHandle.Kill();
    _reinitHandle.Kill();
    // The next event is learnt from a reload once this one is over.
    if (!Events().IsEventActive()) ApiManager::UserAuthRegister()->UserReload();
}

// Runs on opening and again on an open screen after a levels fix. The second case passes false,
// which skips the request and redraws from the data already held.
void RoadmapEventsScreenController::InitScreen(bool p_CallAPI) {
    if (p_CallAPI) RoadmapEventsAPI::RoadmapEvent();
    _eventData = Events().EventData();
    const std::string eventName = fmt::format("event_{}_upper", RoadmapEventName(_eventData.currentEvent));
    _eventNameText->SetText(boardui::KeyValueWith("roadmap_event_name_upper", "{event_name}",
                                                  LocalizationManager::GetKeyValue(eventName)));
    _playersText->SetText(Notation::SpacedNumber(_eventData.playersAmount));
    _rankText->SetText(_eventData.CurrentRankPosition());
    // Needs a medal to show and an awards screen in the catalogue. A player's first medal turns
    // the button on later, in AfterMedalClaimFlyingAnimation.
    _awardsButtonObject->SetActive(DataManager::UserProgress()->HasAnyRoadmapMedal() &&
                                   ScreenCatalog::Find(E_ScreenName::RoadmapAwards));
    // The picture is twice as high as the screen is wide.
    const float width = screenObject->rectTransform().rect().width;
    _backgroundImage->rectTransform().SetSizeDelta({width, 2 * width});
    // The picture may arrive after the screen is gone, so the callback tests the token before it
    // touches a member.
    const platform::LifeToken alive = Lifetime();
    DataManager::RoadmapDatabase()->LoadLocalBackground(
        _eventData.currentEvent, [this, alive](std::shared_ptr<const platform::Sprite> p_sprite) {
            if (!platform::IsAlive(alive)) return;
            _backgroundImage->SetSprite(std::move(p_sprite));
            _backgroundImage->gameObject()->SetActive(true);
        });
    const RoadmapLevelData current = Levels().CurrentLevelData();
    // The event goes in first: UpdateData reloads the rows, and cells are given the event as they
    // are filled.
    _scroller->SetEvent(_eventData.currentEvent);
    _scroller->UpdateData(current.levelType);
    _flyingMedalRT->gameObject()->SetActive(false);
    // Hidden until a branch below shows it. At a chest or medal it stays hidden until the prize is
    // claimed and the path has moved on to a level.
    _playButtonObject->SetActive(false);
    if (current.levelType == T::current) {
        UpdateButtonData(false);
        _scroller->AnimateLevel(current.levelIndex, T::current, false);
    } else if (current.levelType == T::locked) {
        UpdateButtonData(false);
    } else if (current.levelType == T::reward) {
        // UpdateData has left the view one row below the prize. The move waits 0.5 s and scrolls
        // for 1 s, so the chest opens about 1.5 s from here.
        _scroller->MoveToNextLevelAction([this] { OpenChest(); }, true);
    } else if (IsMedal(current.levelType)) {
        _scroller->MoveToNextLevelAction([this, type = current.levelType] { OpenMedal(type); }, true);
    }
    if (Events().IsEventActive()) {
        StartTimerLeft(_eventData.secondsToEnd);
    } else {
        // On a rebuild an earlier countdown may still be running and would write the time over the
        // finished text.
        _timerLeftHandle.Kill();
        _timeLeftText->SetText(LocalizationManager::GetKeyValue("finished_capital"));
        _timeLeftIcon->SetActive(false);
    }
}

// With LastCompleteIndex at 4 the label reads level 5. Once the event is over the label is still
// set, but the button is hidden and the animation skipped.
void RoadmapEventsScreenController::UpdateButtonData(bool p_PlayShowAnim) {
    _playButtonText->SetText(boardui::KeyValueWith("play_level_number", "{level_number}",
                                                   std::to_string(Levels().LastCompleteIndex() + 1)));
    const bool active = Events().IsEventActive();
    _playButtonObject->SetActive(active);
    if (!p_PlayShowAnim || !active) return;
    // A show still in progress would pull against the new one, so it is stopped by its id before
    // the start values are set: transparent and 100 units low, then one second to full alpha and y
    // 0.
    platform::Tweens::Current().Kill(_animId);
    _playButtonCG->SetAlpha(0);
    _playButtonRT->SetAnchoredPosition({0, -100});
    platform::tween::Fade(_playButtonCG, 1, 1).SetEase(Ease::OutQuad).SetId(_animId);
    platform::tween::MoveY(*_playButtonRT, 0, 1).SetEase(Ease::OutBack).SetId(_animId);
}

// Replace keeps a single countdown. Two at once would both lower _secondsLeft, and the time would
// run out twice as fast.
void RoadmapEventsScreenController::StartTimerLeft(int32_t p_seconds) {
    _secondsLeft = p_seconds;
    _timerLeftHandle.Start(this, C_TimerLeft(), platform::StartMode::Replace);
}

// From 3 the text shows 3, 2 and 1, then the finished text, and the play button goes away. Zero or
// less skips the loop and ends at once.
platform::Routine RoadmapEventsScreenController::C_TimerLeft() {
    while (_secondsLeft > 0) {
        _timeLeftText->SetText(
            boardui::KeyValueWith("timer_left", "{timer_value}", Notation::ShortDate(_secondsLeft)));
        _timeLeftIcon->SetActive(true);
        // Lowered before the wait, so SecondsLeft() is one behind the text: while 3 is shown it
        // returns 2.
        --_secondsLeft;
        co_await Wait::Seconds(0.99);
    }
    _timeLeftText->SetText(LocalizationManager::GetKeyValue("finished_capital"));
    _timeLeftIcon->SetActive(false);
    _playButtonObject->SetActive(false);
}

// Takes over the players, the rank and the time, and leaves the path alone, so an answer that
// arrives late does not disturb a running move.
void RoadmapEventsScreenController::RoadmapScreenUpdateHandle(const RoadmapEventData& p_Data) {
    if (!IsScreenOpen()) return;
    _eventData.playersAmount = p_Data.playersAmount;
    _eventData.rankPosition = p_Data.rankPosition;
    _playersText->SetText(Notation::SpacedNumber(p_Data.playersAmount));
    _rankText->SetText(p_Data.CurrentRankPosition());
    StartTimerLeft(p_Data.secondsToEnd);
}

// A further fix during the wait restarts it, so a burst of fixes ends in one rebuild.
void RoadmapEventsScreenController::RoadmapLevelsFixHandle() {
    if (IsScreenOpen()) _reinitHandle.Start(this, C_ReinitLater(), platform::StartMode::Replace);
}

platform::Routine RoadmapEventsScreenController::C_ReinitLater() {
    co_await Wait::Frames(3);
    InitScreen(false);
}

// Restarts from the seconds the event data holds now instead of carrying on from _secondsLeft.
void RoadmapEventsScreenController::RoadmapScreenTimerUpdateHandle() {
    if (IsScreenOpen() && Events().IsEventActive()) StartTimerLeft(Events().EventData().secondsToEnd);
}

// The animation starts before the chest's screen opens; a second later the emptied row begins to
// close.
void RoadmapEventsScreenController::OpenChest() {
    _scroller->AnimateLevel(Levels().CurrentLevelData().levelIndex, T::reward, false);
    ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapReward);
}

void RoadmapEventsScreenController::OpenMedal(E_RoadmapLevelType p_type) {
    _scroller->AnimateLevel(Levels().CurrentLevelData().levelIndex, p_type, false);
    // The last flight left the medal at a scale of 0.1. Its size, frame and picture are made ready
    // here, and it stays hidden until the medal's screen closes.
    _flyingMedalRT->SetLocalScale({1, 1});
    boardui::SkinOf(_flyingMedalFrame)->ChangeColor(RoadmapMedalFrame(p_type));
    const platform::LifeToken alive = Lifetime();
    DataManager::RoadmapDatabase()->LoadLocalMedal(
        _eventData.currentEvent, [this, alive](std::shared_ptr<const platform::Sprite> p_sprite) {
            if (platform::IsAlive(alive)) _flyingMedalImage->SetSprite(std::move(p_sprite));
        });
    // The data has to be in place before the screen opens, since the claim there uses this event
    // and medal type.
    if (auto* medal =
            ScreensManager::Instance->GetScreen<RoadmapMedalScreenController>(E_ScreenName::RoadmapMedal))
        medal->SetScreenData(_eventData, p_type);
    ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapMedal);
}

// Expects the prize to be marked as completed already, because ForceUpdateData places the path by
// the stored progress. The move does not scroll here; it just waits half a second and runs the
// action.
void RoadmapEventsScreenController::AfterClaimMoveAnimation() {
    if (!IsScreenOpen()) return;  // everything was closed at once: the path is drawn afresh when it opens
    _scroller->ForceUpdateData();
    _scroller->MoveToNextLevelAction(
        [this] {
            // Read when the move ends, so it is the place after the claimed prize. Passing true
            // keeps AnimateLevel from collapsing a row.
            const RoadmapLevelData current = Levels().CurrentLevelData();
            _scroller->AnimateLevel(current.levelIndex, current.levelType, true);
            // The next position may be another chest or medal: it opens in turn.
            if (current.levelType == T::reward) return OpenChest();
            if (IsMedal(current.levelType)) return OpenMedal(current.levelType);
            platform::Scheduler::Current().CallDelayed(this, 0.5, [this] { UpdateButtonData(true); });
        },
        false);
}

// Relies on OpenMedal having prepared the flying medal. Without an awards screen the medal still
// flies, but the button stays hidden and does not bounce.
void RoadmapEventsScreenController::AfterMedalClaimFlyingAnimation(platform::Vector2 p_MedalPosition) {
    if (!IsScreenOpen()) return;
    const bool awards = ScreenCatalog::Find(E_ScreenName::RoadmapAwards) != nullptr;
    _awardsButtonObject->SetActive(awards);
    platform::RectTransform& parent = *_flyingMedalRT->parent();
    _flyingMedalRT->SetAnchoredPosition(parent.InverseTransformPoint(p_MedalPosition));
    _flyingMedalRT->gameObject()->SetActive(true);
    const platform::Vector2 target = parent.InverseTransformPoint(_flyingMedalTargetRT->position());
    const char* id = "roadmapMedalFlight";
    // The two easings bend the flight: at 0.25 s the medal has covered half the way in y but about
    // 3% in x. The shrinking starts at 0.2 s and lasts 0.3 s, so it ends with the move at 0.5 s
    // and then hides the medal.
    platform::tween::MoveY(*_flyingMedalRT, target.y, 0.5).SetEase(Ease::InOutQuad).SetId(id);
    platform::tween::MoveX(*_flyingMedalRT, target.x, 0.5).SetEase(Ease::InQuint).SetId(id);
    platform::tween::Scale(*_flyingMedalRT, 0.1f, 0.3)
        .SetDelay(0.2)
        .SetEase(Ease::InQuad)
        .SetId(id)
        .OnComplete([this] { _flyingMedalRT->gameObject()->SetActive(false); });
    if (!awards) return;
    // The button swells as the medal lands: up to 1.4 between 0.5 and 0.7 s, back to 1 by 0.8 s.
    platform::tween::Scale(*_awardsButtonRT, 1.4f, 0.2).SetDelay(0.5).SetEase(Ease::InQuad).SetId(id);
    platform::tween::Scale(*_awardsButtonRT, 1.0f, 0.1).SetDelay(0.7).SetId(id);
}

// Static, so the ad's callback holds no pointer to this screen. The board is created before the
// game screen is shown.
void RoadmapEventsScreenController::PlayCurrentLevel() {
    DataManager::GameData()->CreateRoadmapSudokuBoard(
        E_SudokuType::roadmap_event, Levels().CurrentLevelData(), Events().EventData().serverEventWeek);
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::Game);
}

void RoadmapEventsScreenController::ButtonPlayLevel() {
    DataManager::Ads()->ShowInterstitialAd(PlayCurrentLevel);
}

void RoadmapEventsScreenController::ButtonAwards() {
    if (ScreenCatalog::Find(E_ScreenName::RoadmapAwards))
        ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapAwards);
}

}  // namespace gridlark
