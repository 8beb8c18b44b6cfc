/*
 * Keeps the asset's reset empty, as it serializes no fields.
 */
#include "foundation/AutomaticAutocompleteSO.h"

namespace gridlark {

void AutomaticAutocompleteSO::ResetData() {}

}  // namespace gridlark
