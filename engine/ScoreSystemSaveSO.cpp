#include "engine/ScoreSystemSaveSO.h"

#include "engine/ScoreSystemSO.h"

namespace gridlark {

void ScoreSystemSaveSO::SaveNormalScore(const ScoreSystemSO& p_scoreSystem) {
    _savedScore = GameScoreSavedData(p_scoreSystem.CurrentScore(), p_scoreSystem.UsedCells());
    SaveData();
}

void ScoreSystemSaveSO::SaveDailyChallengeScore(platform::DateTime p_date,
                                                const ScoreSystemSO& p_scoreSystem) {
    _dailyChallengeSavedScore.SaveByDate(
        p_date, GameScoreSavedData(p_scoreSystem.CurrentScore(), p_scoreSystem.UsedCells()));
    SaveData();
}

void ScoreSystemSaveSO::LoadNormalScore(ScoreSystemSO& p_scoreSystem) const {
    p_scoreSystem.InitSavedData(_savedScore);
}

void ScoreSystemSaveSO::LoadDailyChallengeScore(platform::DateTime p_date,
                                                ScoreSystemSO& p_scoreSystem) const {
    GameScoreSavedData day;
    if (_dailyChallengeSavedScore.TryLoadDateData(p_date, day)) {
        p_scoreSystem.InitSavedData(day);
    } else {
        p_scoreSystem.InitScoreSystem(0);
    }
}

void ScoreSystemSaveSO::ResetData() {
    _savedScore = GameScoreSavedData();
    _dailyChallengeSavedScore.ResetData();
}

}  // namespace gridlark
