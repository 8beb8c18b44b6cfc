/*
 * Starts the tweens declared in UiTweens.h by handing the current Tweens runner a getter, a
 * setter, an end value or strength, and a duration. The runner calls the two lambdas after the
 * helper has returned, and they hold raw pointers, so the SetTarget that ends each chain is what
 * stops them from running on a freed object. Components are bound directly, rectangles through
 * their game object. Nothing here stops two tweens from writing the same property, so callers that
 * overlap them must end the earlier one themselves.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"

namespace gridlark::platform::tween {
namespace {

// Looked up again on each call, so no helper keeps hold of a particular runner.
Tweens& Engine() { return Tweens::Current(); }

// A rectangle is not an engine object of its own: its tweens live as long as its game object.
const Object* TargetOf(RectTransform& rect) { return rect.gameObject(); }

}  // namespace

// The group must not be null: both lambdas dereference it without a check, as do the other helpers
// that take a pointer.
TweenHandle Fade(CanvasGroup* group, float alpha, double duration) {
    return Engine()
        .To<float>([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
                   duration)
        .SetTarget(group);
}

// The type is written platform::Color because inside this namespace plain Color names this
// function.
TweenHandle Color(Graphic* graphic, platform::Color color, double duration) {
    return Engine()
        .To<platform::Color>([graphic] { return graphic->color(); },
                             [graphic](platform::Color c) { graphic->SetColor(c); }, color, duration)
        .SetTarget(graphic);
}

// Reads only the alpha out of the colour and writes it back through SetAlpha, so it overlaps with
// a running Color tween, which writes alpha too.
TweenHandle Fade(Graphic* graphic, float alpha, double duration) {
    return Engine()
        .To<float>([graphic] { return graphic->color().a; }, [graphic](float a) { graphic->SetAlpha(a); },
                   alpha, duration)
        .SetTarget(graphic);
}

TweenHandle Scale(RectTransform& rect, Vector2 scale, double duration) {
    // The lambdas outlive this call, so they capture a pointer; capturing rect itself by value
    // would make them work on a copy of the transform.
    RectTransform* r = &rect;
    return Engine()
        .To<Vector2>([r] { return r->localScale(); }, [r](Vector2 s) { r->SetLocalScale(s); }, scale,
                     duration)
        .SetTarget(TargetOf(rect));
}

// Writes both axes on every step, so it should not run together with MoveX or MoveY on the same
// rectangle.
TweenHandle Move(RectTransform& rect, Vector2 anchoredPosition, double duration) {
    RectTransform* r = &rect;
    return Engine()
        .To<Vector2>([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                     anchoredPosition, duration)
        .SetTarget(TargetOf(rect));
}

TweenHandle MoveX(RectTransform& rect, float x, double duration) {
    RectTransform* r = &rect;
    return Engine()
        .To<float>([r] { return r->anchoredPosition().x; },
                   [r](float v) {
                       // The y is read afresh on each step, not remembered from the start, so a
                       // MoveY can run at the same time: with x at 50 and y just moved to 20, this
                       // writes {50, 20}.
                       r->SetAnchoredPosition({v, r->anchoredPosition().y});
                   },
                   x, duration)
        .SetTarget(TargetOf(rect));
}

TweenHandle MoveY(RectTransform& rect, float y, double duration) {
    RectTransform* r = &rect;
    return Engine()
        .To<float>([r] { return r->anchoredPosition().y; },
                   [r](float v) {
                       // The mirror of MoveX: x is taken as it stands now, so horizontal movement
                       // made meanwhile is kept.
                       r->SetAnchoredPosition({r->anchoredPosition().x, v});
                   },
                   y, duration)
        .SetTarget(TargetOf(rect));
}

// The end value is in the terms of sizeDelta, the property read and written here.
TweenHandle Size(RectTransform& rect, Vector2 sizeDelta, double duration) {
    RectTransform* r = &rect;
    return Engine()
        .To<Vector2>([r] { return r->sizeDelta(); }, [r](Vector2 s) { r->SetSizeDelta(s); }, sizeDelta,
                     duration)
        .SetTarget(TargetOf(rect));
}

// The angle is tweened as a plain number with no wrapping here: from 350 to 10 it runs back down
// through 180 instead of crossing 360.
TweenHandle Rotate(RectTransform& rect, float degrees, double duration) {
    RectTransform* r = &rect;
    return Engine()
        .To<float>([r] { return r->rotation(); }, [r](float d) { r->SetRotation(d); }, degrees, duration)
        .SetTarget(TargetOf(rect));
}

// Drives both axes through one value; the two helpers below drive one axis each.
TweenHandle Scroll(ScrollRect* scroll, Vector2 normalizedPosition, double duration) {
    return Engine()
        .To<Vector2>([scroll] { return scroll->normalizedPosition(); },
                     [scroll](Vector2 p) { scroll->SetNormalizedPosition(p); }, normalizedPosition, duration)
        .SetTarget(scroll);
}

TweenHandle ScrollVertical(ScrollRect* scroll, float normalizedPosition, double duration) {
    return Engine()
        .To<float>([scroll] { return scroll->verticalNormalizedPosition(); },
                   [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, normalizedPosition,
                   duration)
        .SetTarget(scroll);
}

TweenHandle ScrollHorizontal(ScrollRect* scroll, float normalizedPosition, double duration) {
    return Engine()
        .To<float>([scroll] { return scroll->horizontalNormalizedPosition(); },
                   [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, normalizedPosition,
                   duration)
        .SetTarget(scroll);
}

// Packs the two minimums into one vector, so both share a single handle, easing and end.
TweenHandle MinSize(LayoutElement* element, Vector2 minSize, double duration) {
    return Engine()
        .To<Vector2>(
            [element] {
                return Vector2{element->minWidth(), element->minHeight()};
            },
            [element](Vector2 s) {
                // Both setters run on each step, even when only one of the minimums is meant to
                // change; pass the current value for the other.
                element->SetMinWidth(s.x);
                element->SetMinHeight(s.y);
            },
            minSize, duration)
        .SetTarget(element);
}

// The punch is an offset, not an end value. As the tween starts from the scale it finds, a second
// punch begun in mid-swing settles on that swung scale, so end the first one before starting
// another.
TweenHandle PunchScale(RectTransform& rect, Vector2 punch, double duration, int vibrato, float elasticity) {
    RectTransform* r = &rect;
    return Engine()
        .Punch<Vector2>([r] { return r->localScale(); }, [r](Vector2 s) { r->SetLocalScale(s); }, punch,
                        duration, vibrato, elasticity)
        .SetTarget(TargetOf(rect));
}

TweenHandle PunchRotation(RectTransform& rect, float degrees, double duration, int vibrato,
                          float elasticity) {
    RectTransform* r = &rect;
    return Engine()
        .Punch<float>([r] { return r->rotation(); }, [r](float d) { r->SetRotation(d); }, degrees, duration,
                      vibrato, elasticity)
        .SetTarget(TargetOf(rect));
}

// Unlike the punches it takes no elasticity. The strength is given per axis, so a zero y is how a
// caller asks for a sideways shake.
TweenHandle ShakePosition(RectTransform& rect, Vector2 strength, double duration, int vibrato) {
    RectTransform* r = &rect;
    return Engine()
        .Shake<Vector2>([r] { return r->anchoredPosition(); }, [r](Vector2 p) { r->SetAnchoredPosition(p); },
                        strength, duration, vibrato)
        .SetTarget(TargetOf(rect));
}

}  // namespace gridlark::platform::tween
