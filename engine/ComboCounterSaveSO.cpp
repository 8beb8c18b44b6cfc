#include "engine/ComboCounterSaveSO.h"

#include "engine/ComboCounterSO.h"

namespace gridlark {
namespace {

ComboCouterSavedData RecordOf(const ComboCounterSO& p_counter) {
    return ComboCouterSavedData(p_counter.CurrentCombo(), p_counter.ComboRows(), p_counter.ComboCols(),
                                p_counter.ComboBoxes());
}

}  // namespace

void ComboCounterSaveSO::SaveNormalCombo(const ComboCounterSO& p_counter) {
    _savedCombo = RecordOf(p_counter);
    SaveData();
}

void ComboCounterSaveSO::SaveDailyChallengeCombo(platform::DateTime p_date, const ComboCounterSO& p_counter) {
    _dailyChallengeSavedScore.SaveByDate(p_date, RecordOf(p_counter));
    SaveData();
}

void ComboCounterSaveSO::LoadNormalCombo(ComboCounterSO& p_counter) const {
    p_counter.InitSavedData(_savedCombo);
}

void ComboCounterSaveSO::LoadDailyChallengeCombo(platform::DateTime p_date, ComboCounterSO& p_counter) const {
    ComboCouterSavedData day;
    if (_dailyChallengeSavedScore.TryLoadDateData(p_date, day)) {
        p_counter.InitSavedData(day);
    } else {
        p_counter.InitComboSystem(0);
    }
}

void ComboCounterSaveSO::ResetData() {
    _savedCombo = ComboCouterSavedData();
    _dailyChallengeSavedScore.ResetData();
}

}  // namespace gridlark
