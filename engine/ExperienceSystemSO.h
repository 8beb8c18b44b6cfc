#pragma once
// Experience by difficulty: a fixed amount per correctly filled square, and the time bonus of a solved
// game, largest up to a first time limit and falling by one per time segment to 1 at the second limit.
#include <cstdint>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class BoardMiniPopupsTriggerSO;

class PointsDifficultyData {
  public:
    PointsDifficultyData() = default;
    PointsDifficultyData(E_SudokuDifficulty p_difficulty, float p_experiencePerCell, int32_t p_maxTimeBonus,
                         float p_minBonusTimeLimit, float p_maxBonusTimeLimit)
        : _difficulty(p_difficulty),
          _experiencePerCell(p_experiencePerCell),
          _maxTimeBonusExperience(p_maxTimeBonus),
          _minBonusTimeLimit(p_minBonusTimeLimit),
          _maxBonusTimeLimit(p_maxBonusTimeLimit) {}

    // The bonus after that many seconds; keeps the working values of the computation.
    int32_t GetTimeBonus(int32_t p_seconds);
    float ExperiencePerCell() const { return _experiencePerCell; }
    E_SudokuDifficulty Difficulty() const { return _difficulty; }

  private:
    E_SudokuDifficulty _difficulty = E_SudokuDifficulty::easy;  // a label: lookup is by list position
    float _experiencePerCell = 0;
    int32_t _maxTimeBonusExperience = 0;
    float _minBonusTimeLimit = 0;
    float _maxBonusTimeLimit = 0;
    float _timeSegmentValue = 0;
    float _timeGapValue = 0;
    int32_t _lostTimeBonus = 0;
};

class ExperienceSystemSO final : public platform::DataAsset {
  public:
    ExperienceSystemSO();

    void SetReferences(BoardMiniPopupsTriggerSO* p_miniPopups) { _miniPopupsTriggerSO = p_miniPopups; }

    // The running game's difficulty and seconds are passed by the caller (the board engine, the info
    // bar), which reads them from the engine.
    float GetCorrectCellExperience(E_SudokuDifficulty p_difficulty) const;
    int32_t GetTimeExperienceBonus(E_SudokuDifficulty p_difficulty, int32_t p_seconds);
    // Queues an experience pop-up over the square.
    void TriggerMiniPopup(int32_t p_x, int32_t p_y);

    // Entry k is the difficulty numbered k (easy 0 ... simple 5).
    std::vector<PointsDifficultyData> pointsDifficultyList;

    platform::Event<platform::Vector2Int> OnShowExperienceMiniPopup;

  private:
    BoardMiniPopupsTriggerSO* _miniPopupsTriggerSO = nullptr;
};

}  // namespace gridlark
