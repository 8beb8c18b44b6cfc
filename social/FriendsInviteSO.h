#pragma once
// The invited friends and their rewards; in memory only.
#include "platform/core/DataAsset.h"

namespace gridlark {

class FriendsInviteSO final : public platform::DataAsset {
  public:
    // At least one invited friend has a reward to collect. The list of invited friends comes with the
    // invite features; until it does, no friend has one.
    bool CanClaimRewards() const;
};

}  // namespace gridlark
