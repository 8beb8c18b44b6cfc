#include "board/PlayAreaScale.h"

#include "foundation/GameManager.h"
#include "platform/geometry/Rect.h"
#include "platform/ui/Canvas.h"

namespace gridlark::PlayAreaScale {
namespace {

// The canvas keeps 1080 units of width instead of the reference height of 1920. The play area is as
// wide as this at base scale 1 on the reference canvas: 1020 of the 1080 units of the reference phone
// screen at that phone's base scale (0.43 per world unit).
constexpr float kWorldHalfHeight = 5;
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
constexpr float kPhoneFactor = 0.43f;
constexpr float kWidthAtUnitScale =
    1020 / (kPhoneFactor * kWorldHalfHeight * kReferenceWidth / kReferenceHeight);

// The canvas the object lies on, in canvas units (its viewport when a wide window keeps it narrower).
platform::Vector2 CanvasSize(const platform::GameObject* p_object) {
    const platform::Canvas* root = platform::Canvas::RootOf(p_object);
    if (!root) return {kReferenceWidth, kReferenceHeight};
    const platform::Rect view = root->ScreenViewport();
    return view.size() * (1 / root->scaleFactor());
}

}  // namespace

float BaseScale(const platform::GameObject* p_object, float p_tabletFactor, float p_phoneFactor) {
    if (GameManager::IsTablet()) return p_tabletFactor;
    const platform::Vector2 canvas = CanvasSize(p_object);
    return p_phoneFactor * kWorldHalfHeight * canvas.x / canvas.y;
}

float Width(const platform::GameObject* p_object, float p_baseScale) {
    return p_baseScale * kWidthAtUnitScale * CanvasSize(p_object).y / kReferenceHeight;
}

}  // namespace gridlark::PlayAreaScale
