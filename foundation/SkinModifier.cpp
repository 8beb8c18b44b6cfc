/*
 * Paints the image, text and camera background found on its object with the current skin's colour
 * for a group. Awake finds these parts and subscribes to skin changes, which lead to UpdateColor
 * just as ChangeColor does. Each way of setting a colour first stops a fade still running, which
 * would otherwise paint over the new colour.
 */
#include "foundation/SkinModifier.h"

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/GameSkinsSO.h"
#include "foundation/SettingsSO.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {

using namespace platform;

namespace {

Color SkinColor(E_SkinGroup p_group) {
    // Without a data manager or a skin the colour falls back to white.
    const GameSkinsSO* skins = DataManager::Instance ? DataManager::GameSkin() : nullptr;
    return skins ? skins->GetSkinColor(p_group) : Color::White();
}

}  // namespace

void SkinModifier::Awake() {
    _skinImage = GetComponent<Image>();
    _skinText = GetComponent<Text>();
    _camera = GetComponent<Camera>();
    // The instance id keeps the name unique, so Kill stops only this modifier's fade.
    _tweenId = fmt::format("SkinModifierFade_{}", GetInstanceID());
    SettingsSO::OnSkinChanged.Subscribe(*this, [this] { UpdateColor(); });
    // Bound while its object waited inactive, it colours the object as it shows, not a frame later.
    UpdateColor();
}

void SkinModifier::UpdateColor() {
    StopFade();
    const Color color = SkinColor(skinGroup);
    if (_skinImage) _skinImage->SetColor(color);
    if (_skinText) _skinText->SetColor(color);
    if (_camera) _camera->SetBackgroundColor(color);
}

void SkinModifier::ChangeColor(E_SkinGroup p_group) {
    skinGroup = p_group;
    UpdateColor();
}

// skinGroup is not changed, so the next UpdateColor brings the bound colour back. The camera is
// left out.
void SkinModifier::ForceChangeColor(E_SkinGroup p_group) {
    StopFade();
    const Color color = SkinColor(p_group);
    if (_skinImage) _skinImage->SetColor(color);
    if (_skinText) _skinText->SetColor(color);
}

void SkinModifier::FadeColor(E_SkinGroup p_toColor, float p_fadeTime) {
    // Bound before the fade ends, so a skin switch halfway jumps to the new group's colour.
    skinGroup = p_toColor;
    StopFade();
    const Color color = SkinColor(p_toColor);
    if (_skinImage) tween::Color(_skinImage, color, p_fadeTime).SetId(_tweenId);
    if (_skinText) tween::Color(_skinText, color, p_fadeTime).SetId(_tweenId);
    // Stays true after a fade has run out; the next StopFade clears it.
    _fadeStarted = !_tweenId.empty() && (_skinImage || _skinText);
}

void SkinModifier::StopFade() {
    if (!_fadeStarted) return;
    Tweens::Current().Kill(_tweenId);
    _fadeStarted = false;
}

}  // namespace gridlark
