/*
 * Keeps the stored switch for automatic completion and applies the experiment's rules to it.
 * Depending on the variant, uses of the completion button or the number of completed games turn it
 * on, and RulesMayChange stops both paths once it is on or was switched by hand. Changes are saved
 * straight away, except by ResetData, which touches only the fields in memory.
 */
#include "engine/AutomaticAutocompleteSO.h"

#include "foundation/ABTestSO.h"
#include "foundation/DataManager.h"
#include "services/UserProgressSO.h"

namespace gridlark {

void AutomaticAutocompleteSO::ResetData() {
    _isAutocompleteActive = false;
    _hasBeenManuallyActivated = false;
    _usesCounter = 0;
}

void AutomaticAutocompleteSO::SwitchValue() {
    _hasBeenManuallyActivated = true;
    _isAutocompleteActive = !_isAutocompleteActive;
    SaveData();
}

void AutomaticAutocompleteSO::IncreaseUsesCounter() {
    const AB_AutomaticAutoComplete variant = DataManager::ABTest()->AutomaticAutoComplete();
    if (!RulesMayChange()) return;
    if (variant == AB_AutomaticAutoComplete::E_Off_OnAfterThreeTimesUse) {
        ++_usesCounter;
        // Uses 1 and 2 leave it off and the third turns it on; from then on RulesMayChange fails,
        // so the counter stays at 3.
        _isAutocompleteActive = _usesCounter >= 3;
    } else if (variant == AB_AutomaticAutoComplete::D_Off_OnAfterFirstUse) {
        ++_usesCounter;
        _isAutocompleteActive = true;
    } else {
        return;
    }
    SaveData();
}

void AutomaticAutocompleteSO::AutoActivateAfterCompleteGames() {
    if (DataManager::ABTest()->AutomaticAutoComplete() !=
            AB_AutomaticAutoComplete::F_Off_OnAfterFiveSudokus ||
        !RulesMayChange())
        return;
    if (DataManager::UserProgress()->TotalCompletedGames() > 4) _isAutocompleteActive = true;
    SaveData();
}

void AutomaticAutocompleteSO::ForceChangeAB(AB_AutomaticAutoComplete p_variant) {
    _isAutocompleteActive = p_variant == AB_AutomaticAutoComplete::C_On;
    _hasBeenManuallyActivated = false;
    _usesCounter = 0;
    SaveData();
}

}  // namespace gridlark
