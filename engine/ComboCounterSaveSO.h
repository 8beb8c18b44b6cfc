#pragma once
// The combo state of the saved game, and of each daily challenge by date, in a data file of its own.
#include "engine/ComboCouterSavedData.h"
#include "engine/SavedByDate.h"
#include "foundation/SaveLoadObject.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class ComboCounterSO;
using ComboSavedByDate = SavedByDate<ComboCouterSavedData>;

class ComboCounterSaveSO final : public SaveLoadObject {
  public:
    GRIDLARK_SERIALIZABLE(ComboCounterSaveSO)
    // The daily key says "score": the file has always been written so.
    void Fields(auto& v) {
        v("_savedCombo", _savedCombo);
        v("_dailyChallengeSavedScore", _dailyChallengeSavedScore);
    }

    // Each save writes the file.
    void SaveNormalCombo(const ComboCounterSO& p_counter);
    void SaveDailyChallengeCombo(platform::DateTime p_date, const ComboCounterSO& p_counter);
    void LoadNormalCombo(ComboCounterSO& p_counter) const;
    // The day's combo, or an empty combo when the day was never saved.
    void LoadDailyChallengeCombo(platform::DateTime p_date, ComboCounterSO& p_counter) const;
    void ResetData() override;

    const ComboCouterSavedData& SavedCombo() const { return _savedCombo; }
    const ComboSavedByDate& DailyChallengeSavedCombo() const { return _dailyChallengeSavedScore; }

  private:
    ComboCouterSavedData _savedCombo;
    ComboSavedByDate _dailyChallengeSavedScore;
};

}  // namespace gridlark
