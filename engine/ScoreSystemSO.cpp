/*
 * Keeps the running score and the list of squares that have already earned points. A correct entry
 * passes through the experiment check and the used-square check, then gets its points from the
 * difficulty's configuration, and listeners are told of the change. Saving and loading go through
 * the save object, which reads this state and writes it back through InitSavedData or
 * InitScoreSystem, so SetReferences must come first.
 */
#include "engine/ScoreSystemSO.h"

#include <algorithm>

#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ScoreSystemSaveSO.h"
#include "foundation/ABTestSO.h"

namespace gridlark {

int32_t ScoreDifficultyData::GetScore(int32_t p_CurrentTime) const {
    // A negative time counts as 0, and the penalty stops growing at 300 seconds. On hard (800, 2),
    // second 90 gives 800 - 180 = 620, and any time from second 300 on gives 200.
    const int32_t seconds = std::clamp(p_CurrentTime, 0, ScoreSystemSO::MAX_PENALTY_SECONDS);
    return _basePoint - _timePenalty * seconds;
}

// Authored values: a square at second 0 is worth more on harder boards, and loses a little of it
// every second for the first five minutes.
ScoreSystemSO::ScoreSystemSO()
    : _difficultyConfigs{
          {400, 1},   // easy
          {600, 1},   // medium
          {800, 2},   // hard
          {1000, 2},  // expert
          {800, 2},   // daily_challenge
          {300, 1},   // simple
      } {}

void ScoreSystemSO::ResetData() {
    _currentScore = 0;
    _previousScore = 0;
    _earnedScore = 0;
    _usedCells.clear();
}

void ScoreSystemSO::InitScoreSystem(int32_t p_value) {
    ResetData();
    _currentScore = p_value;
    _previousScore = p_value;
}

void ScoreSystemSO::SetCorrectNumberScore(int32_t p_x, int32_t p_y, E_SudokuDifficulty p_difficulty,
                                          int32_t p_seconds) {
    if (_abTest->ScoreSystem() == AB_ScoreSystem::A_Control) return;
    const platform::Vector2Int position{p_x, p_y};
    // A square cleared and filled again earns nothing the second time.
    if (std::find(_usedCells.begin(), _usedCells.end(), position) != _usedCells.end()) return;
    _usedCells.push_back(position);
    _previousScore = _currentScore;
    _earnedScore = _difficultyConfigs.at(static_cast<size_t>(p_difficulty)).GetScore(p_seconds);
    _currentScore += _earnedScore;
    OnScoreChange.Raise(_previousScore, _currentScore);
    if (_miniPopupsTriggerSO) {
        // The pop-up shows the points of the last scored square when its turn in the queue comes.
        _miniPopupsTriggerSO->SubscribeScorePopup(
            p_x, p_y, [this, position] { OnShowScorePopup.Raise(position, _earnedScore); });
    }
}

void ScoreSystemSO::SaveScoreData() { _scoreSystemSaveSO->SaveNormalScore(*this); }

void ScoreSystemSO::SaveScoreDataByDate(platform::DateTime p_date) {
    _scoreSystemSaveSO->SaveDailyChallengeScore(p_date, *this);
}

void ScoreSystemSO::LoadScoreData() {
    ResetData();
    _scoreSystemSaveSO->LoadNormalScore(*this);
}

void ScoreSystemSO::LoadScoreDataByDate(platform::DateTime p_date) {
    _scoreSystemSaveSO->LoadDailyChallengeScore(p_date, *this);
}

void ScoreSystemSO::ResetScoreSavedDataByDate(platform::DateTime p_date) {
    // The reset must come first: the save reads its record from this object, so the day is stored
    // with score 0 and no used squares. The running score is lost as well.
    ResetData();
    _scoreSystemSaveSO->SaveDailyChallengeScore(p_date, *this);
}

void ScoreSystemSO::InitSavedData(const GameScoreSavedData& p_record) {
    ResetData();
    _currentScore = p_record.Score();
    _previousScore = p_record.Score();
    // Restoring the used squares keeps those scored before the save from earning points again. No
    // change event is raised here.
    _usedCells = p_record.UsedCells();
}

void ScoreSystemSO::LoadSavedData() { _scoreSystemSaveSO->LoadData(); }

void ScoreSystemSO::DeleteSavedData() { _scoreSystemSaveSO->DeleteData(); }

}  // namespace gridlark
