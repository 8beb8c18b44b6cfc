#pragma once
// Another player's profile as the server sent it; in memory only.
#include "platform/core/DataAsset.h"

namespace gridlark {

class OtherUserProfileSO final : public platform::DataAsset {};

}  // namespace gridlark
