#pragma once
// Whether the player is to rate the level just played, and which one.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class LevelFeedbackDataSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(LevelFeedbackDataSO)
    void Fields(auto& v) {
        v("_mustShowFeedback", _mustShowFeedback);
        v("_level", _level);
        v("_difficulty", _difficulty);
    }
    void ResetData() override;

    bool MustShowFeedback() const { return _mustShowFeedback; }
    // Forgets a rating request of another level (in memory only): a solved game of another level clears it.
    void CheckLevelFeedbackData(int32_t p_LevelIndex);

protected:
    void OnEnable() override { ResetData(); }

private:
    bool _mustShowFeedback = false;
    int32_t _level = 0;
    int32_t _difficulty = 0;
};

}  // namespace gridlark
