#pragma once
// A text label over the text engine: the text, its style, and the size it takes once laid out in its
// rectangle (after auto-size). Player-written text is wrapped in <noparse> by whoever sets it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/TextEngine.h"
#include "platform/ui/Graphic.h"

namespace gridlark::platform {

class Text : public Graphic {
  public:
    const std::string& text() const { return _text; }
    void SetText(std::string text);
    const TextStyle& style() const { return _style; }
    void SetStyle(const TextStyle& style);
    // The colour is the style's colour.
    void SetColor(Color color) override;
    void SetFontSize(float size);
    float fontSize() const { return _style.fontSize; }
    void SetBold(bool bold);
    void SetAlignment(TextAlignH h, TextAlignV v);
    void SetWrap(bool wrap);
    void SetRichText(bool on);
    void SetAutoSize(bool on, float minSize = 18, float maxSize = 72);
    void SetMargins(float left, float top, float right, float bottom);

    // Lays the text out in its rectangle now (no drawing) and gives the result.
    std::shared_ptr<const TextBlock> LayoutNow() const;
    Vector2 renderedSize() const { return LayoutNow()->size; }
    float usedFontSize() const { return LayoutNow()->fontSize; }
    // Natural size: one line (or wrapped to the rectangle's width when wrapping).
    Vector2 PreferredSize() const override;

    void Populate(const DrawContext& context, DrawList& o_list) const override;
    // A board hides hundreds of note digits at once: none of them is looked at while hidden.
    bool DrawsWhileHidden() const override { return false; }
    void OnDisable() override;

  private:
    // Unseen (hidden, or too faint to draw), it keeps no raster; shown again, it is drawn as a text that
    // first shows.
    void ForgetDrawings() const;
    // The style handed to the engine: opacity is applied when drawing, so fades reuse the raster.
    TextStyle EngineStyle() const;
    void ChangeStyle(const TextStyle& style);
    // Whether all the text would draw lies off screen or outside its clip, so that it need not be
    // rasterised.
    bool OutsideClip(const DrawContext& context, const Affine2& toPixels, const Rect& box) const;
    // The laid-out text to draw at a pixel scale. While the scale changes from frame to frame (a scale
    // tween) the last frame's raster is stretched, unless that would enlarge it by more than
    // kMaxStretch, and a text first shown larger than the canvas's scale starts from a raster up to
    // kMaxStretch smaller; it is rasterised at its own scale once that holds, so a text at rest is as
    // sharp as ever and a tween costs a raster or two instead of one a frame, the large ones smaller.
    std::shared_ptr<const TextBlock> BlockAt(float pixelsPerUnit, float canvasPixelsPerUnit,
                                             Vector2 box) const;

    static constexpr float kMaxStretch = 1.5f;
    // What a frame drew: the look it laid out, at which scale, from which raster.
    struct DrawnLook {
        uint64_t textVersion = 0;
        uint64_t engineGeneration = 0;  // the engine's cache was emptied since (named styles, sprites)
        TextStyle style;
        Vector2 box;
        bool operator==(const DrawnLook&) const = default;
    };
    struct Drawn {
        int64_t frame = -1;
        float pixelsPerUnit = 0;
        DrawnLook look;
        std::shared_ptr<const TextBlock> block;
        float blockScale = 0;  // the scale the block was asked for at
    };

    std::string _text;
    uint64_t _textVersion = 0;
    TextStyle _style;
    mutable Drawn _shown, _before;  // in the frame it was last drawn, and in the one before that
};

}  // namespace gridlark::platform
