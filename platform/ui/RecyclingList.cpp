/*
 * Shows a long list through a small set of cell objects. ReloadData measures all rows into offsets
 * and sizes, and UpdateVisibleCells searches those for the rows near the view, recycles cells that
 * left and asks the delegate for the missing ones. The content's anchored position is the single
 * source of the scroll position; jumps, tweens and resizes all go through SetScrollPosition.
 * LateUpdate advances a tween and picks up movement made elsewhere. Awake must have run before the
 * other methods touch the content.
 */
#include "platform/ui/RecyclingList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

namespace gridlark::platform {

void RecyclingList::Awake() {
    _scroll = GetComponent<ScrollRect>();
    if (!_scroll) _scroll = gameObject()->AddComponent<ScrollRect>();
    if (!GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
    _content = &GameObject::Create("Content", gameObject())->rectTransform();
    _scroll->content = _content;
    ApplyDirection();
}

// The direction may be set after the list woke: the content follows it at each reload.
void RecyclingList::ApplyDirection() {
    const bool vertical = direction == Direction::Vertical;
    if (vertical) {
        _content->SetAnchors({0, 1}, {1, 1});
        _content->SetPivot({0.5f, 1});
    } else {
        _content->SetAnchors({0, 0}, {0, 1});
        _content->SetPivot({0, 0.5f});
    }
    _scroll->vertical = vertical;
    _scroll->horizontal = !vertical;
}

float RecyclingList::ViewSize() const {
    const Rect r = rectTransform().rect();
    return direction == Direction::Vertical ? r.height : r.width;
}

// The content moves up (positive y) or left (negative x) as the list scrolls, hence the sign
// change for horizontal lists.
float RecyclingList::scrollPosition() const {
    const Vector2 p = _content->anchoredPosition();
    return direction == Direction::Vertical ? p.y : -p.x;
}

float RecyclingList::ScrollSize() const { return std::max(0.0f, _contentSize - ViewSize()); }

// Content that fits in the view has no scroll range and reports 0, which also avoids dividing by
// zero.
float RecyclingList::normalizedScrollPosition() const {
    const float size = ScrollSize();
    return size > 0 ? std::clamp(scrollPosition() / size, 0.0f, 1.0f) : 0.0f;
}

// Leaves a running tween in place, and that tween sets its own position again in the next
// LateUpdate; JumpToDataIndex ends it first.
void RecyclingList::SetScrollPosition(float position) {
    position = std::clamp(position, 0.0f, ScrollSize());
    _scroll->StopMovement();
    const Vector2 p = _content->anchoredPosition();
    _content->SetAnchoredPosition(direction == Direction::Vertical ? Vector2{p.x, position}
                                                                   : Vector2{-position, p.y});
    UpdateVisibleCells(false);
}

float RecyclingList::CellPosition(int dataIndex) const {
    if (_offsets.empty()) return 0;
    return _offsets[std::clamp(dataIndex, 0, numberOfCells() - 1)];
}

// Both offsets are shares, of the view and of the cell. A cell at 1000 of size 100 in a view of
// 800, with both at 0.5, gives 1000 - 400 + 50 = 650, which centres it.
float RecyclingList::TargetPosition(int dataIndex, float viewOffset, float cellOffset) const {
    const int i = std::clamp(dataIndex, 0, std::max(0, numberOfCells() - 1));
    const float cell = _sizes.empty() ? 0 : _sizes[i];
    return std::clamp(CellPosition(i) - viewOffset * ViewSize() + cellOffset * cell, 0.0f, ScrollSize());
}

void RecyclingList::JumpToDataIndex(int dataIndex, float viewOffset, float cellOffset) {
    _tweenDuration = 0;
    SetScrollPosition(TargetPosition(dataIndex, viewOffset, cellOffset));
}

// The target is computed once, here. Starting a tween during another replaces it, and the earlier
// onComplete is not run.
void RecyclingList::TweenToDataIndex(int dataIndex, float seconds, std::function<void()> onComplete,
                                     float viewOffset, float cellOffset) {
    if (seconds <= 0) {
        JumpToDataIndex(dataIndex, viewOffset, cellOffset);
        if (onComplete) onComplete();
        return;
    }
    _tweenFrom = scrollPosition();
    _tweenTo = TargetPosition(dataIndex, viewOffset, cellOffset);
    _tweenElapsed = 0;
    _tweenDuration = seconds;
    _tweenDone = std::move(onComplete);
}

CellView* RecyclingList::DequeueCell(const std::string& identifier,
                                     const std::function<CellView*(GameObject* content)>& create) {
    auto& pool = _recycled[identifier];
    CellView* cell = nullptr;
    if (!pool.empty()) {
        cell = pool.back();
        pool.pop_back();
    } else {
        cell = create(_content->gameObject());
        // Recycle files the cell under this identifier, so it must match the key used for the
        // lookup.
        if (cell) cell->cellIdentifier = identifier;
    }
    return cell;
}

size_t RecyclingList::recycledCount() const {
    size_t n = 0;
    for (auto& [id, cells] : _recycled) n += cells.size();
    return n;
}

void RecyclingList::Recycle(CellView* cell) {
    cell->gameObject()->SetActive(false);
    // Raised before dataIndex is reset, so listeners can still tell which row left.
    onCellVisibilityChanged.Raise(cell, false);
    cell->dataIndex = -1;
    _recycled[cell->cellIdentifier].push_back(cell);
}

void RecyclingList::RecycleAll() {
    for (CellView* cell : _active) Recycle(cell);
    _active.clear();
    _firstVisible = 0;
    _lastVisible = -1;
}

// Cells are recycled before the delegate is asked for any, so the new rows can reuse them. A
// running tween is dropped without its callback.
void RecyclingList::ReloadData(float normalizedPosition) {
    RecycleAll();
    ApplyDirection();
    MeasureCells(delegate ? std::max(0, delegate->GetNumberOfCells(*this)) : 0);
    _tweenDuration = 0;
    // No clamped position equals -1, so the update inside SetScrollPosition cannot take its early
    // exit.
    _shownPosition = -1;
    SetScrollPosition(std::clamp(normalizedPosition, 0.0f, 1.0f) * ScrollSize());
    UpdateVisibleCells(true);
}

// With top padding 10, sizes 50 and 30, spacing 5 and bottom padding 10, the offsets are 10 and 65
// and the content size is 105. Negative sizes count as 0; the offsets must ascend for the binary
// searches in UpdateVisibleCells.
void RecyclingList::MeasureCells(int count) {
    _sizes.clear();
    _offsets.clear();
    const bool vertical = direction == Direction::Vertical;
    float pos = vertical ? padding.top : padding.left;
    for (int i = 0; i < count; ++i) {
        const float size = std::max(0.0f, delegate->GetCellViewSize(*this, i));
        _offsets.push_back(pos);
        _sizes.push_back(size);
        pos += size + (i + 1 < count ? spacing : 0);
    }
    _contentSize = pos + (vertical ? padding.bottom : padding.right);
    _content->SetSizeDelta(vertical ? Vector2{0, _contentSize} : Vector2{_contentSize, 0});
}

// A changed row count makes the stored indices unreliable, so that case becomes a full reload at
// the same normalized position.
void RecyclingList::ResizeCells(int anchorIndex) {
    if (!delegate || delegate->GetNumberOfCells(*this) != numberOfCells()) {
        ReloadData(normalizedScrollPosition());
        return;
    }
    const float before = CellPosition(anchorIndex);
    MeasureCells(numberOfCells());
    for (CellView* cell : _active) PlaceCell(cell, cell->dataIndex);
    _shownPosition = -1;
    // Scrolls by as much as the anchor row moved: if its start goes from 300 to 360 at scroll 200,
    // the new scroll is 260 and the row stays 100 into the view, unless the clamp at either end
    // intervenes.
    SetScrollPosition(scrollPosition() + CellPosition(anchorIndex) - before);
}

void RecyclingList::RefreshActiveCellViews() {
    for (CellView* cell : _active) cell->RefreshCellView();
}

// The cell stretches across the content, less the padding. Left 20 and right 10 make it 30
// narrower and shift its centre by 5, which yields exactly those margins.
void RecyclingList::PlaceCell(CellView* cell, int index) {
    RectTransform& rt = cell->rectTransform();
    if (direction == Direction::Vertical) {
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({-(padding.left + padding.right), _sizes[index]});
        rt.SetAnchoredPosition({(padding.left - padding.right) / 2, -_offsets[index]});
    } else {
        rt.SetAnchors({0, 0}, {0, 1});
        rt.SetPivot({0, 0.5f});
        rt.SetSizeDelta({_sizes[index], -(padding.top + padding.bottom)});
        rt.SetAnchoredPosition({_offsets[index], (padding.bottom - padding.top) / 2});
    }
}

// Without force, returns early when neither position nor view size changed, and again when the
// same rows remain visible.
void RecyclingList::UpdateVisibleCells(bool force) {
    const float position = scrollPosition(), view = ViewSize();
    if (!force && position == _shownPosition && view == _shownViewSize) return;
    _shownPosition = position;
    _shownViewSize = view;
    const int count = numberOfCells();
    // An empty range, kept when there are no rows or no delegate; all active cells are then
    // recycled.
    int first = 0, last = -1;
    if (count > 0 && delegate) {
        const float lo = position - lookAhead, hi = position + view + lookAhead;
        // First row ending after lo, last row starting before hi.
        first =
            static_cast<int>(std::upper_bound(_offsets.begin(), _offsets.end(), lo) - _offsets.begin()) - 1;
        // The search may land on a row that ends before lo, when lo falls in the spacing. With
        // rows of 100 at 0 and 110 and lo 105, it finds row 0 and the loop moves on to row 1.
        first = std::clamp(first, 0, count - 1);
        while (first < count - 1 && _offsets[first] + _sizes[first] < lo) ++first;
        last =
            static_cast<int>(std::lower_bound(_offsets.begin(), _offsets.end(), hi) - _offsets.begin()) - 1;
        last = std::clamp(last, first, count - 1);
    }
    if (first == _firstVisible && last == _lastVisible && !force) return;
    // Leaving cells are recycled first so that GetCellView can dequeue them in this same pass.
    std::vector<CellView*> kept;
    for (CellView* cell : _active) {
        if (cell->dataIndex >= first && cell->dataIndex <= last)
            kept.push_back(cell);
        else
            Recycle(cell);
    }
    std::vector<CellView*> next;
    size_t k = 0;
    for (int i = first; i <= last; ++i) {
        // Works as a merge because _active, and so kept, is ordered by dataIndex.
        if (k < kept.size() && kept[k]->dataIndex == i) {
            next.push_back(kept[k++]);
            continue;
        }
        CellView* cell = delegate->GetCellView(*this, i, i);
        // A row without a cell leaves a gap; a later pass that gets this far asks for it again.
        if (!cell) continue;
        cell->dataIndex = i;
        cell->cellIndex = i;
        if (cell->gameObject()->parent() != _content->gameObject())
            cell->gameObject()->SetParent(_content->gameObject());
        PlaceCell(cell, i);
        // Activated only once indices, parent and placement are set, so the cell wakes up in its
        // new row.
        cell->gameObject()->SetActive(true);
        onCellVisibilityChanged.Raise(cell, true);
        next.push_back(cell);
    }
    _active.swap(next);
    _firstVisible = first;
    _lastVisible = last;
}

void RecyclingList::LateUpdate() {
    if (_tweenDuration > 0) {
        _tweenElapsed += Time::unscaledDeltaTime();
        const float t = std::min(1.0f, _tweenElapsed / _tweenDuration);
        // Ease-out: at half the time, 0.75 of the distance is covered.
        const float eased = 1 - (1 - t) * (1 - t);
        SetScrollPosition(_tweenFrom + (_tweenTo - _tweenFrom) * eased);
        if (t >= 1) {
            // Cleared before the callback runs, so the callback can start another tween, which
            // then gets its frame request below.
            _tweenDuration = 0;
            if (auto done = std::exchange(_tweenDone, {})) done();
        }
        if (_tweenDuration > 0) Engine::Current().RequestFrame();
    }
    // Catches scrolling and view size changes that did not come through SetScrollPosition.
    UpdateVisibleCells(false);
}

}  // namespace gridlark::platform
