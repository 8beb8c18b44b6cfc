#pragma once
// The roadmap path's rows for the recycling list: the path reversed (the highest row on top), jumps to
// the player's place, the step on to the next level, and rows shown above the path when the player
// scrolls near its top (30 more levels, a chest after every third; view only).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/RoadmapLevelData.h"
#include "foundation/RoadmapEventsYearData.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/RecyclingList.h"

namespace gridlark {

class RoadmapEventsCellview;

class RoadmapEventsScroller final : public platform::Component, public platform::IRecyclingListDelegate {
  public:
    static constexpr float kJumpPlacement = 0.75f;  // the player's row, as a share of the view from the top
    static constexpr float kExtendWithin = 10000;   // scroll units from the top that add rows above
    static constexpr int32_t kExtraRowGroups = 10;  // each: three levels and a chest

    // Set in the scene.
    platform::RecyclingList* scroller = nullptr;

    void SetEvent(E_RoadmapEvent p_event) { _event = p_event; }
    void UpdateData(E_RoadmapLevelType p_LevelType);
    void ForceUpdateData();
    void ClearRoadmapList();
    // Input is held for half a second, then (with a jump) the list scrolls to the player's row over a
    // second; then the action runs. A new move replaces a running one.
    void MoveToNextLevelAction(std::function<void()> p_CompleteTweenAction, bool p_JumpToIndex);
    // Asks the cell that shows that row to play its animation; a chest or medal that leaves for its
    // screen then closes its gap in the path.
    void AnimateLevel(int32_t p_level, E_RoadmapLevelType p_type, bool p_afterClaim);
    static constexpr double kCollapseDelay = 1.0;    // after the prize has left its cell
    static constexpr double kCollapseSeconds = 2.0;  // the row's height to zero, out-back

    const std::vector<RoadmapLevelData>& LevelsList() const { return _levelsList; }
    int32_t LastCompletedIndex() const { return _lastCompletedIndex; }
    // The shown height of a row: a collapsing row is lower than the others.
    float RowHeight(int p_row) const;
    bool IsMoving() const { return _actionHandle.IsRunning(); }

    int GetNumberOfCells(platform::RecyclingList& p_list) override;
    float GetCellViewSize(platform::RecyclingList& p_list, int p_dataIndex) override;
    platform::CellView* GetCellView(platform::RecyclingList& p_list, int p_dataIndex,
                                    int p_cellIndex) override;
    void LateUpdate() override;

  private:
    void ShowPath();
    float JumpPlacement(int32_t p_row) const;
    void InfiniteScrollerCheck();
    platform::Routine C_Move(std::function<void()> p_action, bool p_jump);
    platform::Routine C_Collapse(int p_row);
    void StopCollapse();

    E_RoadmapEvent _event = E_RoadmapEvent::none;
    std::vector<RoadmapLevelData> _levelsList;
    platform::RoutineHandle _actionHandle;
    platform::RoutineHandle _collapseHandle;
    int _collapsingRow = -1;
    float _collapsingHeight = 0;
    int32_t _lastCompletedIndex = 0;
    int32_t _jumpBaseIndex = 0;
    int32_t _lastLevelIndex = 0;
    float _lastSeenPosition = -1;
};

}  // namespace gridlark
