#pragma once
// The daily gift's state.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class DailyRewardSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(DailyRewardSO)
    void Fields(auto& v) { v("_lastDailyRewardReceivedDate", _lastDailyRewardReceivedDate); }
    // The earliest date: the gift is ready.
    void ResetData() override;

    // The stored local time of the last gift; the earliest date (with a log line) for a text that is no date.
    platform::DateTime LastDailyRewardReceivedDate() const;
    // The local time now becomes the last gift time; saves.
    void SetLastDailyRewardReceivedDate();
    // Twelve whole hours have passed since the last gift (a gift time in the future waits for them too).
    bool IsDailyRewardReady() const;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    std::string _lastDailyRewardReceivedDate;
};

}  // namespace gridlark
