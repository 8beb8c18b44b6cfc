#include "engine/SudokuSavedDataSO.h"

namespace gridlark {

void SudokuSavedDataSO::ResetData() {}

}  // namespace gridlark
