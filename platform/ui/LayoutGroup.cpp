#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/UiChanges.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"

namespace gridlark::platform {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// The enabled groups and fitters of active objects, by object; kept by their enable callbacks.
std::unordered_map<const GameObject*, LayoutGroup*>& ActiveGroups() {
    static std::unordered_map<const GameObject*, LayoutGroup*> map;
    return map;
}
std::unordered_map<const GameObject*, ContentSizeFitter*>& ActiveFitters() {
    static std::unordered_map<const GameObject*, ContentSizeFitter*> map;
    return map;
}

template <class T>
void Forget(std::unordered_map<const GameObject*, T*>& map, const GameObject* object, const T* item) {
    if (auto it = map.find(object); it != map.end() && it->second == item) map.erase(it);
}

int Depth(const GameObject* o) {
    int depth = 0;
    for (; o->parent(); o = o->parent()) ++depth;
    return depth;
}

}  // namespace

void LayoutGroup::Changed() { UiChanges::Bump(); }

LayoutGroup* LayoutGroup::ActiveOn(const GameObject* object) {
    auto it = ActiveGroups().find(object);
    return it == ActiveGroups().end() ? nullptr : it->second;
}

LayoutGroup::~LayoutGroup() {
    std::erase_if(ActiveGroups(), [this](const auto& e) { return e.second == this; });
}

void LayoutGroup::SetPadding(RectOffset padding) {
    if (padding == _padding) return;
    _padding = padding;
    Changed();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == _childAlignment) return;
    _childAlignment = alignment;
    Changed();
}

void LayoutGroup::OnEnable() {
    ActiveGroups()[gameObject()] = this;
    Changed();
}

void LayoutGroup::OnDisable() {
    Forget(ActiveGroups(), gameObject(), this);
    Changed();
}

bool LayoutGroup::TakesPart(const GameObject* child) {
    if (!child->activeInHierarchy()) return false;
    const auto* element = LayoutElement::ActiveOn(child);
    return !(element && element->ignoreLayout());
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    const GameObject* self = gameObject();
    for (size_t i = 0; i < self->childCount(); ++i) {
        GameObject* child = self->GetChild(i);
        if (TakesPart(child)) out.push_back(&child->rectTransform());
    }
    return out;
}

LayoutSizes LayoutGroup::SizesOf(RectTransform& child, int axis) {
    const GameObject* object = child.gameObject();
    LayoutSizes sizes;
    if (auto* group = LayoutGroup::ActiveOn(object)) {
        sizes = group->total(axis);
    } else {
        for (Graphic* g : object->GetComponents<Graphic>()) {
            if (g->enabled()) sizes.preferred = std::max(sizes.preferred, Axis(g->PreferredSize(), axis));
        }
    }
    if (auto* element = LayoutElement::ActiveOn(object)) {
        if (element->Min(axis) >= 0) sizes.min = element->Min(axis);
        if (element->Preferred(axis) >= 0) sizes.preferred = element->Preferred(axis);
        if (element->Flexible(axis) >= 0) sizes.flexible = element->Flexible(axis);
    }
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? _padding.horizontal() : _padding.vertical());
    const float available = Axis(rectTransform().rect().size(), axis);
    return (axis == 0 ? _padding.left : _padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    const Vector2 pivot = child.pivot();
    Vector2 anchorMin = child.anchorMin(), anchorMax = child.anchorMax();
    Vector2 position = child.anchoredPosition();
    Vector2 sizeDelta = child.sizeDelta();
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0;
        if (size >= 0) sizeDelta.x = size;
        position.x = pos + sizeDelta.x * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1;
        if (size >= 0) sizeDelta.y = size;
        position.y = -pos - sizeDelta.y * (1 - pivot.y);
    }
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(position);
}

// --- rows and columns ---

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    _control[0] = width;
    _control[1] = height;
    Changed();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _expand[0] = width;
    _expand[1] = height;
    Changed();
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis) const {
    LayoutSizes s;
    if (_control[axis]) {
        s = SizesOf(child, axis);
    } else {
        s.min = s.preferred = Axis(child.sizeDelta(), axis);
    }
    if (_expand[axis]) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateAxis(int axis) {
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    const bool across = _vertical != (axis == 1);
    LayoutSizes total{pad, pad, 0};
    const auto children = Children();
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (across) {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        } else {
            total.min += s.min + _spacing;
            total.preferred += s.preferred + _spacing;
            total.flexible += s.flexible;
        }
    }
    if (!across && !children.empty()) {
        total.min -= _spacing;
        total.preferred -= _spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    _total[axis] = total;
}

void HorizontalOrVerticalLayoutGroup::SetAxis(int axis) {
    const float size = Axis(rectTransform().rect().size(), axis);
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    const bool across = _vertical != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const auto children = Children();
    if (across) {
        const float inner = size - pad;
        for (RectTransform* child : children) {
            const LayoutSizes s = ChildSizes(*child, axis);
            const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
            const float start = StartOffset(axis, required);
            if (_control[axis]) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offset = (required - Axis(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    const LayoutSizes& total = _total[axis];
    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            pos = StartOffset(axis, total.preferred - pad);
        } else {
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0;
    if (total.min != total.preferred)
        minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexibleMultiplier;
        if (_control[axis]) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offset = (childSize - Axis(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offset);
        }
        pos += childSize + _spacing;
    }
}

// --- grid ---

void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (size == _cellSize) return;
    _cellSize = size;
    Changed();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing == _spacing) return;
    _spacing = spacing;
    Changed();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    _constraint = constraint;
    _constraintCount = std::max(1, count);
    Changed();
}

void GridLayoutGroup::CellCounts(int n, int& o_columns, int& o_rows) const {
    const Rect r = rectTransform().rect();
    switch (_constraint) {
        case Constraint::FixedColumnCount:
            o_columns = _constraintCount;
            o_rows = (n + o_columns - 1) / o_columns;
            break;
        case Constraint::FixedRowCount:
            o_rows = _constraintCount;
            o_columns = (n + o_rows - 1) / o_rows;
            break;
        case Constraint::Flexible: {
            const float fit =
                (r.width - padding().horizontal() + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x);
            o_columns = std::max(1, static_cast<int>(std::floor(fit)));
            o_rows = (n + o_columns - 1) / o_columns;
            break;
        }
    }
    o_columns = std::clamp(o_columns, 1, std::max(1, n));
    o_rows = std::max(1, o_rows);
}

void GridLayoutGroup::CalculateAxis(int axis) {
    const int n = static_cast<int>(Children().size());
    int lines = 1;
    if (axis == 0) {
        if (_constraint == Constraint::FixedColumnCount)
            lines = _constraintCount;
        else if (_constraint == Constraint::FixedRowCount)
            lines = (n + _constraintCount - 1) / _constraintCount;
        else
            lines = static_cast<int>(std::ceil(std::sqrt(float(n))));
    } else {
        int columns = 1;
        CellCounts(n, columns, lines);
    }
    lines = std::max(lines, 1);
    const float cell = Axis(_cellSize, axis), gap = Axis(_spacing, axis);
    const float pad = axis == 0 ? padding().horizontal() : padding().vertical();
    const float size = pad + cell * lines + gap * (lines - 1);
    _total[axis] = {size, size, 0};
}

void GridLayoutGroup::SetAxis(int axis) {
    const auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1, rows = 1;
    CellCounts(n, columns, rows);
    const float required = axis == 0 ? columns * _cellSize.x + (columns - 1) * _spacing.x
                                     : rows * _cellSize.y + (rows - 1) * _spacing.y;
    const float start = StartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        const int cellIndex = axis == 0 ? i % columns : i / columns;
        const float cell = Axis(_cellSize, axis);
        SetChildAlongAxis(*children[i], axis, start + (cell + Axis(_spacing, axis)) * cellIndex, cell);
    }
}

// --- fitter and the layout pass ---

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    _fit[0] = horizontal;
    _fit[1] = vertical;
    UiChanges::Bump();
}

void ContentSizeFitter::Fit(int axis) {
    if (_fit[axis] == FitMode::Unconstrained) return;
    const LayoutSizes s = LayoutGroup::SizesOf(rectTransform(), axis);
    rectTransform().SetSizeWithCurrentAnchors(axis, _fit[axis] == FitMode::MinSize ? s.min : s.preferred);
}

void ContentSizeFitter::OnEnable() {
    ActiveFitters()[gameObject()] = this;
    UiChanges::Bump();
}

void ContentSizeFitter::OnDisable() {
    Forget(ActiveFitters(), gameObject(), this);
    UiChanges::Bump();
}

ContentSizeFitter::~ContentSizeFitter() {
    std::erase_if(ActiveFitters(), [this](const auto& e) { return e.second == this; });
}

void RebuildLayout() {
    // Objects with a group or a fitter, shallowest first.
    std::vector<std::pair<int, const GameObject*>> objects;
    for (auto& [object, group] : ActiveGroups()) objects.emplace_back(Depth(object), object);
    for (auto& [object, fitter] : ActiveFitters()) {
        if (!ActiveGroups().contains(object)) objects.emplace_back(Depth(object), object);
    }
    std::sort(objects.begin(), objects.end());
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
            if (LayoutGroup* group = LayoutGroup::ActiveOn(it->second)) group->CalculateAxis(axis);
        }
        for (const auto& [depth, object] : objects) {
            if (auto f = ActiveFitters().find(object); f != ActiveFitters().end()) f->second->Fit(axis);
            if (LayoutGroup* group = LayoutGroup::ActiveOn(object)) group->SetAxis(axis);
        }
    }
}

}  // namespace gridlark::platform
