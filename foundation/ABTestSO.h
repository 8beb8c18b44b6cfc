#pragma once
// The player's experiment variants. A variant 0 (None) is unassigned; 1 is the control group.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

enum class AB_SudokuStreakCounter : int32_t { None = 0, A_Control = 1, B_Active = 2 };
enum class AB_ScoreSystem : int32_t { None = 0, A_Control = 1, B_Active = 2, C_ActivePlusBoosters = 3 };
enum class AB_ComboCounter : int32_t { None = 0, A_Control = 1, B_Active = 2 };

class ABTestSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(ABTestSO)
    void Fields(auto& v) {
        v("_sudokuStreakCounter", _sudokuStreakCounter);
        v("_scoreSystem", _scoreSystem);
        v("_comboCounter", _comboCounter);
    }
    void ResetData() override;

    AB_SudokuStreakCounter SudokuStreakCounter() const { return _sudokuStreakCounter; }
    AB_ScoreSystem ScoreSystem() const { return _scoreSystem; }
    AB_ComboCounter ComboCounter() const { return _comboCounter; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    AB_SudokuStreakCounter _sudokuStreakCounter = AB_SudokuStreakCounter::None;
    AB_ScoreSystem _scoreSystem = AB_ScoreSystem::None;
    AB_ComboCounter _comboCounter = AB_ComboCounter::None;
};

}  // namespace gridlark
