#pragma once
// The score of the saved game, and of each daily challenge by date, in a data file of its own.
#include "engine/GameScoreSavedData.h"
#include "engine/SavedByDate.h"
#include "foundation/SaveLoadObject.h"
#include "platform/core/DateTime.h"

namespace gridlark {

class ScoreSystemSO;
using ScoreSavedByDate = SavedByDate<GameScoreSavedData>;

class ScoreSystemSaveSO final : public SaveLoadObject {
  public:
    GRIDLARK_SERIALIZABLE(ScoreSystemSaveSO)
    void Fields(auto& v) {
        v("_savedScore", _savedScore);
        v("_dailyChallengeSavedScore", _dailyChallengeSavedScore);
    }

    // Each save writes the file.
    void SaveNormalScore(const ScoreSystemSO& p_scoreSystem);
    void SaveDailyChallengeScore(platform::DateTime p_date, const ScoreSystemSO& p_scoreSystem);
    void LoadNormalScore(ScoreSystemSO& p_scoreSystem) const;
    // The day's score, or a zero score when the day was never saved.
    void LoadDailyChallengeScore(platform::DateTime p_date, ScoreSystemSO& p_scoreSystem) const;
    void ResetData() override;

    const GameScoreSavedData& SavedScore() const { return _savedScore; }
    const ScoreSavedByDate& DailyChallengeSavedScore() const { return _dailyChallengeSavedScore; }

  private:
    GameScoreSavedData _savedScore;
    ScoreSavedByDate _dailyChallengeSavedScore;
};

}  // namespace gridlark
