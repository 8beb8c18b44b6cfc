#pragma once
// The dashboard's roadmap box: the running event's picture and name with its countdown; a tap opens
// the roadmap. It shows once the roadmap is unlocked, the event's pictures are on the device and the
// event runs; an event still to come shows itself when it starts.
#include <cstdint>

#include "events/RoadmapDatabaseSO.h"
#include "foundation/RoadmapEventData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

class MainUIRoadmapEventManager final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _boxObject = nullptr;
    platform::Image* _backgroundImage = nullptr;
    platform::Text* _eventNameText = nullptr;
    platform::GameObject* _timerObject = nullptr;
    platform::Text* _timerText = nullptr;
    platform::GameObject* _completedObject = nullptr;
    platform::GameObject* _playButtonObject = nullptr;

    void Awake() override;
    void OnEnable() override { UpdateRoadmapVisibility(); }
    void OnDisable() override;

    // Shows or hides the box from the event's state; a coming event is waited for.
    void UpdateRoadmapVisibility();
    void UpdateData();
    void SetBackgroundSprite(std::shared_ptr<const platform::Sprite> p_sprite);
    void ButtonRoadmap();
    void StartTimer();

    bool IsShown() const;
    int32_t SecondsLeft() const { return _secondsLeftValue; }

  private:
    platform::Routine C_Timer();
    platform::Routine C_WaitForStart(int32_t p_seconds);

    RoadmapLocalData _roadmapLocalData;
    RoadmapEventData _eventData;
    int32_t _secondsLeftValue = 0;
    platform::RoutineHandle _timerHandle;
    platform::RoutineHandle _startTimerHandle;
    platform::Subscriptions _subscriptions;
};

// The box, in the dashboard's centre.
MainUIRoadmapEventManager* BuildRoadmapBox(platform::GameObject* p_center);

}  // namespace gridlark
