#pragma once
// The roadmap event's screen: the event's name, players, the player's rank, the time left, the event's
// background and its level path with a play button for the current level. A chest or medal at the
// player's place opens its screen; when that closes, the path moves one step on.
#include <cstdint>
#include <string>

#include "foundation/E_RoadmapLevelType.h"
#include "foundation/RoadmapEventData.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/geometry/Vector2.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class RoadmapEventsScroller;

class RoadmapEventsScreenController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::Text* _eventNameText = nullptr;
    platform::Text* _playersText = nullptr;
    platform::Text* _rankText = nullptr;
    platform::Text* _timeLeftText = nullptr;
    platform::GameObject* _timeLeftIcon = nullptr;
    platform::GameObject* _awardsButtonObject = nullptr;
    platform::RectTransform* _awardsButtonRT = nullptr;
    platform::Image* _backgroundImage = nullptr;
    platform::GameObject* _playButtonObject = nullptr;
    platform::Text* _playButtonText = nullptr;
    platform::CanvasGroup* _playButtonCG = nullptr;
    platform::RectTransform* _playButtonRT = nullptr;
    platform::RectTransform* _flyingMedalRT = nullptr;
    platform::Image* _flyingMedalImage = nullptr;
    platform::Image* _flyingMedalFrame = nullptr;
    platform::RectTransform* _flyingMedalTargetRT = nullptr;  // where the medal lands: the awards' glyph
    RoadmapEventsScroller* _scroller = nullptr;

    void Awake() override;
    void ShowScreen(bool p_Open) override;
    void InitScreen(bool p_CallAPI);
    void UpdateButtonData(bool p_PlayShowAnim);
    // The chest and medal screens, as they close: the path redraws and moves on to the next level.
    void AfterClaimMoveAnimation();
    // The medal flies from where its screen showed it into the awards button.
    void AfterMedalClaimFlyingAnimation(platform::Vector2 p_MedalPosition);
    void ButtonPlayLevel();
    void ButtonAwards();

    const RoadmapEventData& EventDataShown() const { return _eventData; }
    int32_t SecondsLeft() const { return _secondsLeft; }

  private:
    void RoadmapScreenUpdateHandle(const RoadmapEventData& p_Data);
    void RoadmapLevelsFixHandle();
    void RoadmapScreenTimerUpdateHandle();
    void StartTimerLeft(int32_t p_seconds);
    platform::Routine C_TimerLeft();
    platform::Routine C_ReinitLater();
    void OpenChest();
    void OpenMedal(E_RoadmapLevelType p_type);
    static void PlayCurrentLevel();

    RoadmapEventData _eventData;
    int32_t _secondsLeft = 0;
    platform::RoutineHandle _timerLeftHandle;
    platform::RoutineHandle _reinitHandle;
    const std::string _animId = "roadmapEventPlayButton";
    platform::Subscriptions _subscriptions;
};

RoadmapEventsScreenController* BuildRoadmapEventsScreen(platform::GameObject* p_parent);

}  // namespace gridlark
