/*
 * Resets nothing, because the class declares no data of its own.
 */
#include "engine/UserProgressSO.h"

namespace gridlark {

void UserProgressSO::ResetData() {}

}  // namespace gridlark
