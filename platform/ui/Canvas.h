#pragma once
// Canvases: the roots of drawn UI. A root canvas (no canvas above it) covers the screen; with a
// CanvasScaler its units are the reference resolution's (1080 x 1920 portrait, width matched). A nested
// canvas draws with its parent unless it overrides sorting, in which case it draws in the order of its
// sorting layer and order among all canvases ("UI" 800 lifts an element above the rest). A scaler with a
// widest aspect keeps its canvas to that shape: a wider screen shows it centred, as large as fits, the
// sides left to the clear colour.
#include <string>

#include "platform/core/Component.h"
#include "platform/geometry/Rect.h"

namespace gridlark::platform {

class CanvasScaler final : public Component {
  public:
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;  // 0 matches the width, 1 the height
    float widestAspect = 0;        // width / height the canvas grows to at most; 0: any shape
    // Screen pixels per canvas unit for a canvas of the given size in pixels.
    float ScaleFor(float width, float height) const;
    // The part of a screen of the given size that the canvas covers, in pixels, origin bottom-left.
    Rect ViewportFor(float screenWidth, float screenHeight) const;
};

// Marks a canvas whose graphics receive pointer events.
class GraphicRaycaster final : public Component {
  public:
    UiRole uiRole() const override { return UiRole::Raycaster; }
    void OnEnable() override;
    void OnDisable() override;
};

class Canvas final : public Component {
  public:
    UiRole uiRole() const override { return UiRole::Canvas; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on);
    const std::string& sortingLayerName() const { return _sortingLayerName; }
    void SetSortingLayerName(std::string name);
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);
    // Position of the sorting layer: "Default" 0, "UI" 1, other names after them in first-use order.
    int sortingLayerValue() const;

    bool isRootCanvas() const;
    // The root canvas above (or of) an object; null when it lies on no canvas.
    static Canvas* RootOf(const GameObject* object);
    // Screen pixels per canvas unit (the root's scaler).
    float scaleFactor() const;
    // The part of the screen the root canvas covers, in pixels, origin bottom-left: the whole screen
    // unless its scaler keeps it narrower.
    Rect ScreenViewport() const;
    Vector2 ScreenToCanvas(Vector2 screenPoint) const;
    Vector2 CanvasToScreen(Vector2 canvasPoint) const;
    // The centre of an object's rectangle in screen pixels (its world point when it lies on no canvas).
    static Vector2 ScreenCenterOf(const GameObject& object);
    // A screen pixel (origin top-left, y down) in a rectangle's local space; false off any canvas.
    static bool ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& o_local);
    static bool ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // Root canvases size themselves to the screen.
    void FitToScreen();

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _overrideSorting = false;
    std::string _sortingLayerName = "Default";
    int _sortingOrder = 0;
};

// Registry of sorting layer names.
int SortingLayerValue(const std::string& name);

}  // namespace gridlark::platform
