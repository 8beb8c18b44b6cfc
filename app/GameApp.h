#pragma once
// The game as it ships, built in one place: main() and the game-level tests both call BuildGame, so
// a test of the game is a test of what a player runs.
//
// The first scene creates the kept-alive objects once: the data registry (first, so the stores load
// before anything starts), the request hub, the analytics service, and the game manager's object
// with the soft-close manager, the main-thread executor, the localization manager and the audio
// manager. The loading scene follows and leads to the dashboard, whose interface hangs under the
// master canvas. The environment and every deployment setting come from AppSettings.
#include <memory>

namespace gridlark::platform {
class AudioBackend;
class SceneManager;
}  // namespace gridlark::platform

namespace gridlark {

struct GameConfig {
    // Where the sounds go; null opens the device's mixer (silent when there is no sound device).
    std::shared_ptr<platform::AudioBackend> audio;
};

// Registers the game's scenes (and the UI kit's demo scene) with the scene manager.
void BuildGame(platform::SceneManager& p_scenes, GameConfig p_config = {});

}  // namespace gridlark
