/*
 * Links the switch to the engine's lightning mode in one direction: a tap only asks the engine to
 * change, and the knob and colours move when OnLightningModeSwitch calls ChangeSwitch.
 * ForceSwitchStatus sets the same parts directly, without a tween.
 */
#include "board/LightningModeSwitch.h"

#include "engine/SudokuGameSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Ease.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/UiTweens.h"
#include "services/TutorialSO.h"

namespace gridlark {

using G = E_SkinGroup;

void LightningModeSwitch::Awake() {
    SudokuGameSO::OnLightningModeSwitch.Subscribe(*this, [this](bool p_on) { ChangeSwitch(p_on); });
}

void LightningModeSwitch::ButtonLightningModeSwitch() {
    TutorialSO* tutorial = DataManager::Tutorial();
    // The first tap opens the explanation and saves that it was shown, so it doesn't return; the
    // mode is still switched by that same tap.
    if (!tutorial->LightningModeTutoShown()) {
        ScreensManager::Instance->ShowScreen(E_ScreenName::Popup_LightningMode);
        tutorial->CompleteLightningModeTuto();
        tutorial->SaveData();
    }
    DataManager::GameData()->SwitchLightningMode();
}

void LightningModeSwitch::ForceSwitchStatus(bool p_on) {
    _switchSlider->SetAnchoredPosition({p_on ? ON_SWITCH_POS : 0, _switchSlider->anchoredPosition().y});
    _backgroundSkin->ChangeColor(p_on ? G::primary : G::grayscale);
    _iconSkin->ChangeColor(p_on ? G::primary : G::grayscale);
    _sliderSkin->ChangeColor(G::secondary);
}

void LightningModeSwitch::ChangeSwitch(bool p_on) {
    // A quick second tap would otherwise leave two slides pulling the knob to opposite ends.
    platform::Tweens::Current().Kill(TWEEN_ID);
    platform::tween::MoveX(*_switchSlider, p_on ? ON_SWITCH_POS : 0, 0.2).SetId(TWEEN_ID);
    _backgroundSkin->ChangeColor(p_on ? G::board_text_correct : G::grayscale);
    _iconSkin->ChangeColor(p_on ? G::board_text_correct : G::grayscale);
    _sliderSkin->ChangeColor(G::secondary);
}

}  // namespace gridlark
