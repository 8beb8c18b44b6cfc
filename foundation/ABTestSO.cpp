#include "foundation/ABTestSO.h"

namespace gridlark {

void ABTestSO::ResetData() {}

}  // namespace gridlark
