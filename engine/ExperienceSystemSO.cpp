/*
 * Supplies the experience per square and the time bonus from a table indexed by difficulty number,
 * and queues the experience label of a square. The label goes through the shared pop-up queue, so
 * the event is raised when that queue runs, not when TriggerMiniPopup is called.
 */
#include "engine/ExperienceSystemSO.h"

#include <cmath>

#include "engine/BoardMiniPopupsTriggerSO.h"

namespace gridlark {

int32_t PointsDifficultyData::GetTimeBonus(int32_t p_seconds) {
    const float t = static_cast<float>(p_seconds);
    if (_minBonusTimeLimit > t) return _maxTimeBonusExperience;
    if (_maxBonusTimeLimit < t) return 0;
    // Both limits themselves reach this formula, since the checks above are strict. Easy has (900
    // - 180) / 9 = 80 seconds per segment: 400 seconds give 220 / 80 = 2.75, two points lost,
    // bonus 8. At 900 nine are lost and 1 remains; beyond that the bonus is 0.
    _timeSegmentValue =
        (_maxBonusTimeLimit - _minBonusTimeLimit) / static_cast<float>(_maxTimeBonusExperience - 1);
    _timeGapValue = (t - _minBonusTimeLimit) / _timeSegmentValue;
    _lostTimeBonus = static_cast<int32_t>(std::floor(_timeGapValue));
    return _maxTimeBonusExperience - _lostTimeBonus;
}

// Authored values, one entry per difficulty number: harder boards pay more per square and give more
// time before the bonus starts to fall.
ExperienceSystemSO::ExperienceSystemSO()
    : pointsDifficultyList{
          {E_SudokuDifficulty::easy, 1.0f, 10, 180, 900},
          {E_SudokuDifficulty::medium, 1.5f, 15, 300, 1200},
          {E_SudokuDifficulty::hard, 2.0f, 20, 420, 1800},
          {E_SudokuDifficulty::expert, 2.5f, 25, 600, 2400},
          {E_SudokuDifficulty::daily_challenge, 2.0f, 20, 420, 1800},
          {E_SudokuDifficulty::simple, 0.5f, 5, 90, 450},
      } {}

float ExperienceSystemSO::GetCorrectCellExperience(E_SudokuDifficulty p_difficulty) const {
    // The enum value is the list index, so the entries must stay in enum order; at() throws for a
    // number outside the list.
    return pointsDifficultyList.at(static_cast<size_t>(p_difficulty)).ExperiencePerCell();
}

int32_t ExperienceSystemSO::GetTimeExperienceBonus(E_SudokuDifficulty p_difficulty, int32_t p_seconds) {
    return pointsDifficultyList.at(static_cast<size_t>(p_difficulty)).GetTimeBonus(p_seconds);
}

void ExperienceSystemSO::TriggerMiniPopup(int32_t p_x, int32_t p_y) {
    if (!_miniPopupsTriggerSO) return;
    _miniPopupsTriggerSO->SubscribeExperiencePopup(p_x, p_y, [this, p_x, p_y] {
        OnShowExperienceMiniPopup.Raise(platform::Vector2Int{p_x, p_y});
    });
}

}  // namespace gridlark
