#pragma once
// Saves, loads and deletes the saved-game group together: the saved game, its score and its combo.
#include "platform/core/DataAsset.h"

namespace gridlark {

class ComboCounterSaveSO;
class ScoreSystemSaveSO;
class SudokuSavedDataSO;

class SudokuSaveSystemSO final : public platform::DataAsset {
public:
    // The group's stores, as the scene sets them.
    void SetReferences(SudokuSavedDataSO* p_savedData, ScoreSystemSaveSO* p_score,
                       ComboCounterSaveSO* p_combo) {
        _sudokuSavedDataSO = p_savedData;
        _scoreSystemSaveSO = p_score;
        _comboCounterSaveSO = p_combo;
    }

    // The saved game, then the saved score, then the saved combo.
    void LoadGroupData();
    void DeleteGroupData();

private:
    SudokuSavedDataSO* _sudokuSavedDataSO = nullptr;
    ScoreSystemSaveSO* _scoreSystemSaveSO = nullptr;
    ComboCounterSaveSO* _comboCounterSaveSO = nullptr;
};

}  // namespace gridlark
