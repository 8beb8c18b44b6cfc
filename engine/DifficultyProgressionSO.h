#pragma once
// The difficulty the player chose last on the new-game menu; saved.
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class DifficultyProgressionSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(DifficultyProgressionSO)
    void Fields(auto& v) { v("_lastDifficultyPlayed", _lastDifficultyPlayed); }
    void ResetData() override;

    // Stores the difficulty of the game being started and saves at once.
    void SetLastDifficultyPlayed(E_SudokuDifficulty p_difficulty);
    // None until a difficulty is chosen.
    E_SudokuDifficulty LastDifficultyPlayed() const { return _lastDifficultyPlayed; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    E_SudokuDifficulty _lastDifficultyPlayed = E_SudokuDifficulty::none;
};

}  // namespace gridlark
