#pragma once
// The game's three scenes. The first scene creates the kept-alive objects once (the data registry,
// the game manager with the soft-close manager, the main-thread executor and the localization
// manager) and hands over to the loading scene, which goes on to the dashboard.
#include <string>

#include "foundation/GameEnvironment.h"

namespace gridlark::platform {
class SceneManager;
}

namespace gridlark {

struct GameSceneOptions {
    std::string translationHost;  // base address of the translation server
};

void RegisterGameScenes(platform::SceneManager& p_scenes, E_GameEnvironment p_environment,
                        GameSceneOptions p_options = {});

}  // namespace gridlark
