/*
 * Drives one button of the number pad. InitNumberData applies the design variant, SetButtonStatus
 * chooses what is visible and refreshes the remaining count, and the lightning events dim or
 * restore the button through SetLook. A press goes to the engine, either as the lightning number
 * or as a value for the selected square, and this class does not change its own look in response.
 */
#include "board/SudokuNumberController.h"

#include "engine/SudokuGameSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AudioManager.h"
#include "foundation/BoardUi.h"
#include "foundation/DataManager.h"
#include "foundation/SkinModifier.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace gridlark {

namespace {
SudokuGameSO* Game() { return DataManager::GameData(); }
}  // namespace

void SudokuNumberController::Awake() {
    if (_checkmarkGroup) _checkmarkGroup->SetActive(false);
    SudokuGameSO::OnLightningModeSwitch.Subscribe(*this,
                                                  [this](bool p_on) { LightningModeSwitchHandle(p_on); });
    SudokuGameSO::OnLightningModeNumberSelect.Subscribe(
        *this, [this](int32_t p_number) { LightningModeNumberSelectHandle(p_number); });
}

void SudokuNumberController::Start() {
    for (platform::Text* label : _numberLabelList) label->SetText(std::to_string(_number));
}

void SudokuNumberController::SetShadow(bool p_darker) {
    if (_buttonShadow)
        _buttonShadow->SetShadow(p_darker ? _darkerShadowColor : _normalShadowColor, {0, -6}, 24);
}

void SudokuNumberController::InitNumberData() {
    using V = AB_NumberButtonsDesigns;
    const V variant = DataManager::ABTest()->NumberButtonsDesigns();
    // The None variant keeps the shadow and counter colour the button already has.
    if (variant == V::None) return;
    // Shadow and counter colour are independent choices: G_Shadow_BlackCounter gets both,
    // D_BlackCounter only the counter, and a variant in neither list gets the normal shadow with a
    // grayscale counter.
    const bool darker = variant == V::C_Shadow || variant == V::E_Narrow_Shadow ||
                        variant == V::G_Shadow_BlackCounter || variant == V::H_Narrow_Shadow_BlackCounter;
    const bool blackCounter = variant == V::D_BlackCounter || variant == V::F_Narrow_BlackCounter ||
                              variant == V::G_Shadow_BlackCounter ||
                              variant == V::H_Narrow_Shadow_BlackCounter;
    SetShadow(darker);
    _counterLabelSkinModifier->ChangeColor(blackCounter ? E_SkinGroup::board_text : E_SkinGroup::grayscale);
}

void SudokuNumberController::UpdateNumberData() {
    LightningModeSwitchHandle(Game()->IsLightningModeActive());
}

void SudokuNumberController::SetLook(float p_alpha, float p_scale) {
    _mainCanvasGroup->SetAlpha(p_alpha);
    _numberRectTransform->SetLocalScale({p_scale, p_scale});
}

void SudokuNumberController::SetButtonStatus(E_NumberButtonStatus p_status) {
    _status = p_status;
    SudokuGameSO* game = Game();
    // Read from the engine on each call, so the counter is refreshed even when the status stays
    // the same.
    const std::string left = std::to_string(game->NumberLeftAmount(_number));
    for (platform::Text* label : _counterLabelList) label->SetText(left);
    switch (p_status) {
        case E_NumberButtonStatus::Active: {
            _mainGroup->SetActive(true);
            ShowCheckmark(false);
            // In lightning mode only the chosen number keeps full size: with 5 chosen, button 3
            // shrinks and button 5 stays at 1. Alpha is not touched here and stays as the last
            // SetLook left it.
            const bool dimmed = game->IsLightningModeActive() && game->LightningNumber() != _number;
            const float scale = dimmed ? MAGIC_NUMBER_SHRINK_SCALE : 1.0f;
            _numberRectTransform->SetLocalScale({scale, scale});
            _numberSkinModifier->ChangeColor(E_SkinGroup::board_action_number);
            break;
        }
        case E_NumberButtonStatus::Inactive:
            _mainGroup->SetActive(false);
            ShowCheckmark(true);
            if (game->IsLightningModeActive()) SetLook(0.3f, MAGIC_NUMBER_SHRINK_SCALE);
            break;
        case E_NumberButtonStatus::NoteActive:
            _mainGroup->SetActive(true);
            ShowCheckmark(false);
            _numberSkinModifier->ChangeColor(E_SkinGroup::board_text_note);
            // Set after the main group is shown, and regardless of lightning mode: a note number
            // is drawn at three quarters of its normal size.
            _numberRectTransform->SetLocalScale({0.75f, 0.75f});
            ExpandButtonArea(false);
            break;
        case E_NumberButtonStatus::NoteInactive:
            _mainGroup->SetActive(false);
            break;
    }
}

void SudokuNumberController::ShowCheckmark(bool p_show) {
    if (!_checkmarkGroup) return;
    using V = AB_CheckmarkForCompletedNumbers;
    const V variant = DataManager::ABTest()->CheckmarkForCompletedNumbers();
    // The control variant shows no checkmark even when asked to, so the group is switched off on
    // both paths.
    if (!p_show || variant == V::A_Control) {
        _checkmarkGroup->SetActive(false);
        return;
    }
    _checkmarkGroup->SetActive(true);
    if (variant == V::B_DarkGray) TintCheckmark(_checkmarkDarkGreyColor);
    if (variant == V::C_LightGray) TintCheckmark(_checkmarkLightGreyColor);
    if (variant == V::D_Blue) TintCheckmark(_checkmarkBlueColor);
}

// Through the image's skin modifier when it has one: a colour set on the image directly would be
// overwritten when the modifier first starts (the checkmark is hidden until now) and at skin switches.
void SudokuNumberController::TintCheckmark(E_SkinGroup p_group) {
    if (SkinModifier* skin = boardui::SkinOf(_checkmarkImage)) {
        skin->ChangeColor(p_group);
    } else {
        _checkmarkImage->SetColor(boardui::SkinColor(p_group));
    }
}

void SudokuNumberController::ExpandButtonArea(bool p_state) {
    _buttonRectTransform->SetSizeDelta(p_state ? platform::Vector2{70, 70} : platform::Vector2{0, 0});
}

void SudokuNumberController::LightningModeSwitchHandle(bool p_state) {
    if (p_state) {
        // No number is considered here: each button dims when the mode goes on, and a later number
        // selection restores the matching one.
        SetLook(0.3f, MAGIC_NUMBER_SHRINK_SCALE);
    } else {
        SetLook(1, 1);
    }
}

void SudokuNumberController::LightningModeNumberSelectHandle(int32_t p_number) {
    // Each button receives the selection and compares it with its own number. Dimming first also
    // clears the previous choice: after 4 and then 7 are selected, button 4 is back at 0.3 and
    // button 7 at full look.
    SetLook(0.3f, MAGIC_NUMBER_SHRINK_SCALE);
    if (p_number == _number) SetLook(1, 1);
}

void SudokuNumberController::ButtonTouchedNumber() {
    SudokuGameSO* game = Game();
    // Lightning mode is checked first because a press then only picks the number and needs no
    // selected square.
    if (game->IsLightningModeActive()) {
        game->SelectLightningNumber(_number, {-1, 0});
        return;
    }
    // Must come before SelectedSquare is dereferenced below.
    if (!game->IsAnySquareSelected()) {
        platform::Log::Info("[Message] Cannot change predefined values");
        return;
    }
    // A square that cannot be modified ends the press silently; the tap sound is reached only
    // after a number has been passed to the engine.
    if (!game->SelectedSquare()->CanBeModified()) return;
    game->SetNumberToSquare(_number);
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(E_AudioClipType::sfx_number_tap);
}

}  // namespace gridlark
