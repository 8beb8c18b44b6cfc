#pragma once
// Keeps the colour of an image, a text label and a camera on its object bound to one skin group and
// follows every skin switch. Views move it to another group (ChangeColor), flash a group without
// binding it (ForceChangeColor) or fade to a group, which becomes the bound one (FadeColor).
#include <string>

#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

namespace platform {
class Camera;
class Image;
class Text;
}  // namespace platform

class SkinModifier final : public platform::Component {
  public:
    E_SkinGroup skinGroup = E_SkinGroup::primary;  // set with the scene

    void Awake() override;
    void Start() override { UpdateColor(); }

    void ChangeColor(E_SkinGroup p_group);
    void ForceChangeColor(E_SkinGroup p_group);
    void FadeColor(E_SkinGroup p_toColor, float p_fadeTime);

  private:
    void UpdateColor();
    // Stops the fade this modifier started, if any: a board recolours hundreds of modifiers at once, and
    // looking for a fade among every running tween for each of them costs more than the recolouring.
    void StopFade();

    platform::Image* _skinImage = nullptr;
    platform::Text* _skinText = nullptr;
    platform::Camera* _camera = nullptr;
    std::string _tweenId;
    bool _fadeStarted = false;
};

}  // namespace gridlark
