#pragma once
// The screen stack as far as the app's lifecycle uses it: opening a screen by name, closing every
// screen, and the game-load overlay shown outside the stack. The screens themselves come with the UI.
#include <vector>

#include "foundation/E_ScreenName.h"
#include "platform/core/Component.h"

namespace gridlark {

class ScreensManager final : public platform::Component {
  public:
    static inline ScreensManager* Instance = nullptr;

    void ShowScreen(E_ScreenName p_screenName);
    void CloseAllScreens();
    void ActivateGameLoadOverlay(bool p_state);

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
