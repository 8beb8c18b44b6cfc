#pragma once
// The middle of the dashboard: the new-game button, the continue button of a saved game, the
// player's experience, the daily streak button, today's daily challenge box and the events that open
// after the first few games (the roadmap box and the events sidebar).
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class GameObject;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class ContinueGameButtonElement;
class DailyStreakCounterSidebar;
class MainUIDailyChallengeBox;
class MainUIRoadmapEventManager;
class NewGameButtonsManager;
class SidebarEventsManager;

class MainUICenterGroupManager final : public platform::Component {
  public:
    // Set in the scene.
    platform::GameObject* _contentObject = nullptr;
    platform::Text* _experienceLabel = nullptr;
    platform::GameObject* _continueGameButtonObject = nullptr;
    ContinueGameButtonElement* _continueGameButton = nullptr;
    platform::RectTransform* _newGameButtonRectTransform = nullptr;
    NewGameButtonsManager* _newGameButtons = nullptr;
    DailyStreakCounterSidebar* _dailyStreakCounter = nullptr;
    MainUIDailyChallengeBox* _dailyChallengeBox = nullptr;
    MainUIRoadmapEventManager* _roadmapBox = nullptr;
    SidebarEventsManager* _eventsSidebar = nullptr;

    void Awake() override;
    void Start() override { UpdateDashboardData(); }

    // Refreshes the buttons and the experience, and fits the centre to the screen's height.
    void UpdateDashboardData();
    void ActivateGroup(bool p_state);
    void UpdateButtonsState();
    void NewGameButton();
    void ContinueButton();

  private:
    // On a screen shorter than the design's 1920 units (a tablet), the centre is laid out on a
    // design-high box scaled down to the screen, so the hero and the buttons keep their places.
    void FitToHeight();
    // The roadmap box and the event buttons show from a count of completed games: a dashboard on
    // screen looks at them again when the count changes (a developer's fake wins reach it there).
    void UpdateUnlockedEvents();
};

}  // namespace gridlark
