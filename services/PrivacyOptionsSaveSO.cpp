/*
 * Puts the choice back to its default, which is on.
 */
#include "services/PrivacyOptionsSaveSO.h"

namespace gridlark {

void PrivacyOptionsSaveSO::ResetData() { isUsingPersonalizedAds = true; }

}  // namespace gridlark
