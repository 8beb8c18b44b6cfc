#pragma once
// The loading scene: prepares the player's local state (experiment variants, the language table) and
// goes on to the dashboard. The backend steps between the two join this flow with the connection.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class LoadingSceneManager final : public platform::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override { _postAuthFlowHandle.Kill(); }

  private:
    // The steps after the connection (an offline start goes straight here).
    platform::Routine C_PostAuthBehaviour();

    platform::RoutineHandle _postAuthFlowHandle;
};

}  // namespace gridlark
