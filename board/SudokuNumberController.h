#pragma once
// One number button of the pad: enters its number into the selected cell, or in lightning mode picks
// the lightning number. It shows how many cells of its number are still missing.
#include <vector>

#include "board/E_NumberButtonStatus.h"
#include "foundation/E_SkinGroup.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/geometry/Color.h"

namespace gridlark::platform {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace gridlark::platform

namespace gridlark {

class SkinModifier;

class SudokuNumberController final : public platform::Component {
  public:
    static constexpr float MAGIC_NUMBER_SHRINK_SCALE = 0.8f;

    // Set in the scene.
    int32_t _number = 1;
    platform::GameObject* _mainGroup = nullptr;
    platform::CanvasGroup* _mainCanvasGroup = nullptr;
    platform::RectTransform* _buttonRectTransform = nullptr;
    std::vector<platform::Text*> _numberLabelList;
    platform::RectTransform* _numberRectTransform = nullptr;
    SkinModifier* _numberSkinModifier = nullptr;
    std::vector<platform::Text*> _counterLabelList;
    SkinModifier* _counterLabelSkinModifier = nullptr;
    platform::Image* _buttonShadow = nullptr;
    platform::Color _normalShadowColor;
    platform::Color _darkerShadowColor;
    platform::GameObject* _checkmarkGroup = nullptr;
    platform::Image* _checkmarkImage = nullptr;
    // Skin groups, so the tint follows skin switches through the image's skin modifier.
    E_SkinGroup _checkmarkDarkGreyColor = E_SkinGroup::grayscale_dark;
    E_SkinGroup _checkmarkLightGreyColor = E_SkinGroup::grayscale;
    E_SkinGroup _checkmarkBlueColor = E_SkinGroup::primary;

    void Awake() override;
    void Start() override;

    void InitNumberData();
    void UpdateNumberData();
    void SetButtonStatus(E_NumberButtonStatus p_status);
    void ExpandButtonArea(bool p_state);
    void ButtonTouchedNumber();

    E_NumberButtonStatus ButtonStatus() const { return _status; }

  private:
    void LightningModeSwitchHandle(bool p_state);
    void LightningModeNumberSelectHandle(int32_t p_number);
    void ShowCheckmark(bool p_show);
    void TintCheckmark(E_SkinGroup p_group);
    void SetLook(float p_alpha, float p_scale);
    void SetShadow(bool p_darker);

    E_NumberButtonStatus _status = E_NumberButtonStatus::Active;
};

}  // namespace gridlark
