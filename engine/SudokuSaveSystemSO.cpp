#include "engine/SudokuSaveSystemSO.h"

#include "engine/ComboCounterSaveSO.h"
#include "engine/ScoreSystemSaveSO.h"
#include "engine/SudokuSavedDataSO.h"

namespace gridlark {

void SudokuSaveSystemSO::LoadGroupData() {
    _sudokuSavedDataSO->LoadData();
    _scoreSystemSaveSO->LoadData();
    _comboCounterSaveSO->LoadData();
}

void SudokuSaveSystemSO::DeleteGroupData() {
    _sudokuSavedDataSO->DeleteData();
    _scoreSystemSaveSO->DeleteData();
    _comboCounterSaveSO->DeleteData();
}

}  // namespace gridlark
