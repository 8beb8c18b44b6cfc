#pragma once
// The screen stack as far as the app's lifecycle and the game rules use it: opening a screen by name,
// asking whether a screen is open, closing every screen, and the game-load overlay shown outside the
// stack. The screens themselves come with the UI.
#include <algorithm>
#include <vector>

#include "foundation/ScreenNames.h"
#include "platform/core/Component.h"

namespace gridlark {

class ScreensManager final : public platform::Component {
public:
    // The manager of the running scene; null before it is created and after it is destroyed.
    static inline ScreensManager* Instance = nullptr;

    void ShowScreen(E_ScreenName p_screenName);
    void CloseAllScreens();
    void ActivateGameLoadOverlay(bool p_state);

    bool IsScreenAtQueue(E_ScreenName p_ScreenName) const {
        return std::find(_stack.begin(), _stack.end(), p_ScreenName) != _stack.end();
    }
    const std::vector<E_ScreenName>& OpenScreens() const { return _stack; }
    bool IsGameLoadOverlayShown() const { return _overlayShown; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

  private:
    std::vector<E_ScreenName> _stack;
    bool _overlayShown = false;
};

}  // namespace gridlark
