#pragma once
// The persistent root of the app: it carries the game environment, fixes the run-time settings,
// counts the app start and drives the one-second tick that countdowns listen to.
#include "foundation/GameEnvironment.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class GameManager final : public platform::Component {
  public:
    static inline GameManager* Instance = nullptr;
    // Raised once a second from one second after the manager started (not while the app is paused).
    static inline platform::Event<> OnTimersUpdate;

    E_GameEnvironment gameEnvironmentType = E_GameEnvironment::Development;
    // Raised when the manager starts: the app start to count (wired by the game's composition).
    platform::Event<> OnAppStarted;

    // True when the screen's width divided by its height is at least 0.6.
    static bool IsTablet();

    // Loads the loading scene again; the kept objects and the stores stay as they are in memory.
    static void RestartGame();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Not while the app is paused, and only when someone listens.
    static bool IsTickHeard();
    static void RaiseTimersUpdate();

    platform::RoutineHandle _tick;
};

}  // namespace gridlark
