#pragma once
// The three scenes of the game; the scene names are the member names.
#include <cstdint>
#include <string_view>

namespace gridlark {

enum class E_SceneName : int32_t { Scene_Init = 0, Scene_Loading = 1, Scene_Dashboard = 2 };

constexpr std::string_view SceneNameText(E_SceneName p_scene) {
    switch (p_scene) {
        case E_SceneName::Scene_Init:
            return "Scene_Init";
        case E_SceneName::Scene_Loading:
            return "Scene_Loading";
        case E_SceneName::Scene_Dashboard:
            return "Scene_Dashboard";
    }
    return "";
}

}  // namespace gridlark
