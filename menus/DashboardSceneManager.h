#pragma once
// Runs the dashboard's entry action when the dashboard scene starts and again after a long pause:
// push messages when the player wants them, then at most one pop-up (the lost daily streak's recovery,
// or the invited friends' rewards).
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class DashboardSceneManager final : public platform::Component {
  public:
    static inline DashboardSceneManager* Instance = nullptr;

    // (Re)starts the entry action; a running one is replaced.
    void StartSceneAction();

    void Awake() override { Instance = this; }
    void Start() override { StartSceneAction(); }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  private:
    platform::Routine C_StartSceneAction();

    platform::RoutineHandle _sceneActionHandle;
};

}  // namespace gridlark
