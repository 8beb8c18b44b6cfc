#pragma once
// Base of every full screen and pop-up: opened and closed through the screen stack by its name.
#include <functional>

#include "foundation/E_ScreenName.h"
#include "platform/core/Component.h"

namespace gridlark::platform {
class Canvas;
class CanvasGroup;
class GameObject;
}  // namespace gridlark::platform

namespace gridlark {

enum class E_ScreenType : int32_t { None = 0, Full = 1, Overlay = 2 };

class ScreenBase : public platform::Component {
public:
    E_ScreenName cachedScreenName = E_ScreenName::None;
    E_ScreenType screenType = E_ScreenType::Full;
    // Shown and hidden with the screen (a dimmed backdrop); may be empty.
    platform::GameObject* underlayObject = nullptr;
    // What the back key runs instead of closing the screen; may be empty.
    std::function<void()> OnBackButtonClose;

    bool IsScreenOpen() const { return _isScreenOpen; }
    bool CanBackButtonCloseScreen() const { return _canBackButtonCloseScreen; }

    void Awake() override;
    virtual void ShowScreen(bool p_Open);
    virtual void AnimateScreen(bool p_Open);
    virtual void ActivateScreen(bool p_State);
    virtual void BlockScreenInteraction(bool p_State);

protected:
    void SetCanBackButtonCloseScreen(bool p_state) { _canBackButtonCloseScreen = p_state; }
    platform::CanvasGroup* canvasGroup() const { return _canvasGroup; }

private:
    platform::Canvas* _canvas = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;
    bool _isScreenOpen = false;
    bool _canBackButtonCloseScreen = true;
};

}  // namespace gridlark
