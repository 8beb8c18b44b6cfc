#pragma once
// The weekly daily-streak counter.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "foundation/SimpleDate.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyStreakCounterSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(DailyStreakCounterSO)
    void Fields(auto& v) {
        v("_streakAmount", _streakAmount);
        v("_lastStreakDate", _lastStreakDate);
    }
    void ResetData() override;

    int32_t StreakAmount() const { return _streakAmount; }
    const SimpleDate& LastStreakDate() const { return _lastStreakDate; }
    // The last counted day lies two or more local days before today, with a streak running.
    bool IsStreakLost() const;
    // Registers a won game in the weekly streak; the week's rules arrive with the event.
    void RegisterStreak();

  protected:
    void OnEnable() override { ResetData(); }

  private:
    int32_t _streakAmount = 0;
    SimpleDate _lastStreakDate = SimpleDate(1, 1, 1);
};

}  // namespace gridlark
