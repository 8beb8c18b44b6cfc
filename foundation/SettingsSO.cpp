#include "foundation/SettingsSO.h"

namespace gridlark {

void SettingsSO::ResetData() {
    _vibrations = true;
    _allowMistakeLimit = true;
    _hideUsedNumbers = true;
    _autoRemoveNotes = true;
}

}  // namespace gridlark
