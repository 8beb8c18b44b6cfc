#pragma once
// A tinted sprite or generated shape filling its rectangle: plain box, rounded box, circle, ring or
// triangle, optionally only partly filled (progress bars, radial timers).
#include <memory>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace gridlark::platform {

class Image : public Graphic {
  public:
    const std::shared_ptr<const Sprite>& sprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // The shape drawn when the sprite has no picture (or there is no sprite).
    const ShapeSpec& shape() const { return _shape; }
    void SetShape(ShapeSpec shape);
    void SetRoundedBox(float radius) { SetShape({ShapeKind::RoundedBox, radius, 0}); }
    void SetCircle() { SetShape({ShapeKind::Circle, 0, 0}); }
    void SetRing(float thickness) { SetShape({ShapeKind::Ring, 0, thickness}); }
    void SetTriangle() { SetShape({ShapeKind::Triangle, 0, 0}); }

    float fillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    FillMethod fillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    bool preserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool on);
    // Sizes the rectangle to the sprite's own size.
    void SetNativeSize();
    // A soft shadow of the image's shape drawn under it (softness: width of its blurred edge, in units).
    void SetShadow(Color color, Vector2 offset = {0, -8}, float softness = 32);
    void ClearShadow();
    bool hasShadow() const { return _shadowOn; }

    void Populate(const DrawContext& context, DrawList& o_list) const override;
    Vector2 PreferredSize() const override;

  private:
    std::shared_ptr<const Sprite> _sprite;
    ShapeSpec _shape;
    float _fillAmount = 1;
    FillMethod _fillMethod = FillMethod::Horizontal;
    bool _preserveAspect = false;
    bool _shadowOn = false;
    Color _shadowColor;
    Vector2 _shadowOffset;
    float _shadowSoftness = 0;
};

}  // namespace gridlark::platform
