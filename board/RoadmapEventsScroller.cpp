/*
 * Feeds the recycling list with the path's rows and moves the view along them. ShowPath copies the
 * levels and jumps to the player's row; UpdateData and ForceUpdateData build on it and have to run
 * before a move or an animation, which work on the rows it left. MoveToNextLevelAction hands
 * control back through its action, while AnimateLevel passes the animation to the visible cells
 * and folds up a prize's row. LateUpdate may add rows on top, which shifts the row numbers, so
 * _lastCompletedIndex is raised along with them.
 */
#include "board/RoadmapEventsScroller.h"

#include <algorithm>

#include "board/RoadmapEventsCellview.h"
#include "board/RoadmapPrizeViews.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "platform/core/Ease.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace gridlark {
namespace {

using T = E_RoadmapLevelType;

}  // namespace

int RoadmapEventsScroller::GetNumberOfCells(platform::RecyclingList&) {
    return static_cast<int>(_levelsList.size());
}

float RoadmapEventsScroller::GetCellViewSize(platform::RecyclingList&, int p_dataIndex) {
    return RowHeight(p_dataIndex);
}

float RoadmapEventsScroller::RowHeight(int p_row) const {
    return p_row == _collapsingRow ? _collapsingHeight : RoadmapEventsCellview::kHeight;
}

platform::CellView* RoadmapEventsScroller::GetCellView(platform::RecyclingList& p_list, int p_dataIndex,
                                                       int) {
    auto* cell = static_cast<RoadmapEventsCellview*>(p_list.DequeueCell(
        "RoadmapCell", [](platform::GameObject* p_content) { return BuildRoadmapEventsCell(p_content); }));
    cell->SetData(_levelsList[static_cast<size_t>(p_dataIndex)], _event);
    return cell;
}

// With no progress the player's row equals the list's size, one past the last row, and the
// placement is then 0.
float RoadmapEventsScroller::JumpPlacement(int32_t p_row) const {
    return p_row >= static_cast<int32_t>(_levelsList.size()) ? 0.0f : kJumpPlacement;
}

// A finished collapse leaves its row at zero height until this runs. The number has to be reset
// before the list changes, or another row would take on that height.
void RoadmapEventsScroller::StopCollapse() {
    _collapseHandle.Kill();
    _collapsingRow = -1;
}

void RoadmapEventsScroller::ShowPath() {
    StopCollapse();
    RoadmapLevelsSO& levels = *DataManager::RoadmapLevels();
    const int32_t position = levels.LastCompleteIndex();
    _levelsList.assign(levels.RoadmapLevels().rbegin(), levels.RoadmapLevels().rend());
    _lastLevelIndex = _levelsList.empty() ? 0 : _levelsList.front().levelIndex;
    // Progress counts from the bottom and rows from the top: 12 rows and a position of 4 give row
    // 8, the fourth from the bottom.
    _lastCompletedIndex = static_cast<int32_t>(_levelsList.size()) - position;
    scroller->ReloadData();
    scroller->JumpToDataIndex(_lastCompletedIndex, JumpPlacement(_lastCompletedIndex));
    // Makes the next check take the view as moved, so rows are added once it has kept still for a
    // frame.
    _lastSeenPosition = -1;
}

void RoadmapEventsScroller::UpdateData(E_RoadmapLevelType p_LevelType) {
    ShowPath();
    const bool level = p_LevelType == T::current || p_LevelType == T::locked;
    const bool prize = p_LevelType == T::reward || p_LevelType == T::bronze_medal ||
                       p_LevelType == T::silver_medal || p_LevelType == T::gold_medal;
    if (!level && !prize) return;
    // A chest or medal starts one row lower, so that the move up to it shows.
    _jumpBaseIndex = std::max(0, _lastCompletedIndex + (prize ? 1 : 0));
    scroller->JumpToDataIndex(_jumpBaseIndex, JumpPlacement(_jumpBaseIndex));
}

void RoadmapEventsScroller::ForceUpdateData() {
    ClearRoadmapList();
    ShowPath();
    scroller->RefreshActiveCellViews();
}

void RoadmapEventsScroller::ClearRoadmapList() {
    StopCollapse();
    _levelsList.clear();
    scroller->ReloadData();
}

void RoadmapEventsScroller::MoveToNextLevelAction(std::function<void()> p_CompleteTweenAction,
                                                  bool p_JumpToIndex) {
    // A move replaced by a new one leaves the input held: the new one releases it.
    _actionHandle.Start(this, C_Move(std::move(p_CompleteTweenAction), p_JumpToIndex),
                        platform::StartMode::Replace);
}

// The row is worked out afresh, since progress or the rows above may have changed: forty added
// rows turn 12 - 4 = 8 into 52 - 4 = 48, which is the same row.
platform::Routine RoadmapEventsScroller::C_Move(std::function<void()> p_action, bool p_jump) {
    _lastCompletedIndex =
        static_cast<int32_t>(_levelsList.size()) - DataManager::RoadmapLevels()->LastCompleteIndex();
    BlockRoadmapInput(true);
    co_await platform::Wait::Seconds(0.5);
    if (p_jump) {
        scroller->TweenToDataIndex(_lastCompletedIndex, 1, {}, JumpPlacement(_lastCompletedIndex));
        // As long as the tween, so the action runs when the view has arrived.
        co_await platform::Wait::Seconds(1);
    }
    // Released before the action, which may open the medal's screen; that screen holds the input
    // for its own entrance, and a later release could undo it.
    BlockRoadmapInput(false);
    if (p_action) p_action();
}

void RoadmapEventsScroller::AnimateLevel(int32_t p_level, E_RoadmapLevelType p_type, bool p_afterClaim) {
    for (platform::CellView* cell : scroller->activeCells())
        static_cast<RoadmapEventsCellview*>(cell)->AnimateLevelHandle(p_level, p_type, p_afterClaim);
    const bool prize = p_type == T::reward || p_type == T::bronze_medal || p_type == T::silver_medal ||
                       p_type == T::gold_medal;
    if (p_afterClaim || !prize) return;
    // A chest can share its number with the level below it, so the type has to match too. If no
    // row matches, nothing collapses.
    const auto row = std::find_if(_levelsList.begin(), _levelsList.end(), [&](const RoadmapLevelData& p_row) {
        return p_row.levelIndex == p_level && p_row.levelType == p_type;
    });
    if (row != _levelsList.end())
        _collapseHandle.Start(this, C_Collapse(static_cast<int>(row - _levelsList.begin())),
                              platform::StartMode::Replace);
}

// The row below the prize stays where it is: the rows above come down over the gap.
platform::Routine RoadmapEventsScroller::C_Collapse(int p_row) {
    co_await platform::Wait::Seconds(kCollapseDelay);
    _collapsingRow = p_row;
    // A prize in the bottom row has none below it and serves as the anchor itself.
    const int anchor = std::min(p_row + 1, static_cast<int>(_levelsList.size()) - 1);
    for (double elapsed = 0; elapsed < kCollapseSeconds;) {
        co_await platform::Wait::Frames(1);
        elapsed += platform::Time::deltaTime();
        const double t = std::min(1.0, elapsed / kCollapseSeconds);
        // Out-back runs past 1 before it settles, which would make the height negative, hence the
        // floor at zero. The last step has t at 1, and _collapsingRow stays set so that the row
        // remains closed.
        _collapsingHeight =
            std::max(0.0f, RoadmapEventsCellview::kHeight *
                               static_cast<float>(1.0 - platform::Evaluate(platform::Ease::OutBack, t)));
        scroller->ResizeCells(anchor);
    }
}

void RoadmapEventsScroller::LateUpdate() { InfiniteScrollerCheck(); }

// Once the list rests near its top, rows are put above it and the view is moved down by as much, so the
// same rows stay in sight.
void RoadmapEventsScroller::InfiniteScrollerCheck() {
    // A tween is heading for a row number that new rows would shift, so the check waits until it
    // is over.
    if (_levelsList.empty() || scroller->isTweening()) return;
    const float position = scroller->scrollPosition();
    const bool resting = position == _lastSeenPosition;
    _lastSeenPosition = position;
    if (!resting || position > kExtendWithin) return;
    std::vector<RoadmapLevelData> above;
    // From a top level of 12 the first group is 13, 14, 15 and a chest numbered 15; ten groups
    // make 40 rows and end at 42. They are built upwards, so they are reversed before they go on
    // top.
    for (int32_t group = 0; group < kExtraRowGroups; ++group) {
        for (int32_t i = 0; i < 3; ++i)
            above.push_back({T::locked, ++_lastLevelIndex, E_SudokuDifficulty::none, 0});
        above.push_back({T::reward, _lastLevelIndex, E_SudokuDifficulty::none, 0});
    }
    std::reverse(above.begin(), above.end());
    _levelsList.insert(_levelsList.begin(), above.begin(), above.end());
    _lastCompletedIndex += static_cast<int32_t>(above.size());
    scroller->ReloadData();
    scroller->SetScrollPosition(position + static_cast<float>(above.size()) * RoadmapEventsCellview::kHeight);
    // Taken after the shift, so that the next check does not mistake it for scrolling.
    _lastSeenPosition = scroller->scrollPosition();
}

}  // namespace gridlark
