#pragma once
// Lays rich-text runs out in a box: picks a face for every grapheme (fallback run by run), breaks lines
// where Unicode allows (spaces, between CJK characters; never inside a grapheme), aligns them.
// Works in reference units with the font's pixel size equal to the unit size; the rasteriser scales.
#include <unicode/ubrk.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/RichText.h"
#include "platform/render/TextEngine.h"

namespace gridlark::platform {

struct TextLayoutResult {
    std::vector<TextLine> lines;
    std::vector<TextGlyphRun> runs;
    Vector2 size;            // width of the widest line, height of all lines
    bool splitWord = false;  // a word wider than the box had to be broken between graphemes
};

class TextLayout {
  public:
    explicit TextLayout(FontLibrary& fonts);
    ~TextLayout();
    TextLayout(const TextLayout&) = delete;
    TextLayout& operator=(const TextLayout&) = delete;

    // box <= 0 on an axis: unbounded on that axis (no wrap for width).
    TextLayoutResult Layout(const std::vector<RichRun>& runs, const TextStyle& style, float baseSize,
                            Vector2 box);

    // The advance of a text in one face at a pixel size (cached).
    float Width(E_FontFace face, bool bold, int pixelSize, std::string_view text);

  private:
    struct Cluster;
    void MakeClusters(const std::vector<RichRun>& runs, float baseSize);
    E_FontFace PickFace(std::string_view text, E_FontFace previous, bool hasPrevious);
    float ClustersWidth(size_t begin, size_t end);
    std::vector<std::vector<size_t>> BreakLines(float wrapWidth, bool& o_splitWord);
    void Justify(const std::vector<std::vector<size_t>>& lines, float areaWidth, TextLayoutResult& o_result);
    void PlaceLine(const std::vector<size_t>& line, int index, const TextStyle& style, float baseSize,
                   float top, TextLayoutResult& o_result);

    FontLibrary& _fonts;
    UBreakIterator* _graphemes = nullptr;
    UBreakIterator* _lineBreaks = nullptr;
    std::string _flat;  // the runs' texts one after the other; a sprite stands as U+FFFC
    std::vector<Cluster> _clusters;
    const std::vector<RichRun>* _runs = nullptr;
    std::unordered_map<std::string, float> _widths;  // key: face, bold, size, text
};

}  // namespace gridlark::platform
