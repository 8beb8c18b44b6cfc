/*
 * Feeds a recycling list from a snapshot of the roadmap's levels. UpdateData takes the snapshot
 * and schedules a reload, after which the list asks this delegate for the row count, the row
 * height and the rows themselves.
 */
#include "menus/RoadmapDevToolsScroller.h"

#include "events/RoadmapLevelsSO.h"
#include "foundation/DataManager.h"
#include "menus/RoadmapDevToolsCellview.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"

namespace gridlark {

// The level type is ignored: the whole path is shown. Calling again before the reload restarts the
// wait, so only the last call reloads.
void RoadmapDevToolsScroller::UpdateData(E_RoadmapLevelType) {
    _levelsList = DataManager::RoadmapLevels()->RoadmapLevels();
    _actionHandle.Start(this, C_UpdateData(), platform::StartMode::Replace);
}

platform::Routine RoadmapDevToolsScroller::C_UpdateData() {
    co_await platform::Wait::Frames(1);
    _scroller->ReloadData();
}

int RoadmapDevToolsScroller::GetNumberOfCells(platform::RecyclingList&) {
    // Rounds up so that a partly filled last row counts: 11 levels give 15 / 5 = 3 rows, 10 give 2
    // and none gives 0.
    constexpr size_t perRow = RoadmapDevToolsMainCellView::kCellsPerRow;
    return static_cast<int>((_levelsList.size() + perRow - 1) / perRow);
}

float RoadmapDevToolsScroller::GetCellViewSize(platform::RecyclingList&, int) { return kRowHeight; }

platform::CellView* RoadmapDevToolsScroller::GetCellView(platform::RecyclingList& p_list, int p_dataIndex,
                                                         int) {
    // The cast relies on the key "RoadmapDevRow" being used only with this builder.
    auto* row = static_cast<RoadmapDevToolsMainCellView*>(p_list.DequeueCell(
        "RoadmapDevRow", [](platform::GameObject* p_content) { return BuildRoadmapDevToolsRow(p_content); }));
    row->SetData(_levelsList, static_cast<size_t>(p_dataIndex) * RoadmapDevToolsMainCellView::kCellsPerRow);
    return row;
}

RoadmapDevToolsScroller* BuildRoadmapDevToolsGrid(platform::GameObject* p_parent) {
    platform::GameObject* viewport = platform::ui::CreateObject(p_parent, "RoadmapGrid");
    viewport->rectTransform().Stretch();
    // Catches drags between the cells.
    viewport->AddComponent<platform::Image>()->SetColor(platform::Color::Clear());
    auto* list = viewport->AddComponent<platform::RecyclingList>();
    auto* grid = viewport->AddComponent<RoadmapDevToolsScroller>();
    // List and delegate need each other: one to reload, the other to be asked for rows.
    grid->_scroller = list;
    list->delegate = grid;
    return grid;
}

}  // namespace gridlark
