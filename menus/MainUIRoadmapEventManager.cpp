/*
 * Decides whether the dashboard shows the roadmap event, fills its box and counts the event down.
 * Enabling, a soft close, newly loaded pictures and the end of either routine all lead to
 * UpdateRoadmapVisibility, which hides the box, fills it through UpdateData or waits for the
 * start. UpdateData takes a snapshot of the event, and StartTimer counts down from that snapshot.
 * BuildRoadmapBox creates the objects and hands them to the component, which uses them without
 * null checks.
 */
#include "menus/MainUIRoadmapEventManager.h"

#include <fmt/format.h>

#include "events/RoadmapEventsSO.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MultiTargetButton.h"
#include "foundation/Notation.h"
#include "foundation/RoadmapEventNames.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreensManager.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "services/ApiManager.h"
#include "services/UserAuthRegisterAPI.h"

namespace gridlark {
namespace {

using platform::Wait;

RoadmapEventsSO& Events() { return *DataManager::RoadmapEvents(); }
RoadmapDatabaseSO& Database() { return *DataManager::RoadmapDatabase(); }

}  // namespace

void MainUIRoadmapEventManager::Awake() {
    _subscriptions += SoftCloseManager::OnAfterSoftClose.Subscribe([this] { UpdateRoadmapVisibility(); });
    // Pictures that arrive after the dashboard showed (a download) bring the box up.
    _subscriptions += Database().OnEventImagesLoaded.Subscribe([this](E_RoadmapEvent) {
        // A box that is not active in the scene needs no update here, because OnEnable refreshes
        // it when it comes back.
        if (gameObject()->activeInHierarchy()) UpdateRoadmapVisibility();
    });
}

void MainUIRoadmapEventManager::OnDisable() {
    _timerHandle.Kill();
    _startTimerHandle.Kill();
}

bool MainUIRoadmapEventManager::IsShown() const { return _boxObject->activeSelf(); }

void MainUIRoadmapEventManager::UpdateRoadmapVisibility() {
    // An earlier wait is dropped first, as the state read below decides anew whether one is
    // needed.
    _startTimerHandle.Kill();
    const RoadmapEventData event = Events().EventData();
    const bool available = ScreenCatalog::Find(E_ScreenName::RoadmapEvent) && Events().IsRoadmapUnlock() &&
                           Database().HaveLoadedEventImages(event.currentEvent);
    // With 0 seconds to start and 3600 to end the event runs. With 120 to start the box stays
    // hidden and a wait of 120 seconds begins. With 0 and 0 the event is over, so the box hides
    // and nothing is waited for.
    const bool running = event.secondsToStart <= 0 && event.secondsToEnd > 0;
    _boxObject->SetActive(available && running);
    if (available && running) {
        UpdateData();
    } else if (available && event.secondsToStart > 0) {
        _startTimerHandle.Start(this, C_WaitForStart(event.secondsToStart), platform::StartMode::Replace);
    }
}

platform::Routine MainUIRoadmapEventManager::C_WaitForStart(int32_t p_seconds) {
    co_await Wait::Seconds(p_seconds);
    UpdateRoadmapVisibility();
}

void MainUIRoadmapEventManager::UpdateData() {
    _eventData = Events().EventData();
    _roadmapLocalData = Database().GetEventData(_eventData.currentEvent);
    // The picture may arrive after this box is gone. The token lets the callback find that out
    // before it touches the component.
    const platform::LifeToken alive = Lifetime();
    Database().LoadLocalBackground(_eventData.currentEvent,
                                   [this, alive](std::shared_ptr<const platform::Sprite> p_sprite) {
                                       if (platform::IsAlive(alive)) SetBackgroundSprite(std::move(p_sprite));
                                   });
    // The picture hangs from the frame's top, so an offset of 40 moves it down by 40 units.
    _backgroundImage->rectTransform().SetAnchoredPosition({0, -_roadmapLocalData.heightOffset});
    _eventNameText->SetText(LocalizationManager::GetKeyValue(
        fmt::format("event_{}", RoadmapEventName(_roadmapLocalData.eventName))));
    _playButtonObject->SetActive(true);
    if (Events().IsEventActive()) StartTimer();
}

void MainUIRoadmapEventManager::SetBackgroundSprite(std::shared_ptr<const platform::Sprite> p_sprite) {
    _backgroundImage->SetSprite(std::move(p_sprite));
}

void MainUIRoadmapEventManager::ButtonRoadmap() {
    ScreensManager::Instance->ShowScreen(E_ScreenName::RoadmapEvent);
}

void MainUIRoadmapEventManager::StartTimer() {
    _timerObject->SetActive(true);
    _completedObject->SetActive(false);
    // The countdown runs on its own copy of the seconds and does not ask for the event again on
    // each tick.
    _secondsLeftValue = _eventData.secondsToEnd;
    // UpdateData can run again while a countdown is going. Two routines would both take from the
    // same counter, so the new one replaces the old.
    _timerHandle.Start(this, C_Timer(), platform::StartMode::Replace);
}

platform::Routine MainUIRoadmapEventManager::C_Timer() {
    while (_secondsLeftValue > 0) {
        // The text is set before the counter drops: from 3 it shows 3, 2 and 1, and the loop ends
        // without showing 0.
        _timerText->SetText(Notation::ShortDate(_secondsLeftValue));
        --_secondsLeftValue;
        co_await Wait::Seconds(0.99);
    }
    // The event's state is read again here, and the box hides once no seconds are left to its end.
    UpdateRoadmapVisibility();
    // The server names the next event in a reload.
    co_await Wait::Seconds(5);
    ApiManager::UserAuthRegister()->UserReload();
}

MainUIRoadmapEventManager* BuildRoadmapBox(platform::GameObject* p_center) {
    using namespace platform;
    using G = E_SkinGroup;
    // The component sits on the holder and not on the box. Hiding the box therefore leaves the
    // component enabled, and its wait for the start can go on.
    GameObject* holder = ui::CreateStretched(p_center, "RoadmapBox");
    auto* box = holder->AddComponent<MainUIRoadmapEventManager>();
    MultiTargetButton* button =
        boardui::MultiButton(holder, "Box", "", G::dialog_background_primary, G::text_primary, 48, 40);
    // Under the win-streak button on the left: the right side holds the daily gift and the streak counter.
    ui::Place(button->gameObject(), {0, 1}, {40, -410}, {300, 300});
    button->onClick.AddListener([box] { box->ButtonRoadmap(); });
    box->_boxObject = button->gameObject();

    // The picture sits inside the card's rim, twice as high as it is wide, hanging from the top.
    GameObject* frame = ui::CreateObject(button->gameObject(), "Frame");
    // Insets of 10 on each side of the 300-unit box leave a frame of 280 by 280. The 560-high
    // picture overflows it, and the mask cuts off the rest.
    ui::SetRect(frame, {0, 0}, {1, 1}, {10, 10}, {-10, -10});
    frame->AddComponent<RectMask>();
    Image* picture = ui::CreateImage(frame, "Background", Color::White());
    RectTransform& pictureRect = picture->rectTransform();
    pictureRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    pictureRect.SetPivot({0.5f, 1});
    pictureRect.SetSizeDelta({280, 560});
    // The picture lies over the button and must not take its taps; the play circle below is set
    // the same way.
    picture->SetRaycastTarget(false);
    box->_backgroundImage = picture;

    Image* band = boardui::SkinImage(frame, "NameBand", G::roadmap_dashboard_name_band, 0);
    ui::SetRect(band->gameObject(), {0, 0}, {1, 0}, {0, 0}, {0, 110});
    box->_eventNameText =
        boardui::SkinText(band->gameObject(), "Name", "", 38, G::roadmap_dashboard_name_text, true);
    // The name takes the upper 55 percent of the 110-unit band and the timer the lower half. Their
    // areas overlap by about 5 units.
    ui::SetRect(box->_eventNameText->gameObject(), {0, 0.45f}, {1, 1}, {12, 0}, {-12, 0});
    box->_eventNameText->SetAutoSize(true, 22, 38);
    GameObject* timer = ui::CreateObject(band->gameObject(), "Timer");
    ui::SetRect(timer, {0, 0}, {1, 0.5f}, {12, 4}, {-12, 0});
    boardui::Icon(timer, "Clock", "schedule", 32, G::roadmap_dashboard_name_text)
        ->rectTransform()
        .SetAnchoredPosition({-100, 0});
    box->_timerText = boardui::SkinText(timer, "Value", "", 30, G::roadmap_dashboard_name_text, true);
    ui::SetRect(box->_timerText->gameObject(), {0, 0}, {1, 1}, {60, 0}, {0, 0});
    box->_timerObject = timer;
    box->_completedObject = boardui::KeyText(band->gameObject(), "Completed", "finished_capital", 30,
                                             G::roadmap_dashboard_name_text, true)
                                ->gameObject();
    // This label has the timer's place in the band, so the two must not show together; StartTimer
    // shows one and hides the other.
    ui::SetRect(box->_completedObject, {0, 0}, {1, 0.5f}, {12, 4}, {-12, 0});
    box->_completedObject->SetActive(false);
    Image* play = boardui::SkinCircle(button->gameObject(), "Play", G::primary);
    ui::Place(play->gameObject(), {1, 1}, {-16, -16}, {76, 76});
    boardui::Icon(play->gameObject(), "Glyph", "play_arrow", 56, G::dialog_background_primary);
    play->SetRaycastTarget(false);
    box->_playButtonObject = play->gameObject();
    // Hidden until UpdateRoadmapVisibility finds a running event with its pictures loaded.
    box->_boxObject->SetActive(false);
    return box;
}

}  // namespace gridlark
