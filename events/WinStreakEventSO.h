#pragma once
// The win-streak event and its tower.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/E_SudokuDifficulty.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

class WinStreakEventSO final : public platform::DataAsset, public IDataContainer {
  public:
    GRIDLARK_SERIALIZABLE(WinStreakEventSO)
    void Fields(auto& v) {
        v("_startDate", _startDate);
        v("_endDate", _endDate);
        v("_isEventAlwaysActive", _isEventAlwaysActive);
    }
    void ResetData() override;

    // True while the event's start is reached and its end not yet passed (whole seconds, UTC).
    bool IsEventActive() const;
    // The developer switch: the sidebar shows the event whatever its dates. A flip is saved with the
    // store's next save.
    bool IsEventAlwaysActive() const { return _isEventAlwaysActive; }
    void ToggleEventAlwaysActive() { _isEventAlwaysActive = !_isEventAlwaysActive; }
    // A tower gift waits at the next level; false while the game has no tower.
    bool HasRewardToClaim() const;

    // The player's level in the tower, from 0; the running tower game is level CurrentStreaklevel() + 1.
    // 0 until the tower arrives with the event.
    int32_t CurrentStreaklevel() const { return 0; }
    // The difficulty of a tower level; the difficulties repeat every 8 levels.
    E_SudokuDifficulty GetLevelDifficulty(int32_t p_level) const;
    // A tower game lost at its third mistake; the tower's progress arrives with the event.
    void LevelFailed();
    // A tower game solved; the tower's progress arrives with the event.
    void LevelWon();
    // The "win_streak_event" object of a user_reload reply: the event's start and end; times that cannot
    // be read are logged and the stored ones kept. Saves.
    void UpdateUserReloadData(const platform::Json& p_data);

  protected:
    void OnEnable() override { ResetData(); }

  private:
    // UTC, "yyyy-MM-dd HH:mm:ss".
    std::string _startDate;
    std::string _endDate;
    bool _isEventAlwaysActive = false;
};

}  // namespace gridlark
