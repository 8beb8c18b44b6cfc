#pragma once
// The score of the saved game, and of each daily challenge by date, in a data file of its own.
#include "engine/DatedRecordStore.h"
#include "engine/GameScoreSavedData.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class ScoreSystemSO;
using ScoreSavedByDate = SavedByDate<GameScoreSavedData>;

class ScoreSystemSaveSO final : public DatedRecordStore<GameScoreSavedData> {
  public:
    GRIDLARK_SERIALIZABLE(ScoreSystemSaveSO)
    void Fields(auto& v) { RecordFields(v, "_savedScore"); }

    // Each save writes the file.
    void SaveNormalScore(const ScoreSystemSO& p_scoreSystem);
    void SaveDailyChallengeScore(platform::DateTime p_date, const ScoreSystemSO& p_scoreSystem);
    void LoadNormalScore(ScoreSystemSO& p_scoreSystem) const;
    // The day's score, or a zero score when the day was never saved.
    void LoadDailyChallengeScore(platform::DateTime p_date, ScoreSystemSO& p_scoreSystem) const;

    const GameScoreSavedData& SavedScore() const { return Saved(); }
    const ScoreSavedByDate& DailyChallengeSavedScore() const { return SavedByDay(); }
};

}  // namespace gridlark
