#pragma once
// Tweens of the UI kit's usual targets, each bound to its object (SetTarget), so freeing the object or
// component kills the tween:
//
//   tween::Fade(group, 1, 0.2).SetEase(Ease::OutQuad).OnComplete(...);
//   tween::Scale(card->rectTransform(), 1.1f, 0.3).SetLoops(2, LoopType::Yoyo);
//
// Every helper starts from the value the target has when the tween starts (after its delay).
#include "platform/core/TweenHandle.h"
#include "platform/geometry/Color.h"
#include "platform/geometry/Vector2.h"

namespace gridlark::platform {

class CanvasGroup;
class Graphic;
class LayoutElement;
class RectTransform;
class ScrollRect;

namespace tween {

TweenHandle Fade(CanvasGroup* group, float alpha, double duration);
// Colour (alpha included) and alpha alone of an image or a text.
TweenHandle Color(Graphic* graphic, platform::Color color, double duration);
TweenHandle Fade(Graphic* graphic, float alpha, double duration);

TweenHandle Scale(RectTransform& rect, Vector2 scale, double duration);
inline TweenHandle Scale(RectTransform& rect, float scale, double duration) {
    return Scale(rect, Vector2{scale, scale}, duration);
}
TweenHandle Move(RectTransform& rect, Vector2 anchoredPosition, double duration);
TweenHandle MoveX(RectTransform& rect, float x, double duration);
TweenHandle MoveY(RectTransform& rect, float y, double duration);
TweenHandle Size(RectTransform& rect, Vector2 sizeDelta, double duration);
// Degrees, counter-clockwise.
TweenHandle Rotate(RectTransform& rect, float degrees, double duration);

// Normalized scroll positions (0 bottom or left, 1 top or right).
TweenHandle Scroll(ScrollRect* scroll, Vector2 normalizedPosition, double duration);
TweenHandle ScrollVertical(ScrollRect* scroll, float normalizedPosition, double duration);
TweenHandle ScrollHorizontal(ScrollRect* scroll, float normalizedPosition, double duration);

// A layout element's minimum width and height.
TweenHandle MinSize(LayoutElement* element, Vector2 minSize, double duration);

// Swings around the current value and settles back on it.
TweenHandle PunchScale(RectTransform& rect, Vector2 punch, double duration, int vibrato = 10,
                       float elasticity = 1);
TweenHandle PunchRotation(RectTransform& rect, float degrees, double duration, int vibrato = 10,
                          float elasticity = 1);
TweenHandle ShakePosition(RectTransform& rect, Vector2 strength, double duration, int vibrato = 10);

}  // namespace tween
}  // namespace gridlark::platform
