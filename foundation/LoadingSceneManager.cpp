/*
 * Runs the start-up sequence as two routines: the first connects and waits for the player's data,
 * the second refreshes the language file and loads the dashboard scene. Awake prepares the local
 * state and subscribes to the backend's events before Start launches the first routine. Those
 * events can cut the sequence short: a closed socket moves it on to the second routine, or stops
 * it when an update is forced, and a rejected account stops both.
 */
#include "foundation/LoadingSceneManager.h"

#include <string>

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/E_SceneName.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/ApiManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "services/WebSocketsManager.h"

namespace gridlark {

using platform::Wait;

void LoadingSceneManager::Awake() {
    if (DataManager::UserData()->IsPlayerRegistered()) {
        DataManager::ABTest()->SetOldUsersABTest();
    } else {
        DataManager::ABTest()->SetNewUsersABTest();
    }
    if (LocalizationManager* localization = LocalizationManager::Instance) localization->LoadLanguageData();
    ApiManager::OnServerError.Subscribe(*this, [this](E_APIError p_error) { ServerErrorHandle(p_error); });
    WebSocketsManager::OnSocketClosed.Subscribe(*this, [this] { SocketClosedHandle(); });
}

void LoadingSceneManager::Start() { StartLoadingData(); }

void LoadingSceneManager::OnDestroy() {
    _loadingFlowHandle.Kill();
    _postAuthFlowHandle.Kill();
}

void LoadingSceneManager::StartLoadingData() {
    _loadingFlowHandle.Start(this, C_LoadingFlow(), platform::StartMode::Ignore);
}

platform::Routine LoadingSceneManager::C_LoadingFlow() {
    co_await Wait::Frames(1);
    DataManager::OfflineRequestsQueue()->UpdateRequestId();
    UserAuthRegisterAPI* auth = ApiManager::UserAuthRegister();
    auth->ConnectAtStart();
    co_await Wait::While([auth] { return auth->IsReconnecting(); });
    // Ending here without StartPostAuth is what keeps the player in this scene.
    if (DataManager::UserData()->appUpdateType == E_AppUpdateType::ForcedUpdateRequired &&
        !WebSocketsManager::IsConnected()) {
        platform::Log::Warning("[LoadingSceneManager] This version must be updated; the game stays here");
        co_return;
    }
    // The wait ends in two ways: the player's data has arrived, or there is no connection. An
    // offline start therefore passes straight through.
    co_await Wait::While([auth] { return WebSocketsManager::IsConnected() && !auth->IsPlayerDataUpdated(); });
    StartPostAuth();
}

void LoadingSceneManager::StartPostAuth() {
    _postAuthFlowHandle.Start(this, C_PostAuthBehaviour(), platform::StartMode::Replace);
}

platform::Routine LoadingSceneManager::C_PostAuthBehaviour() {
    co_await Wait::Frames(1);
    co_await Wait::Frames(1);
    const bool development =
        GameManager::Instance && GameManager::Instance->gameEnvironmentType == E_GameEnvironment::Development;
    // The refresh is started but not awaited, so a slow translation server does not hold up the
    // dashboard.
    if (WebSocketsManager::IsConnected() &&
        (development || DataManager::UserData()->CanUpdateLanguageFile())) {
        if (LocalizationManager* localization = LocalizationManager::Instance)
            localization->UpdateMobileGameLanguageFile();
    }
    co_await Wait::Frames(1);
    co_await Wait::Seconds(1);
    platform::SceneManager::Current().LoadScene(std::string(SceneNameText(E_SceneName::Scene_Dashboard)));
}

// Stops both routines only for an authentication failure of a player who is no longer registered;
// any other error leaves the loading running.
void LoadingSceneManager::ServerErrorHandle(E_APIError p_error) {
    // A rejected account is forgotten by the request module, which restarts the game as a new player.
    if (p_error != E_APIError::authentication_failure || DataManager::UserData()->IsPlayerRegistered())
        return;
    _loadingFlowHandle.Kill();
    _postAuthFlowHandle.Kill();
}

void LoadingSceneManager::SocketClosedHandle() {
    // Once the first routine is over, a closing socket changes nothing here.
    if (!_loadingFlowHandle.IsRunning()) return;
    // Killed before the next step starts: its last wait also ends on a lost connection and would
    // start the second routine once more.
    _loadingFlowHandle.Kill();
    // A forced update closed the socket itself: nothing follows it. An optional one leaves the player free
    // to go on.
    if (DataManager::UserData()->appUpdateType != E_AppUpdateType::ForcedUpdateRequired) StartPostAuth();
}

}  // namespace gridlark
