/*
 * Sets up the running app and drives its one-second tick. Awake registers the instance, keeps its
 * object across scene loads and fixes the locale; Start then sets the frame rate, announces the
 * start and begins repeating RaiseTimersUpdate.
 */
#include "foundation/GameManager.h"

#include <clocale>
#include <locale>

#include "foundation/E_SceneName.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace gridlark {

bool GameManager::IsTablet() {
    const int width = platform::Screen::width(), height = platform::Screen::height();
    if (height <= 0) return false;
    // Width over height: 1080 x 1920 gives 0.5625 and is no tablet, 1536 x 2048 gives 0.75 and is
    // one. Without the cast, integer division would give 0 for both.
    return static_cast<double>(width) / height >= 0.6;
}

void GameManager::RestartGame() {
    platform::SceneManager::Current().LoadScene(std::string(SceneNameText(E_SceneName::Scene_Loading)));
}

void GameManager::Awake() {
    Instance = this;
    platform::DontDestroyOnLoad(gameObject());
    // Number and date texts never follow the device's locale.
    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

void GameManager::Start() {
    platform::Engine& engine = platform::Engine::Current();
    engine.targetFrameRate = 60;
    engine.neverSleep = true;
    OnAppStarted.Raise();
    // A tick nobody listens to does not wake the sleeping frame loop.
    _tick.Start(this, platform::Scheduler::Repeating(1.0, 1.0, &GameManager::RaiseTimersUpdate, false,
                                                     &GameManager::IsTickHeard));
}

void GameManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

bool GameManager::IsTickHeard() {
    // A paused app counts as unheard too, so listeners get no ticks until it resumes.
    return !platform::Engine::Current().IsApplicationPaused() && OnTimersUpdate.HandlerCount() > 0;
}

void GameManager::RaiseTimersUpdate() {
    if (IsTickHeard()) OnTimersUpdate.Raise();
}

}  // namespace gridlark
