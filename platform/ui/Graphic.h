#pragma once
// Base of everything a canvas draws and hits: a colour, a raycast switch, and a cross-fade of a tint
// that multiplies the colour (used by button state transitions, so the authored colour is kept).
#include "platform/core/Component.h"
#include "platform/geometry/Color.h"
#include "platform/render/DrawList.h"

namespace gridlark::platform {

// What the canvas walk knows when a graphic is drawn.
struct DrawContext {
    Affine2 worldToPixels;  // root canvas units -> screen pixels
    float alpha = 1;        // product of the canvas groups above
    bool clipped = false;
    Rect clip;  // pixels
};

class Graphic : public Component {
  public:
    ~Graphic() override;
    Color color() const { return _color; }
    virtual void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on);

    // Tint multiplied with the colour, faded over `duration` seconds of unscaled time (0: at once).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale = true);
    Color tint() const { return _tint; }

    // Appends this graphic's draw commands.
    virtual void Populate(const DrawContext& context, DrawList& o_list) const = 0;
    // The size the graphic would like in a layout, per axis; negative when it has no opinion.
    virtual Vector2 PreferredSize() const { return {-1, -1}; }
    // Whether a point in local units hits the graphic (its rectangle by default).
    virtual bool HitTest(Vector2 local) const;

    void OnEnable() override;
    void OnDisable() override;

    // Advances running cross-fades (the UI system calls it once per frame).
    static void TickFades(float deltaTime, float unscaledDeltaTime);
    static bool AnyFading();

  protected:
    // Colour for drawing: colour x tint x group opacity.
    Color DrawColor(const DrawContext& context) const;
    void Changed();    // may change layout (sizes, structure)
    void Repainted();  // colour or opacity only

  private:
    void StepFade(float dt);
    Color _color = Color::White();
    Color _tint = Color::White();
    Color _fadeFrom, _fadeTo;
    float _fadeElapsed = 0, _fadeDuration = 0;
    bool _fading = false, _fadeUnscaled = true;
    bool _raycastTarget = true;
};

}  // namespace gridlark::platform
