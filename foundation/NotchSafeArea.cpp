#include "foundation/NotchSafeArea.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/device/Device.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace gridlark {

using platform::Rect;
using platform::Screen;
using platform::Vector2;

void NotchSafeArea::Awake() {
    Instance = this;
    _safeAreaContainerRect = &rectTransform();
    _authoredAnchors = {_safeAreaContainerRect->anchorMin(), _safeAreaContainerRect->anchorMax()};
    ApplySafeArea();
    // A resized window moves the insets against the canvas: they are fitted again.
    Screen::OnChanged.Subscribe(*this, [this] { ApplySafeArea(); });
}

void NotchSafeArea::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void NotchSafeArea::ApplySafeArea() {
    // The canvas may cover only a centred column of a wide window; the insets count inside it.
    const platform::Canvas* root = platform::Canvas::RootOf(gameObject());
    const Rect view =
        root ? root->ScreenViewport() : Rect{0, 0, float(Screen::width()), float(Screen::height())};
    const Rect safeArea = Screen::safeArea().Intersect(view);
    if (safeArea == _lastSafeArea || view.Empty()) return;
    // Only a notch or bar at the top or bottom counts; side insets alone leave the authored layout.
    if (safeArea.height >= view.height) {
        if (_lastSafeArea.Empty()) return;
        _lastSafeArea = {};
        _safeAreaContainerRect->SetAnchors(_authoredAnchors.first, _authoredAnchors.second);
        return;
    }
    if (platform::Device::Platform() == platform::PlatformKind::IOS) topMenuOffset = {0, 20};
    _lastSafeArea = safeArea;
    _safeAreaContainerRect->SetAnchors(
        {(safeArea.x - view.x) / view.width, (safeArea.y - view.y) / view.height},
        {(safeArea.xMax() - view.x + topMenuOffset.x) / view.width,
         (safeArea.yMax() - view.y + topMenuOffset.y) / view.height});
}

Vector2 NotchSafeArea::ReferenceResolution() const {
    if (masterCanvasScaler) return masterCanvasScaler->referenceResolution;
    platform::Log::WarningOnce("[NotchSafeArea] No canvas scaler set; sizes use 1080 x 1920");
    return {1080, 1920};
}

namespace {

// An edge of the container (its anchor) in canvas units; 0 while no safe area is in the scene.
template <class Edge>
float EdgeSize(Edge p_edge) {
    const NotchSafeArea* area = NotchSafeArea::Instance;
    return area ? p_edge(area->rectTransform(), area->ReferenceResolution()) : 0;
}

}  // namespace

float NotchSafeArea::BottomSize() {
    return EdgeSize([](const platform::RectTransform& rt, Vector2 ref) { return rt.anchorMin().y * ref.y; });
}

float NotchSafeArea::LeftSize() {
    return EdgeSize([](const platform::RectTransform& rt, Vector2 ref) { return rt.anchorMin().x * ref.x; });
}

float NotchSafeArea::TopSize() {
    return EdgeSize([](const platform::RectTransform& rt, Vector2 ref) { return rt.anchorMax().y * ref.y; });
}

float NotchSafeArea::RightSize() {
    return EdgeSize([](const platform::RectTransform& rt, Vector2 ref) { return rt.anchorMax().x * ref.x; });
}

}  // namespace gridlark
