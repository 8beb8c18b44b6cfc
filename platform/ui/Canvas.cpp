/*
 * Works out how large a canvas unit is on screen and where the canvas sits, converts points
 * between the two spaces, and keeps the sorting settings. The topmost enabled canvas decides: its
 * scaler gives the viewport first, then the scale for that viewport's size, and the conversions
 * use both. Screen points run down from the top left, while canvas units and viewports run up from
 * the bottom left. Sorting setters and enabling or disabling report to UiChanges, the setters just
 * when the value differs.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/UiChanges.h"
#include "platform/render/Screen.h"

namespace gridlark::platform {

float CanvasScaler::ScaleFor(float width, float height) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    // Blending logarithms makes doubling and halving cancel out. With a 1080 x 1920 reference, a
    // 2160 x 960 canvas gives 1 and -1; matched at 0.5 that is 0, so the scale is 1, where a plain
    // average of 2 and 0.5 would give 1.25.
    const float logW = std::log2(width / referenceResolution.x);
    const float logH = std::log2(height / referenceResolution.y);
    return std::exp2(logW + (logH - logW) * std::clamp(matchWidthOrHeight, 0.0f, 1.0f));
}

Rect CanvasScaler::ViewportFor(float screenWidth, float screenHeight) const {
    if (widestAspect <= 0 || screenHeight <= 0 || screenWidth <= screenHeight * widestAspect)
        return {0, 0, screenWidth, screenHeight};
    const float width = screenHeight * widestAspect;
    // Rounding down keeps the left edge on a whole pixel: a 1601 x 1000 screen with a widest
    // aspect of 0.75 gives width 750 and x 425, not 425.5.
    return {std::floor((screenWidth - width) / 2), 0, width, screenHeight};
}

// A name's value is its index in a list shared by the whole process. Even asking for an unknown
// name appends it, so the order of first calls settles how new layers sort.
int SortingLayerValue(const std::string& name) {
    static std::vector<std::string> layers{"Default", "UI"};
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it != layers.end()) return static_cast<int>(it - layers.begin());
    layers.push_back(name);
    return static_cast<int>(layers.size()) - 1;
}

void Canvas::SetOverrideSorting(bool on) {
    if (on == _overrideSorting) return;
    _overrideSorting = on;
    UiChanges::Bump();
}

void Canvas::SetSortingLayerName(std::string name) {
    if (name == _sortingLayerName) return;
    _sortingLayerName = std::move(name);
    UiChanges::Bump();
}

void Canvas::SetSortingOrder(int order) {
    if (order == _sortingOrder) return;
    _sortingOrder = order;
    UiChanges::Bump();
}

int Canvas::sortingLayerValue() const { return SortingLayerValue(_sortingLayerName); }

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
        // A disabled canvas doesn't count, so a nested canvas acts as a root while those above it
        // are disabled.
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootOf(const GameObject* object) {
    Canvas* root = nullptr;
    for (const GameObject* o = object; o; o = o->parent()) {
        // The walk goes on to the top, so the last enabled canvas found, the outermost, wins.
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) root = c;
    }
    return root;
}

namespace {

const CanvasScaler* ScalerOf(const Canvas& p_canvas) {
    // The canvas itself is used first because RootOf would pass over it while it is disabled.
    // Otherwise an enabled canvas lies above it, so root is not null.
    const Canvas* root = p_canvas.isRootCanvas() ? &p_canvas : Canvas::RootOf(p_canvas.gameObject());
    return root->GetComponent<CanvasScaler>();
}

}  // namespace

float Canvas::scaleFactor() const {
    const Rect view = ScreenViewport();
    const auto* scaler = ScalerOf(*this);
    return scaler ? scaler->ScaleFor(view.width, view.height) : 1.0f;
}

Rect Canvas::ScreenViewport() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    const auto* scaler = ScalerOf(*this);
    return scaler ? scaler->ViewportFor(w, h) : Rect{0, 0, w, h};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) const {
    const float s = scaleFactor();
    const Rect view = ScreenViewport();
    // Flips y and removes the viewport's offset before scaling. With screen height 1000, a
    // viewport starting at x 425 and a scale of 0.5, the pixel (625, 900) becomes (400, 200).
    return {(p.x - view.x) / s, (float(Screen::height()) - p.y - view.y) / s};
}

Vector2 Canvas::CanvasToScreen(Vector2 p) const {
    const float s = scaleFactor();
    const Rect view = ScreenViewport();
    return {view.x + p.x * s, float(Screen::height()) - view.y - p.y * s};
}

Vector2 Canvas::ScreenCenterOf(const GameObject& object) {
    const RectTransform& rt = object.rectTransform();
    const Vector2 world = rt.TransformPoint(rt.rect().center());
    const Canvas* root = RootOf(&object);
    return root ? root->CanvasToScreen(world) : world;
}

bool Canvas::ScreenPointToLocalPoint(const RectTransform& rect, Vector2 screenPoint, Vector2& o_local) {
    const Canvas* root = rect.gameObject() ? RootOf(rect.gameObject()) : nullptr;
    // On failure o_local is left as it was, so callers must check the result before reading it.
    if (!root) return false;
    o_local = rect.InverseTransformPoint(root->ScreenToCanvas(screenPoint));
    return true;
}

bool Canvas::ContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    return ScreenPointToLocalPoint(rect, screenPoint, local) && rect.rect().Contains(local);
}

void Canvas::FitToScreen() {
    if (!isRootCanvas()) return;
    const float s = scaleFactor();
    RectTransform& rt = rectTransform();
    // With both anchors on one point the size delta is the whole size, and the neutral pivot,
    // scale and rotation put the canvas origin at the viewport's bottom-left corner. The pixel
    // scale is not put in the transform; it comes from scaleFactor.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({0, 0});
    rt.SetLocalScale({1, 1});
    rt.SetRotation(0);
    const Rect view = ScreenViewport();
    // A 540 x 1200 screen matched on width to 1080 has a scale of 0.5, so the canvas becomes 1080
    // x 2400 units.
    rt.SetSizeDelta({view.width / s, view.height / s});
}

void GraphicRaycaster::OnEnable() { UiChanges::Bump(); }
void GraphicRaycaster::OnDisable() { UiChanges::Bump(); }
void Canvas::OnEnable() { UiChanges::Bump(); }
void Canvas::OnDisable() { UiChanges::Bump(); }

}  // namespace gridlark::platform
