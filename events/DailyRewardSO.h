#pragma once
// The daily gift's state: when the last gift was taken, whether the next is ready, and applying a gift.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DailyReward.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"

namespace gridlark {

class DailyRewardSO final : public platform::DataAsset, public IDataContainer {
  public:
    // Raised after a gift has been applied.
    platform::Event<> OnDailyRewardReceived;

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
    // The gift opens once the player has completed a game.
    bool IsDailyRewardUnlock() const;
    // Reports the drawn gift with its multiplier (1, or 2 when doubled by a video) and adds amount x
    // multiplier to the inventory. Coins wait for the gift screen's counter update.
    void ProcessDailyGift(const DailyReward& p_dailyReward, int32_t p_Multiplier);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    std::string _lastDailyRewardReceivedDate;
};

}  // namespace gridlark
