#pragma once
// The score of the running game: every square filled correctly for the first time earns points, fewer
// the more seconds have passed. Counted only while the score experiment runs.
#include <cstdint>
#include <vector>

#include "engine/GameScoreSavedData.h"
#include "foundation/E_SudokuDifficulty.h"
#include "platform/core/DataAsset.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/geometry/Vector2Int.h"

namespace gridlark {

class ABTestSO;

class BoardMiniPopupsTriggerSO;
class ScoreSystemSaveSO;

// The points of a square by difficulty: a base value less a penalty per second, for up to 300 seconds.
struct ScoreDifficultyData {
    int32_t _basePoint = 0;
    int32_t _timePenalty = 0;

    // No lower bound: a large penalty can make it negative.
    int32_t GetScore(int32_t p_CurrentTime) const;
};

class ScoreSystemSO final : public platform::DataAsset {
  public:
    static constexpr int32_t MAX_PENALTY_SECONDS = 300;

    ScoreSystemSO();

    // The experiment that switches it on comes with the references.
    void SetReferences(ScoreSystemSaveSO* p_save, BoardMiniPopupsTriggerSO* p_miniPopups,
                       const ABTestSO* p_abTest) {
        _scoreSystemSaveSO = p_save;
        _miniPopupsTriggerSO = p_miniPopups;
        _abTest = p_abTest;
    }
    // Entry k is the configuration of the difficulty numbered k (easy 0 ... simple 5).
    void SetDifficultyConfigs(std::vector<ScoreDifficultyData> p_configs) {
        _difficultyConfigs = std::move(p_configs);
    }

    void ResetData();
    void InitScoreSystem(int32_t p_value);
    // Scores a correctly filled square once per game.
    void SetCorrectNumberScore(int32_t p_x, int32_t p_y, E_SudokuDifficulty p_difficulty, int32_t p_seconds);

    int32_t CurrentScore() const { return _currentScore; }
    int32_t PreviousScore() const { return _previousScore; }
    int32_t EarnedScore() const { return _earnedScore; }
    const std::vector<platform::Vector2Int>& UsedCells() const { return _usedCells; }

    void SaveScoreData();
    void SaveScoreDataByDate(platform::DateTime p_date);
    void LoadScoreData();
    void LoadScoreDataByDate(platform::DateTime p_date);
    void ResetScoreSavedDataByDate(platform::DateTime p_date);
    void InitSavedData(const GameScoreSavedData& p_record);
    void LoadSavedData();
    void DeleteSavedData();

    // (previous score, new score)
    platform::Event<int32_t, int32_t> OnScoreChange;
    // (square, points earned)
    platform::Event<platform::Vector2Int, int32_t> OnShowScorePopup;

  protected:
    void OnEnable() override { ResetData(); }

  private:
    int32_t _currentScore = 0;
    int32_t _previousScore = 0;
    int32_t _earnedScore = 0;
    std::vector<platform::Vector2Int> _usedCells;
    std::vector<ScoreDifficultyData> _difficultyConfigs;
    ScoreSystemSaveSO* _scoreSystemSaveSO = nullptr;
    BoardMiniPopupsTriggerSO* _miniPopupsTriggerSO = nullptr;
    const ABTestSO* _abTest = nullptr;
};

}  // namespace gridlark
