#pragma once
// The difficulties of the daily challenges won lately.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DailyChallengeHabitBasedLevelsSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(DailyChallengeHabitBasedLevelsSO)
    void Fields(auto&) {}
    void ResetData() override;

    // Records the difficulty of a won game that was not a daily challenge.
    void RegisterNewDifficulty(E_SudokuDifficulty p_difficulty);

  protected:
    void OnEnable() override { ResetData(); }
};

}  // namespace gridlark
