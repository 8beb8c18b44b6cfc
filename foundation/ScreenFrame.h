#pragma once
// The objects every screen is made of, for screen builders: a root that fills its parent with the
// screen's canvas (sorted above the main UI), raycaster and canvas group; an optional dimming underlay;
// and the content object. The root stays inactive until Finish, so the screen wakes with its fields set.
//
//   ScreenFrame frame = ScreenFrame::Make(p_parent, "GameOverScreen", E_ScreenType::Overlay, true);
//   ... build under frame.content ...
//   auto* screen = frame.Finish<GameOverScreenController>(E_ScreenName::GameOver);
#include <string>

#include "foundation/ScreenBase.h"
#include "platform/core/GameObject.h"

namespace gridlark {

struct ScreenFrame {
    platform::GameObject* root = nullptr;
    platform::GameObject* underlay = nullptr;  // null without one
    platform::GameObject* content = nullptr;
    E_ScreenType type = E_ScreenType::Overlay;

    static ScreenFrame Make(platform::GameObject* p_parent, const std::string& p_name, E_ScreenType p_type,
                            bool p_withUnderlay);

    // Adds the controller, sets the fields of the scene and wakes the screen (hidden).
    template <class T>
    T* Finish(E_ScreenName p_name) {
        T* screen = root->AddComponent<T>();
        screen->screenObject = content;
        screen->darkUnderlay = underlay;
        screen->cachedScreenName = p_name;
        screen->screenType = type;
        root->SetActive(true);
        return screen;
    }
};

// A screen with nothing but its frame, for plain pop-ups whose content other code fills, and for names
// whose own screen is not built yet.
ScreenBase* BuildPlainScreen(platform::GameObject* p_parent, E_ScreenName p_name, E_ScreenType p_type);

}  // namespace gridlark
