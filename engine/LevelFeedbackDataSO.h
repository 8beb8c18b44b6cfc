#pragma once
// Whether the server asked for the player's rating of the level being played, and which level; sends
// the rating. Saved.
#include <cstdint>

#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"

namespace gridlark {

class LevelFeedbackDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(LevelFeedbackDataSO)
    void Fields(auto& v) {
        v("_mustShowFeedback", _mustShowFeedback);
        v("_level", _level);
        v("_difficulty", _difficulty);
    }
    void ResetData() override;

    // The level-start reply's answer for the running game (difficulty 1-based); saved at once.
    void SetFeedbackData(bool p_mustShowFeedback, int32_t p_Level, int32_t p_Difficulty);
    // Sends the stored level and difficulty with the rating; the stored data stay.
    void SendFeedback(int32_t P_Feedback) const;
    // A solved game of another level drops the pending rating, in memory only: the file keeps the
    // answer of the last level start.
    void CheckLevelFeedbackData(int32_t p_LevelIndex);

    bool MustShowFeedback() const { return _mustShowFeedback; }
    int32_t Level() const { return _level; }
    int32_t Difficulty() const { return _difficulty; }

  protected:
    void OnEnable() override { ResetData(); }

  private:
    bool _mustShowFeedback = false;
    int32_t _level = 0;
    int32_t _difficulty = 0;
};

}  // namespace gridlark
