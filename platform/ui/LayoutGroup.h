#pragma once
// Layout groups place their active children (those not ignoring layout) in rows, columns or a grid,
// and report min/preferred/flexible sizes to the groups and fitters above them. Positions are set as
// anchors at the parent's top-left corner, like a hand-placed child would have them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/geometry/Rect.h"

namespace gridlark::platform {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutGroup : public Component {
  public:
    RectOffset padding() const { return _padding; }
    void SetPadding(RectOffset padding);
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // Layout passes: sizes from the children (children first), then placing them (parents first).
    virtual void CalculateAxis(int axis) = 0;
    virtual void SetAxis(int axis) = 0;
    const LayoutSizes& total(int axis) const { return _total[axis]; }

    void OnEnable() override;
    void OnDisable() override;
    ~LayoutGroup() override;
    // The enabled group of an active object, found without scanning its components.
    static LayoutGroup* ActiveOn(const GameObject* object);

    // The sizes a layout reads from an object on one axis.
    static LayoutSizes SizesOf(RectTransform& child, int axis);
    // False for inactive children and those with LayoutElement::ignoreLayout.
    static bool TakesPart(const GameObject* child);

  protected:
    std::vector<RectTransform*> Children() const;
    float AlignmentOnAxis(int axis) const;
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child `pos` units from the parent's left (axis 0) or top (axis 1) edge; size < 0 keeps it.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size = -1);
    void Changed();

    LayoutSizes _total[2];

  private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing);
    // Whether the group sets its children's sizes (otherwise it only places them).
    void SetChildControlSize(bool width, bool height);
    void SetChildForceExpand(bool width, bool height);
    bool childControlWidth() const { return _control[0]; }
    bool childControlHeight() const { return _control[1]; }
    bool childForceExpandWidth() const { return _expand[0]; }
    bool childForceExpandHeight() const { return _expand[1]; }

    void CalculateAxis(int axis) override;
    void SetAxis(int axis) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

  private:
    LayoutSizes ChildSizes(RectTransform& child, int axis) const;
    bool _vertical;
    float _spacing = 0;
    bool _control[2] = {true, true};
    bool _expand[2] = {false, false};
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup final : public LayoutGroup {
  public:
    enum class Constraint : int32_t { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing);
    void SetConstraint(Constraint constraint, int count = 1);

    void CalculateAxis(int axis) override;
    void SetAxis(int axis) override;

  private:
    // Columns and rows for n children in the current rectangle.
    void CellCounts(int n, int& o_columns, int& o_rows) const;
    Vector2 _cellSize{100, 100};
    Vector2 _spacing{0, 0};
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 1;
};

// Sizes its own rectangle to its content's minimum or preferred size, per axis.
class ContentSizeFitter final : public Component {
  public:
    enum class FitMode : int32_t { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit() const { return _fit[0]; }
    FitMode verticalFit() const { return _fit[1]; }
    void SetFit(FitMode horizontal, FitMode vertical);
    void Fit(int axis);

    void OnEnable() override;
    void OnDisable() override;
    ~ContentSizeFitter() override;

  private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// Runs every enabled layout group and fitter of active objects: width first, then height (text heights
// depend on widths); sizes are gathered from the deepest objects up, then set from the top down.
void RebuildLayout();

}  // namespace gridlark::platform
