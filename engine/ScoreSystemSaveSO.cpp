/*
 * Converts between the running score and its stored records. Only the current score and the used
 * squares are stored; on loading, the score object takes the record back and sets its previous
 * score equal to the current one.
 */
#include "engine/ScoreSystemSaveSO.h"

#include "engine/ScoreSystemSO.h"

namespace gridlark {
namespace {

GameScoreSavedData RecordOf(const ScoreSystemSO& p_scoreSystem) {
    return GameScoreSavedData(p_scoreSystem.CurrentScore(), p_scoreSystem.UsedCells());
}

}  // namespace

void ScoreSystemSaveSO::SaveNormalScore(const ScoreSystemSO& p_scoreSystem) {
    SaveRecord(RecordOf(p_scoreSystem));
}

void ScoreSystemSaveSO::SaveDailyChallengeScore(platform::DateTime p_date,
                                                const ScoreSystemSO& p_scoreSystem) {
    SaveDay(p_date, RecordOf(p_scoreSystem));
}

void ScoreSystemSaveSO::LoadNormalScore(ScoreSystemSO& p_scoreSystem) const {
    p_scoreSystem.InitSavedData(Saved());
}

void ScoreSystemSaveSO::LoadDailyChallengeScore(platform::DateTime p_date,
                                                ScoreSystemSO& p_scoreSystem) const {
    if (const auto day = Day(p_date)) {
        p_scoreSystem.InitSavedData(*day);
    } else {
        // Starting from zero also clears the used squares, so those of another game cannot block
        // scoring on this day.
        p_scoreSystem.InitScoreSystem(0);
    }
}

}  // namespace gridlark
