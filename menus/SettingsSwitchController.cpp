/*
 * Connects a settings row to its stored option in both directions. A tap goes through Toggle,
 * which calls the option's own switch method, and the row is then redrawn from Value, so the store
 * and not the row holds the truth. Opening the page takes the same path without the toggle and the
 * animation. Drawing ends in UpdateSwitchUI, which sets the colours and places the knob.
 */
#include "menus/SettingsSwitchController.h"

#include "engine/AutomaticAutocompleteSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/DataManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SkinModifier.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace gridlark {
namespace {

using T = E_SwitchType;

// Each case returns the void call directly, so the line after the switch is reached only by a
// number outside the listed types, such as 50 cast to the enum. A new type needs a case both here
// and in Value.
void Toggle(T p_type) {
    SettingsSO* s = DataManager::Settings();
    switch (p_type) {
        case T::soundEffects:
            return s->SwitchSoundEffects();
        case T::timer:
            return s->SwitchUseTimer();
        case T::displayExperience:
            return s->SwitchDisplayExperience();
        case T::mistakeLimit:
            return s->SwitchMistakeLimit();
        case T::hideUsedNumbers:
            return s->SwitchHideNumbers();
        case T::highlightAreas:
            return s->SwitchHighlightAreas();
        case T::HighlightIdenticalNumbers:
            return s->SwitchHighlightIdenticalNumbers();
        case T::autoRemoveNotes:
            return s->SwitchAutoRemove();
        case T::darkMode:
            return s->SwitchSkins();
        case T::vibrations:
            return s->SwitchVibrations();
        case T::lightningMode:
            return s->SwitchLightningMode();
        case T::magicNote:
            return s->SwitchMagicNote();
        case T::pushNotifications:
            return s->SwitchPushNotifications();
        case T::automaticAutoComplete:
            return s->SwitchAutomaticAutocomplete();
        case T::sudokuStreakCounter:
            return s->Switch_SudokuStreakCounter();
        case T::displayScore:
            return s->Switch_DisplayScore();
    }
    platform::Log::Warningf("[Settings] Switch {} switches nothing", static_cast<int32_t>(p_type));
}

}  // namespace

bool SettingsSwitchController::Value(E_SwitchType p_type) {
    const SettingsSO* s = DataManager::Settings();
    switch (p_type) {
        case T::soundEffects:
            return s->AllowSFX();
        case T::timer:
            return s->UseTimer();
        case T::displayExperience:
            return s->DisplayExperience();
        case T::mistakeLimit:
            return s->AllowMistakeLimit();
        case T::hideUsedNumbers:
            return s->HideUsedNumbers();
        case T::highlightAreas:
            return s->HighlightAreas();
        case T::HighlightIdenticalNumbers:
            return s->HighlightIdenticalNumbers();
        case T::autoRemoveNotes:
            return s->AutoRemoveNotes();
        // The skin is stored as a skin type and not as a flag, so on means that the current skin
        // is Dark.
        case T::darkMode:
            return s->GameSkin() == E_SkinType::Dark;
        case T::vibrations:
            return s->Vibrations();
        case T::lightningMode:
            return s->LightningMode();
        case T::magicNote:
            return s->MagicNote();
        case T::pushNotifications:
            return s->PushNotifications();
        // This option and the streak counter are flipped through the settings but read from their
        // own objects, which decide whether the feature is active.
        case T::automaticAutoComplete:
            return DataManager::AutomaticAutocomplete()->IsAutocompleteActive();
        case T::sudokuStreakCounter:
            return DataManager::SudokuStreakCounter()->IsStreakCounterActive();
        case T::displayScore:
            return s->DisplayScore();
    }
    return false;
}

void SettingsSwitchController::InitSwitchButton() { UpdateSwitchUI(Value(switchType), false); }

void SettingsSwitchController::SwitchBehaviourButton() {
    Toggle(switchType);
    // Reads the value back instead of negating the drawn one, so a switch that did not change its
    // option is drawn as it really is.
    UpdateSwitchUI(Value(switchType), true);
}

void SettingsSwitchController::UpdateNotificationSwitchUI() {
    // Reads the push option whatever this row's own switchType is, so it is meant to be called on
    // the push row.
    UpdateSwitchUI(Value(E_SwitchType::pushNotifications), true);
}

void SettingsSwitchController::UpdateSwitchUI(bool p_state, bool p_playAnim) {
    // Recorded before the pointer checks, so IsDrawnOn answers correctly even for a row without a
    // knob or skins.
    _drawnOn = p_state;
    const E_SkinGroup group = p_state ? E_SkinGroup::primary : E_SkinGroup::grayscale_light;
    if (switchCircleSkinModifier) switchCircleSkinModifier->ChangeColor(group);
    if (switchButtonSkinModifier) switchButtonSkinModifier->ChangeColor(group);
    if (!switchCircleRectTransform) return;
    // The knob stops 72 units from the centre: with a track 240 wide and a knob 84 wide, its edge
    // reaches 72 + 42 = 114 of 120, which leaves a rim of 6.
    const platform::Vector2 target = p_state ? _onPositionvector2 : _offPositionvector2;
    // Stops a move still running from an earlier tap, which would otherwise pull the knob back
    // towards the old side, also when the new position is set at once.
    _knob.Kill();
    if (p_playAnim) {
        _knob = platform::tween::Move(*switchCircleRectTransform, target, 0.1);
    } else {
        switchCircleRectTransform->SetAnchoredPosition(target);
    }
}

}  // namespace gridlark
