#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/core/RectTransform.h"

namespace gridlark::platform {

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    Changed();
}

void Image::SetShape(ShapeSpec shape) {
    if (shape == _shape) return;
    _shape = shape;
    Repainted();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    Repainted();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    Repainted();
}

void Image::SetPreserveAspect(bool on) {
    if (on == _preserveAspect) return;
    _preserveAspect = on;
    Repainted();
}

void Image::SetNativeSize() {
    if (_sprite && _sprite->surface) rectTransform().SetSizeDelta(_sprite->NativeSize());
}

void Image::SetShadow(Color color, Vector2 offset, float softness) {
    _shadowOn = true;
    _shadowColor = color;
    _shadowOffset = offset;
    _shadowSoftness = std::max(0.0f, softness);
    Repainted();
}

void Image::ClearShadow() {
    if (!_shadowOn) return;
    _shadowOn = false;
    Repainted();
}

Vector2 Image::PreferredSize() const {
    if (_sprite && _sprite->surface) return _sprite->NativeSize();
    return {0, 0};
}

void Image::Populate(const DrawContext& context, DrawList& o_list) const {
    DrawCommand cmd;
    cmd.color = DrawColor(context);
    if (cmd.color.a <= 0 || _fillAmount <= 0) return;
    const RectTransform& rt = rectTransform();
    cmd.local = rt.rect();
    if (cmd.local.Empty()) return;
    cmd.toPixels = context.worldToPixels * rt.localToWorld();
    cmd.fillAmount = _fillAmount;
    cmd.fillMethod = _fillMethod;
    cmd.clipped = context.clipped;
    cmd.clip = context.clip;
    const ShapeSpec ownShape = _sprite && _shape.kind == ShapeKind::Rect ? _sprite->shape : _shape;
    if (_shadowOn) {
        // The blurred edge lies inside the shadow's rectangle: grow it by half the softness each side.
        DrawCommand shadow = cmd;
        const float grow = _shadowSoftness / 2;
        shadow.local = {cmd.local.x + _shadowOffset.x - grow, cmd.local.y + _shadowOffset.y - grow,
                        cmd.local.width + 2 * grow, cmd.local.height + 2 * grow};
        shadow.shape = _sprite && _sprite->surface ? ShapeSpec{ShapeKind::RoundedBox, 0, 0} : ownShape;
        if (shadow.shape.kind == ShapeKind::RoundedBox || shadow.shape.kind == ShapeKind::Rect) {
            shadow.shape.kind = ShapeKind::RoundedBox;
            shadow.shape.radius += grow;
        }
        shadow.shape.softness = _shadowSoftness;
        // An opaque box drawn right after covers the shadow's middle: leave that part out.
        const bool opaqueBox = cmd.color.a >= 1 && !(_sprite && _sprite->surface) && _fillAmount >= 1 &&
                               (ownShape.kind == ShapeKind::RoundedBox || ownShape.kind == ShapeKind::Rect);
        if (opaqueBox) {
            const float inset = std::min(ownShape.kind == ShapeKind::Rect ? 0.0f : ownShape.radius,
                                         std::min(cmd.local.width, cmd.local.height) / 2) +
                                1;
            shadow.hidden = Rect{cmd.local.x + inset, cmd.local.y + inset, cmd.local.width - 2 * inset,
                                 cmd.local.height - 2 * inset};
        }
        shadow.color = _shadowColor;
        shadow.color.a *= context.alpha * tint().a * color().a;
        o_list.commands.push_back(shadow);
    }
    if (_sprite && _sprite->surface) {
        cmd.surface = _sprite->surface;
        cmd.premultiplied = _sprite->premultiplied;
        if (_preserveAspect) {
            const Vector2 native = _sprite->NativeSize();
            const float scale = std::min(cmd.local.width / native.x, cmd.local.height / native.y);
            const Vector2 size = native * scale;
            const Vector2 c = cmd.local.center();
            cmd.local = {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
        }
    } else {
        cmd.shape = ownShape;
    }
    o_list.commands.push_back(std::move(cmd));
}

}  // namespace gridlark::platform
