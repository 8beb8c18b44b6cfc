#pragma once
// The difficulty the player chose last.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DifficultyProgressionSO final : public platform::DataAsset, public IDataContainer {
public:
    GRIDLARK_SERIALIZABLE(DifficultyProgressionSO)
    void Fields(auto& v) { v("_lastDifficultyPlayed", _lastDifficultyPlayed); }
    void ResetData() override;

    static constexpr int32_t NoDifficulty = 999;  // until a difficulty is chosen
    int32_t LastDifficultyPlayed() const { return _lastDifficultyPlayed; }
    void SetLastDifficultyPlayed(int32_t p_difficulty) {
        _lastDifficultyPlayed = p_difficulty;
        SaveData();
    }

protected:
    void OnEnable() override { ResetData(); }

private:
    int32_t _lastDifficultyPlayed = NoDifficulty;
};

}  // namespace gridlark
