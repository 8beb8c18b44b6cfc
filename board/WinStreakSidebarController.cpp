/*
 * Builds the event's sidebar button and keeps it in step with the event. ShowSidebar leads to a
 * refresh that hides every part, stops both timers and then turns on just what fits the event's
 * state. Two routines count seconds in memory, one towards the start while the group is hidden and
 * one towards the end with a visible text, and a callback links them to the sidebar manager.
 * FadeInGroup plays the reveal and shakes the pencil when there is progress the player hasn't
 * seen.
 */
#include "board/WinStreakSidebarController.h"

#include <fmt/format.h>

#include <algorithm>

#include "board/WinStreakInfoScreenController.h"
#include "events/SidebarEventsManager.h"
#include "events/WinStreakEventSO.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::Ease;
using platform::Wait;

WinStreakEventSO& Event() { return *DataManager::WinStreakEvent(); }

// Clamps before narrowing, so a moment already past gives 0 instead of a negative count, and
// 3,000,000,000 gives INT32_MAX instead of wrapping.
int32_t Whole(int64_t p_seconds) {
    return static_cast<int32_t>(std::clamp<int64_t>(p_seconds, 0, INT32_MAX));
}

}  // namespace

void WinStreakSidebarController::ShowSidebar(bool p_Status) {
    // Checked before p_Status, so an always-active event stays visible even when the caller asks
    // to hide it.
    if (Event().IsEventAlwaysActive()) {
        UpdateSidebarDataDevTool();
    } else if (p_Status) {
        UpdateSidebarData();
    } else {
        _groupObject->SetActive(false);
        StopTimers();
        platform::Tweens::Current().Kill(_animId);
        return;
    }
    if (_sidebarType != E_SidebarType::Result) return;
    // Until the reveal is over the group waits at zero scale and alpha, for FadeInGroup to bring
    // it in. An unset function counts as finished.
    if (hasFinishedAnimFlow && !hasFinishedAnimFlow()) {
        _groupObject->rectTransform().SetLocalScale({0, 0});
        _groupCanvasGroup->SetAlpha(0);
    }
    platform::Tweens::Current().Kill(_animId);
    // A shake killed midway can leave the pencil off centre, so x goes back to 0 while y keeps its
    // layout value.
    _pencilRT->SetAnchoredPosition({0, _pencilRT->anchoredPosition().y});
}

// Gives each refresh a blank start, so the update methods only need to switch parts on.
void WinStreakSidebarController::ResetItems() {
    _groupObject->SetActive(false);
    for (platform::GameObject* item :
         {_newMarkerObject, _eventObject, _newObject, _claimObject, _progressObject, _timerObject})
        item->SetActive(false);
    _progressText->SetText("");
    _timerText->SetText("");
}

void WinStreakSidebarController::ShowProgress() {
    const WinStreakEventSO& event = Event();
    _progressObject->SetActive(true);
    _eventObject->SetActive(true);
    _progressText->SetText(fmt::format("{0}/{1}", event.NextStreaklevel(), event.TowerHeight()));
    if (event.HasRewardToClaim()) {
        _newMarkerObject->SetActive(true);
        _claimObject->SetActive(true);
        // A waiting gift takes the place of the time left. Both callers run RunTimerToEnd first;
        // called afterwards, it would turn the timer back on beside the claim badge.
        _timerToEndHandle.Kill();
        _timerObject->SetActive(false);
    }
}

// With two or fewer completed games it returns with the group hidden and no timer running, so the
// button can appear only at a later refresh.
void WinStreakSidebarController::UpdateSidebarData() {
    ResetItems();
    StopTimers();
    // New players see the event after their first few games.
    if (DataManager::UserProgress()->TotalCompletedGames() <= 2) return;
    const WinStreakEventSO& event = Event();
    if (event.IsEventActive()) {
        _groupObject->SetActive(true);
        RunTimerToEnd();
        if (event.HasEventStarted()) {
            ShowProgress();
        } else {
            _newMarkerObject->SetActive(true);
            _eventObject->SetActive(true);
            _newObject->SetActive(true);
        }
    } else if (event.HasRewardToClaim()) {
        // A gift reached before the end can still be claimed.
        _groupObject->SetActive(true);
        _newMarkerObject->SetActive(true);
        _eventObject->SetActive(true);
        _claimObject->SetActive(true);
    } else {
        // The group stays hidden here; the countdown runs unseen and calls this method again when
        // it ends.
        RunTimerToStart();
    }
}

// Skips the checks for completed games and for an active event, and otherwise shows the same parts
// as an active event does.
void WinStreakSidebarController::UpdateSidebarDataDevTool() {
    ResetItems();
    StopTimers();
    _groupObject->SetActive(true);
    RunTimerToEnd();
    if (Event().HasEventStarted()) {
        ShowProgress();
    } else {
        _newMarkerObject->SetActive(true);
        _eventObject->SetActive(true);
        _newObject->SetActive(true);
    }
}

void WinStreakSidebarController::RunTimerToStart() {
    _timeLeftToStart = Whole(Event().SecondsToStart());
    // Without this return, an inactive event with no time to its start would loop: the countdown
    // would end at once and refresh, and the refresh would start it again.
    if (_timeLeftToStart <= 0) return;
    _timerToStartHandle.Start(this, C_TimerToStart(), platform::StartMode::Replace);
}

platform::Routine WinStreakSidebarController::C_TimerToStart() {
    while (_timeLeftToStart > 0) {
        // A step is a little shorter than the second it counts, so 100 counted seconds ask for 99
        // seconds of waiting.
        co_await Wait::Seconds(0.99);
        --_timeLeftToStart;
    }
    UpdateSidebarData();
    if (OnEventTimerFinished) OnEventTimerFinished();
}

void WinStreakSidebarController::RunTimerToEnd() {
    _timeLeftToEnd = Whole(Event().SecondsToEnd());
    _timerObject->SetActive(true);
    // Written at once because the routine waits a step before its first update, and ResetItems has
    // just emptied the text.
    _timerText->SetText(Notation::ShortDate(_timeLeftToEnd));
    _timerToEndHandle.Start(this, C_TimerToEnd(), platform::StartMode::Replace);
}

platform::Routine WinStreakSidebarController::C_TimerToEnd() {
    for (;;) {
        co_await Wait::Seconds(0.99);
        // Tested after the wait, so the final 0 stays visible for one step. From 2 the text goes
        // to 1, then 0, and the third wait ends the loop.
        if (_timeLeftToEnd <= 0) break;
        --_timeLeftToEnd;
        _timerText->SetText(Notation::ShortDate(_timeLeftToEnd));
    }
    // When time runs out, a gift still waiting keeps the button up with its claim badge; without
    // one the whole group goes.
    if (Event().HasRewardToClaim()) {
        _newMarkerObject->SetActive(true);
        _claimObject->SetActive(true);
    } else {
        _groupObject->SetActive(false);
    }
    if (OnEventTimerFinished) OnEventTimerFinished();
}

// Both are stopped on each refresh, as the event may have moved from waiting to running and an old
// countdown must not change the new view.
void WinStreakSidebarController::StopTimers() {
    _timerToStartHandle.Kill();
    _timerToEndHandle.Kill();
}

// Undoes the zero scale and alpha that ShowSidebar may have set. These two tweens carry no id, so
// killing _animId stops only the pencil's shake.
void WinStreakSidebarController::FadeInGroup() {
    platform::tween::Scale(_groupObject->rectTransform(), 1.0f, 0.5).SetEase(Ease::OutBack);
    platform::tween::Fade(_groupCanvasGroup, 1, 0.5).SetEase(Ease::OutQuad);
    WinStreakEventSO& event = Event();
    if (!event.PlayerMadeProgress() || !event.HasUnseenActivity()) return;
    platform::Tweens::Current().Kill(_animId);
    _pencilRT->SetAnchoredPosition({0, _pencilRT->anchoredPosition().y});
    platform::tween::ShakePosition(*_pencilRT, {10, 0}, 1.5, 7)
        .SetDelay(0.5)
        .SetEase(Ease::Linear)
        .SetId(_animId)
        .OnStart([] {
            if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_scribble);
        });
    // Cleared as soon as the shake is set up, so the next reveal stays still until new activity is
    // recorded.
    event.SetUnseenActivity(false);
}

void WinStreakSidebarController::ButtonWinStreakEvent() {
    ScreensManager& screens = *ScreensManager::Instance;
    if (Event().HasEventStarted()) {
        // With a gift waiting, the other open screens are closed before the tower is shown;
        // otherwise the tower opens without closing them.
        if (Event().HasRewardToClaim()) screens.CloseAllScreens();
        screens.ShowScreen(E_ScreenName::WinStreakEvent);
        return;
    }
    if (auto* info = screens.GetScreen<WinStreakInfoScreenController>(E_ScreenName::WinStreakInfo))
        info->SetScreenType(E_WinStreakInfoScreenType::Start);
    screens.ShowScreen(E_ScreenName::WinStreakInfo);
}

// The timer routines and the shake work on this object's fields and views, so they have to stop
// before it goes away.
void WinStreakSidebarController::OnDestroy() {
    StopTimers();
    platform::Tweens::Current().Kill(_animId);
    OnEventTimerFinished = nullptr;
}

WinStreakSidebarController* BuildWinStreakSidebar(platform::GameObject* p_parent,
                                                  SidebarEventsManager* p_manager, E_SidebarType p_type) {
    using namespace platform;
    using G = E_SkinGroup;
    GameObject* slot = ui::CreateStretched(p_parent, "WinStreakSidebar");
    // The component sits on the slot and not on the button, so hiding the group leaves the object
    // that owns the timers active.
    auto* sidebar = slot->AddComponent<WinStreakSidebarController>();
    sidebar->_sidebarType = p_type;
    MultiTargetButton* button =
        boardui::MultiButton(slot, "Button", "", G::dialog_background_primary, G::primary, 40, 30);
    ui::Place(button->gameObject(), {0, 1}, {40, -200}, {180, 190});
    button->GetComponent<Image>()->SetShadow(
        boardui::SkinColor(G::board_border_primary_darker).WithAlpha(0.2f), {0, -6}, 24);
    GameObject* group = button->gameObject();
    sidebar->_groupObject = group;
    sidebar->_groupCanvasGroup = group->AddComponent<CanvasGroup>();
    button->onClick.AddListener([sidebar] { sidebar->ButtonWinStreakEvent(); });

    GameObject* event = ui::CreateStretched(group, "Event");
    Image* pencil = boardui::Icon(event, "Pencil", "stairs", 80, G::primary);
    ui::Place(pencil->gameObject(), {0.5f, 1}, {0, -22}, {80, 80});
    sidebar->_pencilRT = &pencil->rectTransform();
    sidebar->_eventObject = event;
    Image* marker = boardui::SkinCircle(group, "NewMarker", G::error);
    ui::Place(marker->gameObject(), {1, 1}, {-14, -14}, {36, 36});
    sidebar->_newMarkerObject = marker->gameObject();
    Text* fresh = boardui::KeyText(group, "New", "winstreak_new", 28, G::error, true);
    ui::Place(fresh->gameObject(), {0.5f, 0}, {0, 50}, {170, 36});
    sidebar->_newObject = fresh->gameObject();
    Image* claim = boardui::Icon(group, "Claim", "redeem", 52, G::success);
    ui::Place(claim->gameObject(), {0, 1}, {36, -36}, {52, 52});
    sidebar->_claimObject = claim->gameObject();
    // Takes the same place as the "new" label; the two never show together, since one needs a
    // started event and the other an event not yet started.
    Text* progress = boardui::SkinText(group, "Progress", "", 30, G::text_primary, true);
    ui::Place(progress->gameObject(), {0.5f, 0}, {0, 50}, {170, 36});
    sidebar->_progressObject = progress->gameObject();
    sidebar->_progressText = progress;
    Image* band = boardui::SkinImage(group, "Timer", G::primary, 20);
    ui::Place(band->gameObject(), {0.5f, 0}, {0, 6}, {164, 40});
    Text* timer = boardui::SkinText(band->gameObject(), "Value", "", 26, G::dialog_background_primary, true);
    timer->rectTransform().Stretch();
    sidebar->_timerObject = band->gameObject();
    sidebar->_timerText = timer;
    // Must follow the assignments above: for an always-active event even this hiding call fills in
    // the badges and texts.
    sidebar->ShowSidebar(false);

    // These functions capture bare pointers to the sidebar and the manager, so neither may be
    // called after its target is destroyed.
    p_manager->AddItem(
        {[sidebar](bool p_show) { sidebar->ShowSidebar(p_show); }, [sidebar] { sidebar->FadeInGroup(); }});
    sidebar->SuscribeEventTimerFinishAction([p_manager] { p_manager->EventTimerFinished(); });
    return sidebar;
}

}  // namespace gridlark
