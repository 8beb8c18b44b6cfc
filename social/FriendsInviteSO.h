#pragma once
// The invited friends and their rewards; in memory only.
#include "platform/core/DataAsset.h"

namespace gridlark {

class FriendsInviteSO final : public platform::DataAsset {};

}  // namespace gridlark
