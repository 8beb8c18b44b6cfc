#pragma once
// The developer panel of Development builds: the player's variant of each running experiment and a
// picker that forces one, a wipe of the local data for a fresh experiment draw with a restart, a number
// of fake easy wins recorded at once (the tutorial and the dashboard follow them), the win-streak
// event's always-active switch and a jump to its next gift, the roadmap event's path five levels to a
// row with a jump to its next chest or medal, the ad service's debugger, and a move of the game's wall clock
// (a later day, an event's last hour). An empty field stands for its placeholder. A production start builds
// none of it.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

namespace platform {
class GameObject;
class InputField;
class Text;
}  // namespace platform

class RoadmapDevToolsScroller;

class SettingsDevToolsManager final : public platform::Component {
  public:
    // The experiment labels, in list order.
    static constexpr int kABLabelCount = 21;

    // Set in the scene.
    platform::GameObject* _devToolsButton = nullptr;
    platform::GameObject* _devToolsScreen = nullptr;
    platform::InputField* _abTestInput = nullptr;
    platform::InputField* _abGroupInput = nullptr;
    platform::Text* _abChangeMessage = nullptr;
    std::vector<platform::Text*> _abValuesList;
    platform::InputField* _gamesCompleteInput = nullptr;
    platform::Text* _gamesCompleteMessage = nullptr;
    platform::Text* _toggleButtonText = nullptr;
    platform::Text* _winStreakMessage = nullptr;
    platform::Text* _roadmapMessage = nullptr;
    RoadmapDevToolsScroller* _roadmapGrid = nullptr;
    platform::InputField* _clockOffsetInput = nullptr;
    platform::Text* _clockOffsetText = nullptr;

    void Start() override;

    void ButtonOpenDevTools(bool p_Status);
    void UpdateABValues();
    void ButtonChangeAB();
    void ButtonRestartGameForNewAB();
    void ButtonCompleteConsecutiveGames() { CompleteConsecutiveGames(); }
    // Records the games input's number of won normal easy games at once; a second start while a run is
    // going on is ignored.
    void CompleteConsecutiveGames();
    void ButtonToggleWinStreakEventStatus();
    void UpdateWinStreakToggleButton();
    // Wins tower levels up to the next one with a gift (or the top), then closes the tools, so that the
    // tower plays the climb when it opens.
    void ButtonGetNextGift();
    // Completes the roadmap path's levels, as won games would, up to its next chest or medal; the
    // roadmap screen offers the prize when it opens. The server hears of none of them.
    void ButtonRoadmapNextPrize();
    void ButtonAdsMediationDebbuger();
    // Closes the tools and opens the plain new-game menu (the one without progress badges) over the
    // dashboard, as a new-game button of the dashboard would.
    void ButtonOpenPlainNewGameMenu();
    // Moves the wall clock on by the clock input's span ("12h", "3d", "-90m"); the reset takes it back.
    void ButtonMoveClock();
    void ButtonResetClock();
    void UpdateClockText();

  private:
    platform::Routine C_CompleteConsecutiveGames(int32_t p_games);

    platform::RoutineHandle _completeConsecutiveGamesHandler;
    platform::Subscription _clockTick;
};

// The manager with its panel, over everything under the panel's parent, and the button that opens it,
// in the top bar's band of the dashboard centre (the button's parent), which shows only on the dashboard.
SettingsDevToolsManager* BuildDevTools(platform::GameObject* p_buttonParent,
                                       platform::GameObject* p_panelParent);

}  // namespace gridlark
