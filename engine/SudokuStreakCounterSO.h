#pragma once
// The puzzle streak counter.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class SudokuStreakCounterSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(SudokuStreakCounterSO)
    void Fields(auto& v) {
        v("_streakAmount", _streakAmount);
        v("_isStreakCounterActive", _isStreakCounterActive);
    }
    void ResetData() override;

    int32_t StreakAmount() const { return _streakAmount; }
    bool IsStreakCounterActive() const { return _isStreakCounterActive; }

protected:
    void OnEnable() override { ResetData(); }

private:
    int32_t _streakAmount = 0;
    bool _isStreakCounterActive = false;
};

}  // namespace gridlark
