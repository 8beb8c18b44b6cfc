#pragma once
// Keeps the colour of the image or text label on its object bound to one skin group, and follows every
// skin switch. Views move it to another group, flash a group without binding it, or fade to a group.
#include <string>

#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark::platform {
class Graphic;
}

namespace gridlark {

class SkinModifier final : public platform::Component {
public:
    E_SkinGroup skinGroup = E_SkinGroup::primary;

    void Awake() override;
    void Start() override { UpdateColor(); }

    // Binds the element to the group and colours it at once.
    void ChangeColor(E_SkinGroup p_group);
    // Colours the element with the group at once without binding it; a skin switch restores the bound one.
    void ForceChangeColor(E_SkinGroup p_group);
    // Binds the element to the group and fades its colour there.
    void FadeColor(E_SkinGroup p_toColor, float p_fadeTime);

private:
    void Bind();
    void UpdateColor();
    void KillFade();

    platform::Graphic* _graphic = nullptr;
    std::string _tweenId;
    platform::Subscription _skinChanged;
};

}  // namespace gridlark
