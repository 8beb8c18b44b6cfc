#pragma once
// Base of everything a canvas draws and hits: a colour, a raycast switch, and a cross-fade of a tint
// that multiplies the colour (used by button state transitions, so the authored colour is kept).
#include <cstdint>
#include <vector>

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
    bool operator==(const DrawContext&) const = default;
};

class Graphic : public Component {
  public:
    ~Graphic() override;
    UiRole uiRole() const override { return UiRole::Graphic; }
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
    // Appends the draw commands of the last frame while the graphic, its rect and the context are as
    // they were, else populates them anew; says whether it did.
    bool Draw(const DrawContext& context, DrawList& o_list) const;
    // Whether the graphic hands the renderer commands while its groups hide it wholly: a shape does, to
    // be pictured before it fades in; one that draws nothing unseen is passed over then.
    virtual bool DrawsWhileHidden() const { return true; }
    // Every graphic populates its commands anew when next drawn.
    static void ForgetDrawnCommands() { ++_drawEpoch; }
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
    // From Populate: the commands just made stand in for a frame; populate them again in the next one.
    void RepopulateNextFrame() const;

  private:
    // What the last commands were populated from, besides the graphic's own state.
    struct DrawnFrom {
        DrawContext context;
        Rect rect;
        Affine2 localToWorld;
        uint64_t epoch = 0;
        uint64_t staleMarks = 0;  // of the rect transforms, when the rect was last read
    };
    void StepFade(float dt);
    Color _color = Color::White();
    Color _tint = Color::White();
    Color _fadeFrom, _fadeTo;
    float _fadeElapsed = 0, _fadeDuration = 0;
    bool _fading = false, _fadeUnscaled = true;
    bool _raycastTarget = true;
    mutable bool _drawnStale = true;  // the graphic's own state changed since its commands were made
    mutable DrawnFrom _drawnFrom;
    mutable std::vector<DrawCommand> _drawn;
    static inline uint64_t _drawEpoch = 1;
};

}  // namespace gridlark::platform
