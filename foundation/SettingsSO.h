#pragma once
// The player's switches.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class SettingsSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(SettingsSO)
    void Fields(auto& v) {
        v("_vibrations", _vibrations);
        v("_allowMistakeLimit", _allowMistakeLimit);
        v("_hideUsedNumbers", _hideUsedNumbers);
        v("_autoRemoveNotes", _autoRemoveNotes);
    }
    void ResetData() override;

    bool Vibrations() const { return _vibrations; }
    bool AllowMistakeLimit() const { return _allowMistakeLimit; }
    bool HideUsedNumbers() const { return _hideUsedNumbers; }
    bool AutoRemoveNotes() const { return _autoRemoveNotes; }

protected:
    void OnEnable() override { ResetData(); }

private:
    bool _vibrations = true;
    bool _allowMistakeLimit = true;
    bool _hideUsedNumbers = true;
    bool _autoRemoveNotes = true;
};

}  // namespace gridlark
