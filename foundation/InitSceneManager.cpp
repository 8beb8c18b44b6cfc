/*
 * Start only schedules the routine, which waits for the end of the frame and then asks the scene
 * manager for the loading scene.
 */
#include "foundation/InitSceneManager.h"

#include <string>

#include "foundation/E_SceneName.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

void InitSceneManager::Start() { platform::Scheduler::Current().Start(this, C_LoadLoadingScene()); }

platform::Routine InitSceneManager::C_LoadLoadingScene() {
    co_await platform::Wait::EndOfFrame();
    platform::SceneManager::Current().LoadScene(std::string(SceneNameText(E_SceneName::Scene_Loading)));
}

}  // namespace gridlark
