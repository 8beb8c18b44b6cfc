#include "foundation/SkinModifier.h"

#include <fmt/format.h>

#include "foundation/GameSkinsSO.h"
#include "foundation/SettingsSO.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

void SkinModifier::Awake() {
    Bind();
    _skinChanged = SettingsSO::OnSkinChanged.Subscribe([this] { UpdateColor(); });
}

// Views may recolour an element before its object first wakes (it was built hidden).
void SkinModifier::Bind() {
    if (!_tweenId.empty()) return;
    _graphic = GetComponent<platform::Graphic>();
    _tweenId = fmt::format("SkinModifierFade_{}", GetInstanceID());
}

void SkinModifier::KillFade() {
    Bind();
    platform::Tweens::Current().Kill(_tweenId);
}

void SkinModifier::UpdateColor() {
    KillFade();
    if (_graphic) _graphic->SetColor(GameSkinsSO::Lookup(skinGroup));
}

void SkinModifier::ChangeColor(E_SkinGroup p_group) {
    skinGroup = p_group;
    UpdateColor();
}

void SkinModifier::ForceChangeColor(E_SkinGroup p_group) {
    KillFade();
    if (_graphic) _graphic->SetColor(GameSkinsSO::Lookup(p_group));
}

void SkinModifier::FadeColor(E_SkinGroup p_toColor, float p_fadeTime) {
    skinGroup = p_toColor;
    KillFade();
    if (!_graphic) return;
    platform::tween::Color(_graphic, GameSkinsSO::Lookup(p_toColor), p_fadeTime).SetId(_tweenId);
}

}  // namespace gridlark
