#pragma once
// The loading scene: prepares the player's local state (experiment variants, the language table), brings
// the backend connection up (connect, register a new player, authenticate, replay the offline queue,
// reload the player's data) and goes on to the dashboard. Without a connection it goes on at once.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "services/E_APIError.h"

namespace gridlark {

class LoadingSceneManager final : public platform::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Runs the loading flow; a start while it runs is ignored.
    void StartLoadingData();
    platform::Routine C_LoadingFlow();
    // The steps after the connection (an offline start goes straight here).
    void StartPostAuth();
    platform::Routine C_PostAuthBehaviour();
    void ServerErrorHandle(E_APIError p_error);
    void SocketClosedHandle();

    platform::RoutineHandle _loadingFlowHandle;
    platform::RoutineHandle _postAuthFlowHandle;
};

}  // namespace gridlark
