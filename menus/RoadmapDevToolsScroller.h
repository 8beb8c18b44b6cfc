#pragma once
// The developer panel's roadmap grid: the running event's path as the store holds it, level 1 first,
// five to a row, in a recycling list.
#include <vector>

#include "engine/RoadmapLevelData.h"
#include "foundation/E_RoadmapLevelType.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/RecyclingList.h"

namespace gridlark {

class RoadmapDevToolsScroller final : public platform::Component, public platform::IRecyclingListDelegate {
  public:
    static constexpr float kRowHeight = 240;

    // Set in the scene.
    platform::RecyclingList* _scroller = nullptr;

    // Takes the store's path now and shows it a frame later (the list may just have been shown).
    void UpdateData(E_RoadmapLevelType p_LevelType = E_RoadmapLevelType::none);

    const std::vector<RoadmapLevelData>& LevelsList() const { return _levelsList; }

    int GetNumberOfCells(platform::RecyclingList& p_list) override;
    float GetCellViewSize(platform::RecyclingList& p_list, int p_dataIndex) override;
    platform::CellView* GetCellView(platform::RecyclingList& p_list, int p_dataIndex,
                                    int p_cellIndex) override;

  private:
    platform::Routine C_UpdateData();

    std::vector<RoadmapLevelData> _levelsList;
    platform::RoutineHandle _actionHandle;
};

// The grid, filling p_parent.
RoadmapDevToolsScroller* BuildRoadmapDevToolsGrid(platform::GameObject* p_parent);

}  // namespace gridlark
