/*
 * Translates between the live combo counter and the records kept by the base store. Saving
 * snapshots the counter with RecordOf and passes the record to the base, which writes the file;
 * loading pushes the stored record back through the counter's own init methods.
 */
#include "engine/ComboCounterSaveSO.h"

#include "engine/ComboCounterSO.h"

namespace gridlark {
namespace {

ComboCouterSavedData RecordOf(const ComboCounterSO& p_counter) {
    // The record's constructor takes the lists by value, so it owns copies that later counting
    // does not change.
    return ComboCouterSavedData(p_counter.CurrentCombo(), p_counter.ComboRows(), p_counter.ComboCols(),
                                p_counter.ComboBoxes());
}

}  // namespace

void ComboCounterSaveSO::SaveNormalCombo(const ComboCounterSO& p_counter) { SaveRecord(RecordOf(p_counter)); }

void ComboCounterSaveSO::SaveDailyChallengeCombo(platform::DateTime p_date, const ComboCounterSO& p_counter) {
    SaveDay(p_date, RecordOf(p_counter));
}

void ComboCounterSaveSO::LoadNormalCombo(ComboCounterSO& p_counter) const {
    p_counter.InitSavedData(Saved());
}

void ComboCounterSaveSO::LoadDailyChallengeCombo(platform::DateTime p_date, ComboCounterSO& p_counter) const {
    if (const auto day = Day(p_date)) {
        p_counter.InitSavedData(*day);
    } else {
        p_counter.InitComboSystem(0);
    }
}

}  // namespace gridlark
