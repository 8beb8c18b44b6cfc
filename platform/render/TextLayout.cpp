/*
 * Turns styled runs into placed lines and glyph runs. The runs are joined into one UTF-8 string
 * and cut into grapheme clusters, each with a run, a face and break flags. Lines are then chosen
 * as lists of cluster indices, and neighbouring clusters of one run and face are merged again to
 * be measured and placed as one string. Placing starts at x = 0 and the alignment shift comes
 * afterwards, because it needs the size of the whole text. The joined string, the clusters and the
 * run pointer are members shared by these steps, so one object can do one layout at a time.
 */
#include "platform/render/TextLayout.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// Stands in for a sprite in the joined text, so that ICU sees one character there; the sprite's
// own text is used for measuring and drawing.
constexpr std::string_view kObjectReplacement = "\uFFFC";
// The same slack as in the engine's fit test; if this one were larger, a line accepted here could
// be reported as overflowing there.
constexpr float kFitTolerance = 0.5f;
constexpr size_t kMaxCachedWidths = 8192;
// The order is the priority: the first face that has the character wins.
constexpr E_FontFace kFallbackOrder[] = {E_FontFace::Sans, E_FontFace::Devanagari, E_FontFace::Cjk,
                                         E_FontFace::Emoji, E_FontFace::Icons};

std::vector<UChar32> CodePoints(std::string_view text) {
    std::vector<UChar32> out;
    int32_t i = 0;
    const auto length = static_cast<int32_t>(text.size());
    while (i < length) {
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
        // Malformed UTF-8 becomes the replacement character. U8_NEXT moves on by at least one
        // byte, so the loop ends on any input.
        out.push_back(c < 0 ? 0xFFFD : c);
    }
    return out;
}

// An emoji selector (FE0F), keycap (20E3), joiner (200D) or skin tone anywhere in the cluster asks
// for the emoji face. So the digit 1 is text, but 1 with FE0F and 20E3 is an emoji. Otherwise the
// first character's default decides, unless FE0E asks for text.
bool WantsEmoji(const std::vector<UChar32>& cps) {
    if (cps.empty()) return false;
    bool text = false;
    for (UChar32 c : cps) {
        if (c == 0xFE0F || c == 0x20E3 || c == 0x200D || u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER))
            return true;
        if (c == 0xFE0E) text = true;
    }
    return !text && u_hasBinaryProperty(cps[0], UCHAR_EMOJI_PRESENTATION);
}

// Common covers spaces, digits and most punctuation, inherited covers combining marks; neither
// tells which script it belongs to.
bool IsCommonScript(UChar32 c) {
    UErrorCode error = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &error);
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

// Null on failure: layout still works, with code points as graphemes or with line breaks only at
// newlines and inside words that are too wide.
UBreakIterator* OpenIterator(UBreakIteratorType type) {
    UErrorCode error = U_ZERO_ERROR;
    UBreakIterator* it = ubrk_open(type, "", nullptr, 0, &error);
    if (U_FAILURE(error)) {
        Log::Errorf("[TextLayout] break iterator unavailable: {}", u_errorName(error));
        return nullptr;
    }
    return it;
}

// Calls f(position) for every boundary the iterator finds in a UTF8 text.
template <class F>
void ForEachBoundary(UBreakIterator* it, std::string_view text, F&& f) {
    if (!it) return;
    UErrorCode error = U_ZERO_ERROR;
    // Over UTF-8 the positions ICU reports are byte offsets, so they can index the joined string
    // directly. They include 0 and the text's length.
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &error);
    ubrk_setUText(it, utext, &error);
    if (U_SUCCESS(error)) {
        for (int32_t p = ubrk_first(it); p != UBRK_DONE; p = ubrk_next(it)) f(static_cast<size_t>(p), it);
    }
    utext_close(utext);
}

int PixelSize(float size) { return FontLibrary::PixelSize(size); }

}  // namespace

// One grapheme, the smallest piece a line can be made of. It lies within a single run, and
// ignorable or newline clusters add no text and no width.
struct TextLayout::Cluster {
    size_t begin = 0, end = 0;  // bytes of _flat
    size_t run = 0;
    E_FontFace face = E_FontFace::Sans;
    float size = 0;
    bool space = false, newline = false, ignorable = false, breakBefore = false;
};

TextLayout::TextLayout(FontLibrary& fonts)
    : _fonts(fonts), _graphemes(OpenIterator(UBRK_CHARACTER)), _lineBreaks(OpenIterator(UBRK_LINE)) {}

TextLayout::~TextLayout() {
    if (_graphemes) ubrk_close(_graphemes);
    if (_lineBreaks) ubrk_close(_lineBreaks);
}

float TextLayout::Width(E_FontFace face, bool bold, int pixelSize, std::string_view text) {
    // The bar ends the number in the key; without it "6a" at size 3 and "a" at size 36 would get
    // the same key.
    std::string key = fmt::format("{}{}{}|", static_cast<int>(face), bold ? 'b' : 'r', pixelSize);
    key.append(text);
    if (auto it = _widths.find(key); it != _widths.end()) return it->second;
    const SizedFont sized = _fonts.Open(face, bold, pixelSize);
    // An estimate for when no font opens or measuring fails: three code points at size 20 count as
    // 33 wide.
    float width = 0.55f * static_cast<float>(pixelSize) * static_cast<float>(CodePoints(text).size());
    int w = 0, h = 0;
    const std::string nulTerminated(text);
    if (sized.font && TTF_SizeUTF8(sized.font, nulTerminated.c_str(), &w, &h) == 0) {
        width = static_cast<float>(w) * sized.scale;
    }
    // The cache is emptied as a whole when full, which needs no record of use; widths are simply
    // measured again.
    if (_widths.size() >= kMaxCachedWidths) _widths.clear();
    _widths.emplace(std::move(key), width);
    return width;
}

// Chooses by the cluster's first character, apart from the emoji test, which looks at all of them.
E_FontFace TextLayout::PickFace(std::string_view text, E_FontFace previous, bool hasPrevious) {
    const std::vector<UChar32> cps = CodePoints(text);
    const UChar32 first = cps.empty() ? U' ' : cps[0];
    if (WantsEmoji(cps) && _fonts.Provides(E_FontFace::Emoji, first)) return E_FontFace::Emoji;
    // Spaces, digits and punctuation stay with the script around them, so shaping runs stay whole.
    const bool symbolFace = previous == E_FontFace::Emoji || previous == E_FontFace::Icons;
    // A digit after Devanagari text stays in the Devanagari face if that face has it. Emoji and
    // icon faces are not carried on, so a digit after an emoji goes through the fallback order.
    if (hasPrevious && !symbolFace && IsCommonScript(first) && _fonts.Provides(previous, first))
        return previous;
    for (E_FontFace face : kFallbackOrder) {
        if (_fonts.Provides(face, first)) return face;
    }
    // No face has the character, so it stays with its neighbours instead of starting another run.
    return hasPrevious ? previous : E_FontFace::Sans;
}

// Boundaries are searched in the joined text, not run by run, so a word that is partly bold gets
// no break chance where the bold begins.
void TextLayout::MakeClusters(const std::vector<RichRun>& runs, float baseSize) {
    _flat.clear();
    _clusters.clear();
    std::vector<size_t> runStarts;
    for (const RichRun& run : runs) {
        runStarts.push_back(_flat.size());
        _flat.append(run.IsSprite() ? kObjectReplacement : std::string_view(run.text));
    }
    // One place more than there are bytes, because the end of the text is a boundary too.
    std::vector<char> boundary(_flat.size() + 1, 0), breakable(_flat.size() + 1, 0);
    ForEachBoundary(_graphemes, _flat, [&](size_t p, UBreakIterator*) { boundary[p] = 1; });
    ForEachBoundary(_lineBreaks, _flat, [&](size_t p, UBreakIterator*) { breakable[p] = 1; });
    // A combining mark at the start of a run would otherwise join the cluster before it, which
    // would then span two runs.
    for (size_t start : runStarts) boundary[start] = 1;
    if (!_graphemes) {  // without ICU every code point is a grapheme
        // UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a code point.
        for (size_t i = 0; i < _flat.size(); ++i)
            boundary[i] = (static_cast<uint8_t>(_flat[i]) & 0xC0) != 0x80;
    }
    // The search for a cluster's end below relies on this mark to stop inside the array.
    boundary[_flat.size()] = 1;

    size_t run = 0;
    bool hasPrevious = false;
    E_FontFace previous = E_FontFace::Sans;
    // An empty run starts at the same byte as the one after it, so the run index steps past it and
    // no cluster refers to it.
    for (size_t begin = 0; begin < _flat.size();) {
        size_t end = begin + 1;
        while (!boundary[end]) ++end;
        while (run + 1 < runs.size() && runStarts[run + 1] <= begin) ++run;
        Cluster c;
        c.begin = begin;
        c.end = end;
        c.run = run;
        c.size = static_cast<float>(PixelSize(runs[run].Size(baseSize)));
        c.breakBefore = breakable[begin] != 0;
        const std::string_view text = runs[run].IsSprite()
                                          ? std::string_view(runs[run].text)
                                          : std::string_view(_flat).substr(begin, end - begin);
        const std::vector<UChar32> cps = CodePoints(text);
        // CR and LF together form one grapheme, so a Windows line end makes one new line, not two.
        c.newline = !cps.empty() && (cps[0] == '\n' || cps[0] == '\r');
        c.space = !c.newline && !cps.empty() && u_isUWhiteSpace(cps[0]);
        // Characters such as the soft hyphen or zero-width space still offer their break chance
        // but are left out of the drawn text.
        c.ignorable = !runs[run].IsSprite() && std::all_of(cps.begin(), cps.end(), [](UChar32 cp) {
            return u_hasBinaryProperty(cp, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
        });
        if (!c.newline && !c.ignorable) {
            c.face = PickFace(text, previous, hasPrevious);
            previous = c.face;
            hasPrevious = true;
        } else {
            // Taking over the previous face keeps an invisible character from splitting a run in
            // two.
            c.face = previous;
        }
        _clusters.push_back(c);
        begin = end;
    }
}

// Measures the range as it will be drawn: clusters of one run and face form a single string, so
// kerning between them counts. Spaces at the end of the range are included, so callers cut them
// off first where they should not count.
float TextLayout::ClustersWidth(size_t begin, size_t end) {
    float width = 0;
    for (size_t i = begin; i < end;) {
        const Cluster& first = _clusters[i];
        size_t j = i;
        std::string text;
        while (j < end && _clusters[j].run == first.run && _clusters[j].face == first.face) {
            const Cluster& c = _clusters[j];
            if (!c.newline && !c.ignorable) {
                const RichRun& run = (*_runs)[c.run];
                text.append(run.IsSprite() ? std::string_view(run.text)
                                           : std::string_view(_flat).substr(c.begin, c.end - c.begin));
            }
            ++j;
        }
        if (!text.empty()) width += Width(first.face, (*_runs)[first.run].bold, PixelSize(first.size), text);
        i = j;
    }
    return width;
}

// A line is measured whole, as it is placed: words measured one by one and added up can come out a few
// percent narrower than the same words shaped together (each measure rounds to whole pixels, and kerning
// across the spaces is lost), so a line chosen from the sum alone could overflow its box. The sum, which
// is cheap, rules out the lines far from the limit.
std::vector<std::vector<size_t>> TextLayout::BreakLines(float wrapWidth, bool& o_splitWord) {
    // With a wrap width of 200, a sum up to 180 is accepted unmeasured; from there on the whole
    // line is measured and may reach 200.5.
    constexpr float kSumMargin = 0.9f;  // a line whose words add up to less than this much surely fits
    // Each cluster lands in exactly one line, trailing spaces and newlines included. Text ending
    // in a newline gives an empty last line.
    std::vector<std::vector<size_t>> lines(1);
    size_t lineBegin = 0;  // the first cluster of the line being filled
    float lineSum = 0;     // its clusters' widths, added up
    const auto startLine = [&](size_t p_begin) {
        lines.emplace_back();
        lineBegin = p_begin;
        lineSum = 0;
    };
    const auto overflows = [&](size_t p_end, float p_sum) {
        if (p_sum <= wrapWidth * kSumMargin) return false;
        return ClustersWidth(lineBegin, p_end) > wrapWidth + kFitTolerance;
    };
    const size_t n = _clusters.size();
    for (size_t s = 0; s < n;) {
        // From s to t is one piece that may not be broken: a word with the spaces behind it, up to
        // the next break chance or newline.
        size_t t = s + 1;
        while (t < n && !_clusters[t].breakBefore && !_clusters[t - 1].newline) ++t;
        // Spaces at a line's end may hang over the edge, so they do not count when testing whether
        // the word fits.
        size_t contentEnd = t;
        while (contentEnd > s && (_clusters[contentEnd - 1].space || _clusters[contentEnd - 1].newline))
            --contentEnd;
        const float content = ClustersWidth(s, contentEnd);
        if (lines.back().empty()) lineBegin = s;
        if (wrapWidth > 0 && !lines.back().empty() && overflows(contentEnd, lineSum + content)) startLine(s);
        size_t placed = s;
        // True only at the start of a line, so a word that is too wide first moves to a line of
        // its own and is cut there.
        if (wrapWidth > 0 && lines.back().empty() && overflows(contentEnd, content)) {
            // A word wider than the box: break it between graphemes.
            o_splitWord = true;
            // The first grapheme on a line is placed whatever its width, so even a box narrower
            // than one character makes progress.
            for (; placed < contentEnd; ++placed) {
                const float w = ClustersWidth(placed, placed + 1);
                if (!lines.back().empty() && overflows(placed + 1, lineSum + w)) startLine(placed);
                lines.back().push_back(placed);
                lineSum += w;
            }
        } else {
            lineSum += content;
        }
        // The spaces do count once another word follows on the same line.
        lineSum += ClustersWidth(contentEnd, t);
        for (; placed < t; ++placed) lines.back().push_back(placed);
        if (_clusters[t - 1].newline) startLine(t);
        s = t;
    }
    return lines;
}

// Places one line from x = 0 with its top at the given height. Runs are appended in line order,
// which the justifying step relies on.
void TextLayout::PlaceLine(const std::vector<size_t>& line, int index, const TextStyle& style, float baseSize,
                           float top, TextLayoutResult& o_result) {
    // Trailing spaces are dropped from the width, or centred and right-aligned lines would sit too
    // far left.
    size_t end = line.size();
    while (end > 0 && (_clusters[line[end - 1]].space || _clusters[line[end - 1]].newline)) --end;
    TextLine placed;
    placed.y = top;
    FontMetrics metrics{};
    float x = 0;
    const size_t firstRun = o_result.runs.size();
    for (size_t i = 0; i < end;) {
        const Cluster& first = _clusters[line[i]];
        const RichRun& rich = (*_runs)[first.run];
        TextGlyphRun run;
        run.face = first.face;
        run.bold = rich.bold;
        run.fontSize = first.size;
        run.color = rich.color.value_or(style.color);
        run.spriteName = rich.spriteName;
        run.line = index;
        size_t j = i;
        // Justified lines get one run per word, so the gaps between words can widen.
        const bool justify = style.alignH == TextAlignH::Justified;
        // With justification "one two three" becomes "one ", "two " and "three": a new run begins
        // where a space is followed by something else.
        while (j < end && _clusters[line[j]].run == first.run && _clusters[line[j]].face == first.face &&
               !(justify && j > i && _clusters[line[j - 1]].space && !_clusters[line[j]].space)) {
            const Cluster& c = _clusters[line[j]];
            if (!c.ignorable && !c.newline) {
                run.text.append(rich.IsSprite() ? std::string_view(rich.text)
                                                : std::string_view(_flat).substr(c.begin, c.end - c.begin));
            }
            ++j;
        }
        i = j;
        if (run.text.empty()) continue;
        const int px = PixelSize(run.fontSize);
        run.x = x;
        run.width = Width(run.face, run.bold, px, run.text);
        x += run.width;
        // Line metrics come from the Sans face where there is one, so an emoji or a foreign script
        // does not change the line height; larger sizes still do.
        const FontMetrics m =
            _fonts.Metrics(_fonts.HasFace(E_FontFace::Sans) ? E_FontFace::Sans : run.face, false, px);
        metrics.ascent = std::max(metrics.ascent, m.ascent);
        metrics.descent = std::max(metrics.descent, m.descent);
        metrics.lineSkip = std::max(metrics.lineSkip, m.lineSkip);
        placed.text.append(run.text);
        o_result.runs.push_back(std::move(run));
    }
    // A blank line has no runs to measure and takes the height of the base size, so empty lines
    // keep their space.
    if (metrics.lineSkip <= 0) metrics = _fonts.Metrics(E_FontFace::Sans, false, PixelSize(baseSize));
    placed.width = x;
    placed.height = metrics.lineSkip;
    placed.baseline = top + metrics.ascent;
    // Done last, since the baseline depends on the greatest ascent in the line and all its runs
    // share it.
    for (size_t r = firstRun; r < o_result.runs.size(); ++r) o_result.runs[r].baseline = placed.baseline;
    o_result.lines.push_back(std::move(placed));
}

// Spreads a line's missing width evenly over its word gaps. With an area of 100, a line of 80 and
// two gaps, each gap grows by 10: the second word moves by 10 and the third by 20.
void TextLayout::Justify(const std::vector<std::vector<size_t>>& lines, float areaWidth,
                         TextLayoutResult& o_result) {
    size_t first = 0;
    for (size_t index = 0; index < o_result.lines.size(); ++index) {
        size_t last = first;
        while (last < o_result.runs.size() && o_result.runs[last].line == static_cast<int>(index)) ++last;
        // The last line of a paragraph keeps its natural spacing.
        const bool paragraphEnd =
            index + 1 == lines.size() || lines[index].empty() || _clusters[lines[index].back()].newline;
        int gaps = 0;
        // The line's last run is left out, because widening a gap after it would move nothing.
        for (size_t r = first; r + 1 < last; ++r) gaps += o_result.runs[r].text.ends_with(' ') ? 1 : 0;
        TextLine& line = o_result.lines[index];
        if (!paragraphEnd && gaps > 0 && line.width < areaWidth) {
            const float widen = (areaWidth - line.width) / static_cast<float>(gaps);
            float shift = 0;
            for (size_t r = first; r < last; ++r) {
                o_result.runs[r].x += shift;
                if (o_result.runs[r].text.ends_with(' ')) shift += widen;
            }
            line.width = areaWidth;
            o_result.size.x = std::max(o_result.size.x, areaWidth);
        }
        first = last;
    }
}

TextLayoutResult TextLayout::Layout(const std::vector<RichRun>& runs, const TextStyle& style, float baseSize,
                                    Vector2 box) {
    TextLayoutResult result;
    // Borrowed for this call so the helper steps can reach the runs; the caller's vector must not
    // change meanwhile.
    _runs = &runs;
    MakeClusters(runs, baseSize);
    if (_clusters.empty()) return result;
    const float contentWidth = box.x - style.marginLeft - style.marginRight;
    const float contentHeight = box.y - style.marginTop - style.marginBottom;
    // 0 means no wrapping. The minimum of 1 keeps margins wider than the box from being taken for
    // that.
    const float wrapWidth = style.wrap && box.x > 0 ? std::max(contentWidth, 1.0f) : 0;
    const auto lines = BreakLines(wrapWidth, result.splitWord);

    // A spacing of 20 at size 36 adds 7.2 units between lines, and nothing before the first or
    // after the last.
    const float extra = style.lineSpacing * baseSize / 100;
    float top = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) top += extra;
        PlaceLine(lines[i], static_cast<int>(i), style, baseSize, top, result);
        top += result.lines.back().height;
        result.size.x = std::max(result.size.x, result.lines.back().width);
    }
    result.size.y = top;

    // Alignment inside the box's content area.
    const float areaWidth = box.x > 0 ? contentWidth : result.size.x;
    // Without a box height the area is the text itself, so only the margin moves it.
    const float areaHeight = box.y > 0 ? contentHeight : result.size.y;
    const float v = style.alignV == TextAlignV::Top ? 0 : style.alignV == TextAlignV::Middle ? 0.5f : 1;
    // A text 40 high in an area of 100 moves down by 30 in the middle. One higher than the area
    // gets a negative shift and sticks out equally at both ends.
    const float dy = style.marginTop + (areaHeight - result.size.y) * v;
    for (TextLine& line : result.lines) {
        // Justified lines start at the left like left-aligned ones; their gaps are widened
        // afterwards.
        const float h = style.alignH == TextAlignH::Center ? 0.5f : style.alignH == TextAlignH::Right ? 1 : 0;
        line.x = style.marginLeft + (areaWidth - line.width) * h;
        line.y += dy;
        line.baseline += dy;
    }
    for (TextGlyphRun& run : result.runs) {
        // Until now x was counted from the line's start; the line's own left edge, margin
        // included, makes it relative to the box.
        run.x += result.lines[run.line].x;
        run.baseline += dy;
    }
    // Without a box width there is no edge to stretch the lines to.
    if (style.alignH == TextAlignH::Justified && box.x > 0) Justify(lines, areaWidth, result);
    _runs = nullptr;
    return result;
}

}  // namespace gridlark::platform
