#pragma once
// The combo state of the saved game, and of each daily challenge by date, in a data file of its own.
#include "engine/ComboCouterSavedData.h"
#include "engine/DatedRecordStore.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class ComboCounterSO;
using ComboSavedByDate = SavedByDate<ComboCouterSavedData>;

class ComboCounterSaveSO final : public DatedRecordStore<ComboCouterSavedData> {
  public:
    GRIDLARK_SERIALIZABLE(ComboCounterSaveSO)
    void Fields(auto& v) { RecordFields(v, "_savedCombo"); }

    // Each save writes the file.
    void SaveNormalCombo(const ComboCounterSO& p_counter);
    void SaveDailyChallengeCombo(platform::DateTime p_date, const ComboCounterSO& p_counter);
    void LoadNormalCombo(ComboCounterSO& p_counter) const;
    // The day's combo, or an empty combo when the day was never saved.
    void LoadDailyChallengeCombo(platform::DateTime p_date, ComboCounterSO& p_counter) const;

    const ComboCouterSavedData& SavedCombo() const { return Saved(); }
    const ComboSavedByDate& DailyChallengeSavedCombo() const { return SavedByDay(); }
};

}  // namespace gridlark
