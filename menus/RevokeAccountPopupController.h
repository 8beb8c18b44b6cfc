#pragma once
// The note that the Google account or the Apple ID was unlinked; its close button closes it.
#include "foundation/ScreenBase.h"

namespace gridlark {

class RevokeAccountPopupController final : public ScreenBase {};

}  // namespace gridlark
