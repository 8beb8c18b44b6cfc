/*
 * Holds the single saved flag for personalised advertisements. It is on by default and again after
 * each enabling, so a stored choice takes effect only once it is loaded after that.
 */
#pragma once
// The player's choice of personalised advertisements.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class PrivacyOptionsSaveSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(PrivacyOptionsSaveSO)
    void Fields(auto& v) { v("isUsingPersonalizedAds", isUsingPersonalizedAds); }
    void ResetData() override;

    bool isUsingPersonalizedAds = true;

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
