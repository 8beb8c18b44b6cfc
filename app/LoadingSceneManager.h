#pragma once
// The loading scene: shows the logo of the skin in force with a progress bar from its first frame,
// prepares the player's local state (experiment variants, a new player's random profile and device
// information, the language table, a saved game already lost), starts the ad services, brings the backend
// connection up (connect, register a new player, authenticate, honour an update demand, replay the
// offline queue, reload the player's data) and goes on to the dashboard, unless the registration offered
// an earlier account of this device to take over. Without a connection it goes on at once. On the way it
// refreshes the language file when due, looks up the roadmap event's pictures and has the store review
// flow prepared, a second before the dashboard.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/core/TweenHandle.h"
#include "services/E_APIError.h"

namespace gridlark {

namespace platform {
class GameObject;
class Image;
}  // namespace platform

class AppUpdateDialogController;
class ConsentDialogController;
class LoggedSomewhereElseDialogController;
class RecoverableAccountDialogController;

class LoadingSceneManager final : public platform::Component {
  public:
    // Set with the scene.
    platform::GameObject* logoBrightObject = nullptr;
    platform::GameObject* logoDarkObject = nullptr;
    platform::Image* progressBar = nullptr;  // filled from the left as the flow goes on
    AppUpdateDialogController* appUpdateController = nullptr;
    RecoverableAccountDialogController* recoverableAccountController = nullptr;
    // Asks a new player to accept the terms before the first loading, where the settings want it.
    ConsentDialogController* consentDialogController = nullptr;
    // Opened by the server's word that the account is played on another device; loading stops there.
    LoggedSomewhereElseDialogController* loggedSomewhereElseController = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the logo of the skin in force and starts the flow; a start while it runs is ignored.
    void InitLoadingData();
    // The advertising identifier, when none is stored yet.
    void StoreAdvertisingId();

  private:
    platform::Routine C_LoadingFlow();
    // The steps after the connection (an offline start goes straight here).
    void StartPostAuth();
    platform::Routine C_PostAuthBehaviour();
    // A wait of the flow's own pace (its frame steps, the bar's last second), not for the connection or
    // the player: the launch benchmarks take these out of the launch time.
    platform::Routine C_OwnWait(platform::WaitRequest p_wait);
    void ShowProgress(float p_amount, double p_seconds = 0);
    // Asked each frame between the authentication and the replay: an optional update opens the dialog
    // (once), and the replay waits while it is open.
    bool HoldReplayForUpdateDialog();
    // A forced update: the player stays here with the dialog, which leads only to the store.
    void ShowForcedUpdate();
    void ServerErrorHandle(E_APIError p_error);
    void SocketClosedHandle();

    platform::RoutineHandle _loadingFlowHandle;
    platform::RoutineHandle _postAuthFlowHandle;
    double _ownWaitSeconds = 0;
    platform::TweenHandle _progressTween;
    bool _updateDialogShown = false;
};

// The loading scene as it ships: a root canvas in the skin's background with the two logos, the
// progress bar and the manager.
LoadingSceneManager* BuildLoadingScene();

}  // namespace gridlark
