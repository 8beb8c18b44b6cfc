#pragma once
// A text label over the text engine: the text, its style, and the size it takes once laid out in its
// rectangle (after auto-size). Player-written text is wrapped in <noparse> by whoever sets it.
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

  private:
    // The style handed to the engine: opacity is applied when drawing, so fades reuse the raster.
    TextStyle EngineStyle() const;
    void ChangeStyle(const TextStyle& style);

    std::string _text;
    TextStyle _style;
};

}  // namespace gridlark::platform
