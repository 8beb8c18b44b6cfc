#pragma once
// Whether the board completes itself automatically near the end of a game, whether the player
// switched that by hand, and how often the player used the completion button. The rules of the
// automatic-completion experiment switch it on; once the player switched it by hand no rule does.
#include <cstdint>

#include "foundation/ABTestTypes.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class AutomaticAutocompleteSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(AutomaticAutocompleteSO)
    void Fields(auto& v) {
        v("_isAutocompleteActive", _isAutocompleteActive);
        v("_hasBeenManuallyActivated", _hasBeenManuallyActivated);
        v("_usesCounter", _usesCounter);
    }
    void ResetData() override;

    bool IsAutocompleteActive() const { return _isAutocompleteActive; }
    bool HasBeenManuallyActivated() const { return _hasBeenManuallyActivated; }
    int32_t UsesCounter() const { return _usesCounter; }

    // The settings switch: marks the mode as switched by hand, flips it, saves.
    void SwitchValue();
    // A manual use of the completion button, counted by the player's variant.
    void IncreaseUsesCounter();
    // At the end of every won game: the variant that switches on after five games.
    void AutoActivateAfterCompleteGames();
    // Resets the store to a drawn or forced variant: active exactly for C_On; saves.
    void ForceChangeAB(AB_AutomaticAutoComplete p_variant);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    bool RulesMayChange() const { return !_hasBeenManuallyActivated && !_isAutocompleteActive; }

    bool _isAutocompleteActive = false;
    bool _hasBeenManuallyActivated = false;
    int32_t _usesCounter = 0;
};

}  // namespace gridlark
