#pragma once
// Another player's profile as the server sent it; in memory only.
#include <cstdint>

#include "platform/core/DataAsset.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

class OtherUserProfileSO final : public platform::DataAsset {
  public:
    // The player whose profile was asked for last.
    int32_t userId = 0;

    // The profile reply of that player; the other-profile screen that shows it comes later.
    void SetProfileData(const platform::Json& p_data);
};

}  // namespace gridlark
