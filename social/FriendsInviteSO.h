#pragma once
// The invited friends and whether their reward can be collected, as the last user_reload listed them; in
// memory only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

struct InvitedFriendsRewardData {
    std::string friendId;
    bool isRewardAvailable = false;
};

class FriendsInviteSO final : public platform::DataAsset {
  public:
    // The "friend_rewards" of a user_reload reply replace the list: one entry per friend, in order, with
    // the reward available when it reads "available". An entry that is no friend object is logged and
    // skipped.
    void SetInviteFriendsRewardsData(const platform::Json& p_FriendsRewards);
    // At least one invited friend has a reward to collect.
    bool CanClaimRewards() const;
    // The coins of every friend whose reward can be collected.
    int32_t RewardAmount() const;
    // One friend_reward_claim per friend whose reward can be collected, in list order; then the list is
    // empty, so a reward is claimed once.
    void SendRewardClaimToServer();

    static constexpr int32_t INVITE_FRIEND_REWARD_VALUE = 500;

    std::vector<InvitedFriendsRewardData> inviteFriendsRewardList;

  protected:
    void OnEnable() override { inviteFriendsRewardList.clear(); }
};

}  // namespace gridlark
