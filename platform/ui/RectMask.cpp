/*
 * Reports a UI change whenever the mask is enabled or disabled.
 */
#include "platform/ui/RectMask.h"

#include "platform/core/UiChanges.h"

namespace gridlark::platform {

void RectMask::OnEnable() { UiChanges::Bump(); }
void RectMask::OnDisable() { UiChanges::Bump(); }

}  // namespace gridlark::platform
