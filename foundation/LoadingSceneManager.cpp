#include "foundation/LoadingSceneManager.h"

#include <string>

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "foundation/E_SceneName.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/SceneManager.h"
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
}

void LoadingSceneManager::Start() {
    _postAuthFlowHandle.Start(this, C_PostAuthBehaviour(), platform::StartMode::Replace);
}

platform::Routine LoadingSceneManager::C_PostAuthBehaviour() {
    co_await Wait::Frames(1);
    co_await Wait::Frames(1);
    const bool development =
        GameManager::Instance && GameManager::Instance->gameEnvironmentType == E_GameEnvironment::Development;
    if (WebSocketsManager::IsConnected() &&
        (development || DataManager::UserData()->CanUpdateLanguageFile())) {
        if (LocalizationManager* localization = LocalizationManager::Instance)
            localization->UpdateMobileGameLanguageFile();
    }
    co_await Wait::Frames(1);
    co_await Wait::Seconds(1);
    platform::SceneManager::Current().LoadScene(std::string(SceneNameText(E_SceneName::Scene_Dashboard)));
}

}  // namespace gridlark
