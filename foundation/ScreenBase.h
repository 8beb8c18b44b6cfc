#pragma once
// Base of every full screen and pop-up. A screen's root object carries this component, its own canvas,
// raycaster and canvas group; its content sits under `screenObject`, and a pop-up may have a dimming
// underlay behind it. Every screen starts hidden; the screen stack (ScreensManager) opens and closes it.
//
// Controllers override Awake (the creation hook) and ShowScreen, calling the base first.
#include <functional>
#include <string>

#include "foundation/E_ScreenName.h"
#include "platform/core/Component.h"
#include "platform/core/TweenHandle.h"

namespace gridlark {

namespace platform {
class Canvas;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class Image;
}  // namespace platform

class ScreenBase : public platform::Component {
  public:
    // Set with the scene (by the screen's builder) before the object wakes.
    platform::GameObject* screenObject = nullptr;
    platform::GameObject* darkUnderlay = nullptr;
    E_ScreenName cachedScreenName = E_ScreenName::None;
    E_ScreenType screenType = E_ScreenType::Overlay;
    // What the back key runs instead of closing the screen; empty: the back key closes it.
    std::function<void()> OnBackButtonClose;

    bool IsScreenOpen() const { return _isScreenOpen; }
    bool CanBackButtonCloseScreen() const { return _canBackButtonCloseScreen; }

    // The creation hook: takes the canvas, raycaster, group and underlay image, hides the screen.
    void Awake() override;
    // Opens or closes the screen; the base does nothing when it is already in that state.
    virtual void ShowScreen(bool p_Open);
    // A 0.2-second fade in or out of the whole screen.
    virtual void AnimateScreen(bool p_Open);
    // Shows or hides the screen at once, without its opening logic.
    virtual void ActivateScreen(bool p_State);
    // True stops the screen from taking touches.
    virtual void BlockScreenInteraction(bool p_State);

  protected:
    void SetCanBackButtonCloseScreen(bool p_value) { _canBackButtonCloseScreen = p_value; }

    platform::Image* darkUnderlayImage = nullptr;
    platform::Canvas* _screenCanvas = nullptr;
    platform::GraphicRaycaster* _screenRaycaster = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;

  private:
    bool _isScreenOpen = false;
    bool _canBackButtonCloseScreen = true;
    platform::TweenHandle _animation;
};

}  // namespace gridlark
