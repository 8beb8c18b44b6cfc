#pragma once
// The win-streak event's button at the side of the dashboard and of the result screen: a "new" badge
// before the first climb, the level reached over the top, a claim badge while a gift waits and the time
// left; before the event it counts down to the start unseen and shows itself when the event begins.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace platform
class SidebarEventsManager;

enum class E_SidebarType : int32_t { Dashboard = 0, Result = 1 };

class WinStreakSidebarController final : public platform::Component {
  public:
    // Set in the scene.
    E_SidebarType _sidebarType = E_SidebarType::Dashboard;
    platform::GameObject* _groupObject = nullptr;
    platform::CanvasGroup* _groupCanvasGroup = nullptr;
    platform::GameObject* _newMarkerObject = nullptr;
    platform::GameObject* _eventObject = nullptr;
    platform::GameObject* _newObject = nullptr;
    platform::GameObject* _claimObject = nullptr;
    platform::GameObject* _progressObject = nullptr;
    platform::Text* _progressText = nullptr;
    platform::GameObject* _timerObject = nullptr;
    platform::Text* _timerText = nullptr;
    platform::RectTransform* _pencilRT = nullptr;
    // Whether the result screen's reveal is over (the result copy only).
    std::function<bool()> hasFinishedAnimFlow;

    void ShowSidebar(bool p_Status);
    void FadeInGroup();
    void SuscribeEventTimerFinishAction(std::function<void()> p_OnFinish) {
        OnEventTimerFinished = std::move(p_OnFinish);
    }
    void ButtonWinStreakEvent();
    void OnDestroy() override;

  private:
    void ResetItems();
    void UpdateSidebarData();
    void UpdateSidebarDataDevTool();
    void ShowProgress();
    void RunTimerToStart();
    void RunTimerToEnd();
    void StopTimers();
    platform::Routine C_TimerToStart();
    platform::Routine C_TimerToEnd();

    const std::string _animId = "WinStreakProgressAnim";
    int32_t _timeLeftToStart = 0;
    int32_t _timeLeftToEnd = 0;
    platform::RoutineHandle _timerToStartHandle;
    platform::RoutineHandle _timerToEndHandle;
    std::function<void()> OnEventTimerFinished;
};

// The win-streak button in the sidebar, joined to the manager as one of its items.
WinStreakSidebarController* BuildWinStreakSidebar(platform::GameObject* p_parent,
                                                  SidebarEventsManager* p_manager, E_SidebarType p_type);

}  // namespace gridlark
