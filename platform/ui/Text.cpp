#include "platform/ui/Text.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/geometry/RectBounds.h"
#include "platform/render/Screen.h"

namespace gridlark::platform {

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ++_textVersion;
    Changed();
}

void Text::ChangeStyle(const TextStyle& style) {
    if (style == _style) return;
    TextStyle recoloured = _style;
    recoloured.color = style.color;
    const bool colourOnly = recoloured == style;
    _style = style;
    Graphic::SetColor(_style.color);  // color() reads the style's colour
    if (colourOnly) {
        Repainted();
    } else {
        Changed();
    }
}

void Text::SetStyle(const TextStyle& style) { ChangeStyle(style); }

void Text::SetColor(Color color) {
    TextStyle s = _style;
    s.color = color;
    ChangeStyle(s);
}

void Text::SetFontSize(float size) {
    TextStyle s = _style;
    s.fontSize = size;
    ChangeStyle(s);
}

void Text::SetBold(bool bold) {
    TextStyle s = _style;
    s.bold = bold;
    ChangeStyle(s);
}

void Text::SetAlignment(TextAlignH h, TextAlignV v) {
    TextStyle s = _style;
    s.alignH = h;
    s.alignV = v;
    ChangeStyle(s);
}

void Text::SetWrap(bool wrap) {
    TextStyle s = _style;
    s.wrap = wrap;
    ChangeStyle(s);
}

void Text::SetRichText(bool on) {
    TextStyle s = _style;
    s.richText = on;
    ChangeStyle(s);
}

void Text::SetAutoSize(bool on, float minSize, float maxSize) {
    TextStyle s = _style;
    s.autoSize = on;
    s.autoSizeMin = minSize;
    s.autoSizeMax = maxSize;
    ChangeStyle(s);
}

void Text::SetMargins(float left, float top, float right, float bottom) {
    TextStyle s = _style;
    s.marginLeft = left, s.marginTop = top, s.marginRight = right, s.marginBottom = bottom;
    ChangeStyle(s);
}

TextStyle Text::EngineStyle() const {
    TextStyle s = _style;
    s.color.a = 1;
    return s;
}

std::shared_ptr<const TextBlock> Text::LayoutNow() const {
    return TextEngine::Shared().Layout(_text, EngineStyle(), rectTransform().rect().size(), 0);
}

Vector2 Text::PreferredSize() const {
    const float maxWidth = _style.wrap ? rectTransform().rect().width : 0;
    const Vector2 margins{_style.marginLeft + _style.marginRight, _style.marginTop + _style.marginBottom};
    return TextEngine::Shared().Measure(_text, EngineStyle(), maxWidth) + margins;
}

void Text::OnDisable() {
    Graphic::OnDisable();
    ForgetDrawings();
}

void Text::ForgetDrawings() const { _shown = _before = {}; }

std::shared_ptr<const TextBlock> Text::BlockAt(float pixelsPerUnit, float canvasPixelsPerUnit,
                                               Vector2 box) const {
    const Engine* engine = Engine::CurrentOrNull();
    const int64_t frame = engine ? Time::frameCount() : -1;
    if (frame != _shown.frame) _before = std::exchange(_shown, {});  // drawn again in this frame: as it was
    TextEngine& texts = TextEngine::Shared();
    const DrawnLook look{_textVersion, texts.cacheGeneration(), EngineStyle(), box};
    const bool seen = engine && _before.frame >= 0 && _before.look == look;
    const bool rescaled = seen && _before.pixelsPerUnit != pixelsPerUnit;
    std::shared_ptr<const TextBlock> block;
    float rasterScale = pixelsPerUnit, blockScale = pixelsPerUnit;
    if (seen && !rescaled && _before.block && _before.blockScale == pixelsPerUnit) {
        // Unchanged and at the same scale (moved, say, as a list scrolls): the raster it has is the one.
        block = _before.block;
    } else if (rescaled && _before.block && _before.block->pixelsPerUnit * kMaxStretch >= pixelsPerUnit) {
        block = _before.block;
        blockScale = _before.blockScale;
    } else if (rescaled) {
        // Sharp enough for the canvas's own scale, where a pop usually comes to rest.
        rasterScale = std::max(pixelsPerUnit, canvasPixelsPerUnit);
    } else if (engine && _before.frame < 0 && pixelsPerUnit > canvasPixelsPerUnit) {
        // A text that first shows enlarged (not one that changes while shown) is usually a pop settling
        // from large: it starts from a raster as much smaller as a stretch allows, and is rasterised at its
        // own scale once that holds.
        rasterScale = std::max(canvasPixelsPerUnit, pixelsPerUnit / kMaxStretch);
    }
    if (!block) {
        block = texts.Layout(_text, look.style, box, rasterScale);
        blockScale = rasterScale;
    }
    // A stand-in is replaced by a raster at the text's own scale once that holds for a frame; a text drawn
    // at its own scale keeps no older raster.
    if (rescaled || rasterScale != pixelsPerUnit) {
        RepopulateNextFrame();
    } else {
        _before.block.reset();
    }
    _shown = {frame, pixelsPerUnit, look, block, blockScale};
    return block;
}

bool Text::OutsideClip(const DrawContext& context, const Affine2& toPixels, const Rect& box) const {
    // A change of screen size draws every graphic anew.
    Rect shown{0, 0, float(Screen::width()), float(Screen::height())};
    if (context.clipped) shown = shown.Intersect(context.clip);
    const auto laidOut = TextEngine::Shared().Layout(_text, EngineStyle(), box.size(), 0);
    // The lines' boxes, widened by a font size for glyphs that reach past them (marks, fallback faces).
    float reach = 0;
    for (const TextGlyphRun& run : laidOut->runs) reach = std::max(reach, run.fontSize);
    std::optional<Rect> lines;
    for (const TextLine& line : laidOut->lines) {
        if (line.width <= 0) continue;
        const Rect own{line.x, line.y, line.width, line.height};
        lines = lines ? Union(*lines, own) : own;
    }
    if (!lines) return false;
    // Lines run down from the box's top; local units run up.
    const Rect local = Rect::MinMax(box.xMin() + lines->xMin() - reach, box.yMax() - lines->yMax() - reach,
                                    box.xMin() + lines->xMax() + reach, box.yMax() - lines->yMin() + reach);
    return TransformedBounds(toPixels, local).Intersect(shown).Empty();
}

void Text::Populate(const DrawContext& context, DrawList& o_list) const {
    if (_text.empty()) return;
    Color tintColor = tint();
    tintColor.a *= _style.color.a * context.alpha;
    if (tintColor.a <= 0) {
        ForgetDrawings();
        return;
    }
    const RectTransform& rt = rectTransform();
    const Rect box = rt.rect();
    DrawCommand cmd;
    cmd.toPixels = context.worldToPixels * rt.localToWorld();
    const float pixelsPerUnit = cmd.toPixels.ScaleFactor();
    if (!(pixelsPerUnit > 0)) return;
    // Off screen or scrolled out of its list's view: drawn once it moves in, as moving populates it again.
    if (OutsideClip(context, cmd.toPixels, box)) return;
    const auto block = BlockAt(pixelsPerUnit, context.worldToPixels.ScaleFactor(), box.size());
    if (!block || !block->surface) return;
    const float w = float(block->surface->w) / block->pixelsPerUnit;
    const float h = float(block->surface->h) / block->pixelsPerUnit;
    const float top = box.yMax() - block->surfaceOffset.y;
    cmd.local = {box.xMin() + block->surfaceOffset.x, top - h, w, h};
    cmd.surface = block->surface;
    cmd.stretched = block->pixelsPerUnit != pixelsPerUnit;
    cmd.premultiplied = true;
    cmd.color = tintColor;
    cmd.clipped = context.clipped;
    cmd.clip = context.clip;
    o_list.commands.push_back(std::move(cmd));
}

}  // namespace gridlark::platform
