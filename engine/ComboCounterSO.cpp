/*
 * Counts consecutive board actions that complete something new, and queues a combo label from the
 * second one on. CheckComboCounter drives it: CanIncreaseCombo compares the completions with the
 * lists of rows, columns and boxes already counted, and the answer raises or zeroes the combo.
 * Saving hands this object to the save store, which reads it through the getters; loading comes
 * back through InitSavedData or InitComboSystem. SetReferences has to run before counting, saving
 * or loading.
 */
#include "engine/ComboCounterSO.h"

#include <algorithm>

#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ComboCounterSaveSO.h"
#include "foundation/ABTestSO.h"

namespace gridlark {
namespace {

// Adds the number when the list lacks it; true when it was added.
bool AddNew(std::vector<int32_t>& p_list, int32_t p_number) {
    if (std::find(p_list.begin(), p_list.end(), p_number) != p_list.end()) return false;
    p_list.push_back(p_number);
    return true;
}

}  // namespace

void ComboCounterSO::ResetData() {
    _currentCombo = 0;
    _comboRows.clear();
    _comboCols.clear();
    _comboBoxes.clear();
}

void ComboCounterSO::InitComboSystem(int32_t p_value) {
    ResetData();
    _currentCombo = p_value;
}

int32_t ComboCounterSO::GetBoxIndex(int32_t p_x, int32_t p_y) const { return _boardShape.BoxIndex(p_x, p_y); }

bool ComboCounterSO::CanIncreaseCombo(int32_t p_x, int32_t p_y, bool p_rowCompleted, bool p_colCompleted,
                                      bool p_boxCompleted) {
    bool counts = false;
    // Three separate tests, not one short-circuited condition: an action that completes a row and
    // a box must record both, or the box could count again later. A row is identified by y and a
    // column by x.
    if (p_rowCompleted && AddNew(_comboRows, p_y)) counts = true;
    if (p_colCompleted && AddNew(_comboCols, p_x)) counts = true;
    if (p_boxCompleted && AddNew(_comboBoxes, GetBoxIndex(p_x, p_y))) counts = true;
    return counts;
}

void ComboCounterSO::CheckComboCounter(int32_t p_x, int32_t p_y, bool p_rowCompleted, bool p_colCompleted,
                                       bool p_boxCompleted, bool& o_HasEarnedPoints) {
    o_HasEarnedPoints = false;
    if (_abTest->ComboCounter() == AB_ComboCounter::A_Control) return;
    // A miss ends the run but keeps the lists, so a row counted earlier cannot start a new run.
    // Example: new row, combo 1, no point; new column, combo 2, point and label; nothing new,
    // combo 0. Completing a row and a box together still adds only 1.
    if (!CanIncreaseCombo(p_x, p_y, p_rowCompleted, p_colCompleted, p_boxCompleted)) {
        _currentCombo = 0;
        return;
    }
    ++_currentCombo;
    if (_currentCombo < 2) return;
    o_HasEarnedPoints = true;
    if (_miniPopupsTriggerSO) {
        // Raised to the listeners of the moment the queue runs it: a listener gone by then is not called.
        _miniPopupsTriggerSO->SubscribeComboPopup(p_x, p_y, _currentCombo,
                                                  [this](platform::Vector2Int p_position, int32_t p_value) {
                                                      OnShowComboPopup.Raise(p_position, p_value);
                                                  });
    }
}

void ComboCounterSO::SaveComboData() { _comboCounterSaveSO->SaveNormalCombo(*this); }

void ComboCounterSO::SaveComboDataByDate(platform::DateTime p_date) {
    _comboCounterSaveSO->SaveDailyChallengeCombo(p_date, *this);
}

void ComboCounterSO::LoadComboData() {
    ResetData();
    _comboCounterSaveSO->LoadNormalCombo(*this);
}

void ComboCounterSO::LoadComboDataByDate(platform::DateTime p_date) {
    // No reset is needed here, because the store answers through InitSavedData or InitComboSystem
    // and both clear the old state first.
    _comboCounterSaveSO->LoadDailyChallengeCombo(p_date, *this);
}

void ComboCounterSO::ResetComboSavedDataByDate(platform::DateTime p_date) {
    ResetData();
    // Saves an empty combo under the date, so the day's earlier record cannot come back on the
    // next load.
    _comboCounterSaveSO->SaveDailyChallengeCombo(p_date, *this);
}

void ComboCounterSO::InitSavedData(const ComboCouterSavedData& p_record) {
    ResetData();
    _currentCombo = p_record.Combo();
    _comboRows = p_record.ComboRows();
    _comboCols = p_record.ComboCols();
    _comboBoxes = p_record.ComboBoxes();
}

void ComboCounterSO::LoadSavedData() { _comboCounterSaveSO->LoadData(); }

void ComboCounterSO::DeleteSavedData() { _comboCounterSaveSO->DeleteData(); }

}  // namespace gridlark
