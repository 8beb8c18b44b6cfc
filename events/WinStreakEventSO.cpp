#include "events/WinStreakEventSO.h"

#include <optional>

#include "events/EventWindow.h"
#include "platform/core/Log.h"

namespace gridlark {

void WinStreakEventSO::ResetData() {
    _startDate.clear();
    _endDate.clear();
    _isEventAlwaysActive = false;
}

bool WinStreakEventSO::IsEventActive() const { return IsEventWindowOpen(_startDate, _endDate, TypeName()); }

bool WinStreakEventSO::HasRewardToClaim() const {
    platform::Log::WarningOnce(
        "[WinStreakEvent] The win-streak tower is not built yet; no tower gift waits to be claimed");
    return false;
}

E_SudokuDifficulty WinStreakEventSO::GetLevelDifficulty(int32_t p_level) const {
    using D = E_SudokuDifficulty;
    static constexpr D kByLevel[8] = {D::easy, D::easy,   D::medium, D::easy,
                                      D::easy, D::medium, D::easy,   D::hard};
    const int32_t index = p_level % 8;
    return index < 0 ? D::hard : kByLevel[index];
}

void WinStreakEventSO::UpdateUserReloadData(const platform::Json& p_data) {
    if (std::optional<EventWindowTexts> window = ServerEventWindow(p_data, "WinStreakEvent")) {
        _startDate = window->start;
        _endDate = window->end;
    }
    SaveData();
}

void WinStreakEventSO::LevelFailed() {
    platform::Log::WarningOnce(
        "[WinStreakEvent] The win-streak tower is not built yet; a lost tower game is not recorded");
}

void WinStreakEventSO::LevelWon() {
    platform::Log::WarningOnce(
        "[WinStreakEvent] The win-streak tower is not built yet; a won tower game is not recorded");
}

}  // namespace gridlark
