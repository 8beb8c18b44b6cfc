#pragma once
// Shaped, wrapped, auto-sized text, rasterised for the renderers and measured for layout.
// Sizes are in the canvas's reference units; pixelsPerUnit is the canvas scale at draw time.
// Surfaces are SDL_PIXELFORMAT_ARGB8888 with premultiplied alpha: draw them with the blend
// (one, one - source alpha).
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/Color.h"
#include "platform/geometry/Vector2.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"

namespace gridlark::platform {

enum class TextAlignH { Left, Center, Right, Justified };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    float fontSize = 36;
    bool bold = false;
    Color color = Color::Black();
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    bool wrap = true;
    bool richText = true;  // markup tags are read; player text goes in through LiteralText (RichText.h)
    bool autoSize = false;
    float autoSizeMin = 18;
    float autoSizeMax = 72;
    float lineSpacing = 0;  // extra space between lines, in units of the font size / 100
    float marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    bool operator==(const TextStyle&) const = default;
};

// One laid-out line. Positions are in reference units from the box's top-left.
struct TextLine {
    std::string text;    // the line's visible text (markup removed, sprites as their glyphs)
    float x = 0, y = 0;  // left and top
    float width = 0, height = 0;
    float baseline = 0;  // from the box's top
};

// One stretch of one line drawn with one face and one look.
struct TextGlyphRun {
    std::string text;
    std::string spriteName;  // non-empty for inline sprites
    E_FontFace face = E_FontFace::Sans;
    bool bold = false;
    float fontSize = 0;
    Color color;
    float x = 0, width = 0, baseline = 0;  // reference units from the box's top-left
    int line = 0;
};

// The result of laying out one text in one box.
struct TextBlock {
    Vector2 size;        // the laid-out text's width and height in reference units
    float fontSize = 0;  // the size used after auto-size
    int lineCount = 0;
    bool overflows = false;  // did not fit in the box even at the smallest size
    // The rasterised text at the requested scale, alpha-premultiplied RGBA; null for empty text.
    std::shared_ptr<SDL_Surface> surface;
    Vector2 surfaceOffset;    // top-left of the surface relative to the box's top-left, in reference units
    float pixelsPerUnit = 0;  // the scale the surface was drawn at (0: not drawn)
    std::vector<TextLine> lines;
    std::vector<TextGlyphRun> runs;
};

// Main thread only.
class TextEngine {
  public:
    static TextEngine& Shared();
    virtual ~TextEngine() = default;

    // Lays out (and, when pixelsPerUnit > 0, rasterises) text in a box; results are cached by content,
    // style, box and scale.
    virtual std::shared_ptr<const TextBlock> Layout(std::string_view text, const TextStyle& style,
                                                    Vector2 box, float pixelsPerUnit) = 0;
    // The natural size of the text when it may be as wide as maxWidth (no wrap when maxWidth <= 0).
    // Margins are taken from maxWidth and are not part of the size.
    virtual Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth) = 0;

    // The named styles of <style="name"> and the sprites of <sprite name="name">; changing them empties
    // the cache. Unknown names draw nothing and are logged once each. (No-ops for stand-in engines.)
    virtual void SetNamedStyle(const std::string& name, TextNamedStyle style) {}
    virtual void SetSprite(const std::string& name, TextSprite sprite) {}
    virtual void ClearCache() {}
    // Counts the emptyings of the cache: a text laid out under another count may look different now.
    uint64_t cacheGeneration() const { return _cacheGeneration; }

  protected:
    uint64_t _cacheGeneration = 0;
};

}  // namespace gridlark::platform
