/*
 * Drives the start of the game-services core. Awake loads the outcomes, Start calls Initialize,
 * and the core's callback, where an empty error text means success, leads to OnInitSuccess or
 * OnInitFailed.
 */
#include "services/GameServicesManager.h"

#include <exception>

#include "foundation/AppSettings.h"
#include "platform/core/Log.h"

namespace gridlark {

std::string GameServicesManager::Environment() const {
    return gameEnvironment == E_GameEnvironment::Development ? "development" : "production";
}

void GameServicesManager::Awake() { _core.LoadOutcomes(AppSettings::StandInOutcomes()); }

void GameServicesManager::Start() { Initialize(); }

void GameServicesManager::Initialize() {
    if (IsInitialized) return;
    IsProcessing = true;
    try {
        _core.Initialize(this, Environment(), [this](const std::string& p_error) {
            // The outcome is looked at: a failed start is no start.
            if (!p_error.empty()) return Failed(p_error);
            // Both flags are settled before the event is raised, so a handler that reads them sees
            // the finished state.
            IsInitialized = true;
            IsProcessing = false;
            OnInitSuccess.Raise();
            platform::Log::Info("[GameServicesManager] Game services core initialized");
        });
    } catch (const std::exception& e) {
        // A start that throws ends like one that reports an error, so IsProcessing does not stay
        // true.
        Failed(e.what());
    }
}

void GameServicesManager::Failed(const std::string& p_error) {
    IsInitialized = false;
    IsProcessing = false;
    OnInitFailed.Raise(p_error);
    platform::Log::Error("[GameServicesManager] " + p_error);
}

}  // namespace gridlark
