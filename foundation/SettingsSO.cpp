#include "foundation/SettingsSO.h"

namespace gridlark {

void SettingsSO::ResetData() {}

}  // namespace gridlark
