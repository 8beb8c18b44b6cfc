#pragma once
// A scroll list of many rows that keeps only the visible rows (plus a margin) as objects and reuses
// them: the delegate says how many cells there are, how tall (wide) each is and fills a cell view for a
// row, usually one taken from the list's recycled cells with DequeueCell.
// Scroll positions: units from the start (top or left); normalized 0 at the start, 1 at the end.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/LayoutGroup.h"

namespace gridlark::platform {

class RecyclingList;
class ScrollRect;

// Base of the list's cells.
class CellView : public Component {
  public:
    std::string cellIdentifier;  // cells are reused only for the same identifier
    int dataIndex = -1;          // the row shown
    int cellIndex = -1;          // the row's position among the list's rows
    // Called on visible cells by RefreshActiveCellViews.
    virtual void RefreshCellView() {}
};

class IRecyclingListDelegate {
  public:
    virtual ~IRecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    virtual CellView* GetCellView(RecyclingList& list, int dataIndex, int cellIndex) = 0;
};

class RecyclingList final : public Component {
  public:
    enum class Direction : int32_t { Vertical, Horizontal };

    IRecyclingListDelegate* delegate = nullptr;
    Direction direction = Direction::Vertical;
    float spacing = 0;
    RectOffset padding;
    float lookAhead = 200;  // units of rows kept beyond each edge of the view

    // Builds the scroll rect and content under this object (the viewport) when it wakes.
    void Awake() override;
    void LateUpdate() override;
    ScrollRect& scrollRect() const { return *_scroll; }
    RectTransform& content() const { return *_content; }

    // Asks the delegate again for everything and shows the rows at a normalized position.
    void ReloadData(float normalizedPosition = 0);
    void RefreshActiveCellViews();
    // Asks the delegate again for the sizes of the same rows and lays them out anew, keeping the start of
    // row anchorIndex where it is in the view (the rows grow or shrink away from it).
    void ResizeCells(int anchorIndex);
    // A recycled cell with this identifier, or a new one from `create` (made under the content).
    CellView* DequeueCell(const std::string& identifier,
                          const std::function<CellView*(GameObject* content)>& create);

    int numberOfCells() const { return static_cast<int>(_sizes.size()); }
    float scrollPosition() const;
    void SetScrollPosition(float position);
    float ScrollSize() const;  // the largest scroll position
    float normalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float value) { SetScrollPosition(value * ScrollSize()); }
    // Scrolls so that a row's start lies `viewOffset` (a share of the view) from the view's start.
    void JumpToDataIndex(int dataIndex, float viewOffset = 0, float cellOffset = 0);
    // The same over `seconds` with an out-quad ease; onComplete runs when it arrives.
    void TweenToDataIndex(int dataIndex, float seconds, std::function<void()> onComplete = {},
                          float viewOffset = 0, float cellOffset = 0);
    bool isTweening() const { return _tweenDuration > 0; }
    // Start offset of a row within the content.
    float CellPosition(int dataIndex) const;
    const std::vector<CellView*>& activeCells() const { return _active; }
    size_t recycledCount() const;

    Event<CellView*, bool> onCellVisibilityChanged;

  private:
    void ApplyDirection();
    void MeasureCells(int count);
    float ViewSize() const;
    float TargetPosition(int dataIndex, float viewOffset, float cellOffset) const;
    void RecycleAll();
    void Recycle(CellView* cell);
    void UpdateVisibleCells(bool force);
    void PlaceCell(CellView* cell, int index);

    ScrollRect* _scroll = nullptr;
    RectTransform* _content = nullptr;
    std::vector<float> _sizes;
    std::vector<float> _offsets;  // start of each row
    float _contentSize = 0;
    std::vector<CellView*> _active;  // ordered by dataIndex
    std::map<std::string, std::vector<CellView*>> _recycled;
    int _firstVisible = 0, _lastVisible = -1;
    float _shownPosition = -1, _shownViewSize = -1;
    float _tweenFrom = 0, _tweenTo = 0, _tweenElapsed = 0, _tweenDuration = 0;
    std::function<void()> _tweenDone;
};

}  // namespace gridlark::platform
