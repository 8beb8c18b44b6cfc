/*
 * Answers text requests from two caches: one for layouts, which do not depend on the scale, and
 * one for surfaces drawn at a given scale. On a miss with a positive scale, the layout is fetched
 * by the same call at scale 0, then copied and rasterised. Building a layout parses the markup,
 * lays the runs out at the font size and, with auto-size on, searches for a better size. The style
 * and sprite tables read by the parser are not part of the key, so changing them empties both
 * caches and raises the generation count.
 */
#include "platform/render/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/UiChanges.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextLayout.h"
#include "platform/render/TextRasterizer.h"

namespace gridlark::platform {
namespace {

// Layouts are small and asked for by every measure; rasters are bounded by their pixels too. Rasters for
// a screen of chat text and the lines around it fit.
constexpr size_t kLayoutEntries = 4096;
constexpr size_t kRasterEntries = 1024;
constexpr size_t kRasterPixels = 1u << 21;  // 8 MB of ARGB pixels
constexpr float kFitTolerance = 0.5f;

template <class T>
void AppendBytes(std::string& key, T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

// Fixed-width fields come first (15 floats, 2 ints, 4 flags) and the text last, so no separator is
// needed and different requests cannot run together. A new style field that affects the result
// must be added here, or texts differing in it would share one entry.
std::string CacheKey(std::string_view text, const TextStyle& s, Vector2 box, float pixelsPerUnit) {
    std::string key;
    key.reserve(text.size() + 96);
    for (float f :
         {s.fontSize, s.color.r, s.color.g, s.color.b, s.color.a, s.autoSizeMin, s.autoSizeMax, s.lineSpacing,
          s.marginLeft, s.marginTop, s.marginRight, s.marginBottom, box.x, box.y, pixelsPerUnit}) {
        AppendBytes(key, f);
    }
    for (int i : {static_cast<int>(s.alignH), static_cast<int>(s.alignV)}) AppendBytes(key, i);
    for (bool b : {s.bold, s.wrap, s.richText, s.autoSize}) key.push_back(b ? '1' : '0');
    key.append(text);
    return key;
}

// A box side of 0 or less is unbounded. With a width of 100 and side margins of 10 each, a text
// 80.4 wide fits and one 80.6 wide does not.
bool Fits(const TextLayoutResult& layout, const TextStyle& style, Vector2 box) {
    const bool widthFits =
        box.x <= 0 || layout.size.x <= box.x - style.marginLeft - style.marginRight + kFitTolerance;
    const bool heightFits =
        box.y <= 0 || layout.size.y <= box.y - style.marginTop - style.marginBottom + kFitTolerance;
    return widthFits && heightFits;
}

class FontTextEngine final : public TextEngine {
  public:
    // Layout entries hold no surface and count as 0 pixels, so that cache is bounded by its entry
    // count alone.
    FontTextEngine()
        : _layout(FontLibrary::Shared()),
          _layouts(kLayoutEntries, SIZE_MAX),
          _rasters(kRasterEntries, kRasterPixels) {
        // insert tells whether the pair is new, so a name asked for at every layout is reported
        // once. Emptying the caches does not reset this.
        _tables.onUnknownName = [this](std::string_view kind, std::string_view name) {
            if (_reported.insert(fmt::format("{}:{}", kind, name)).second) {
                Log::Warningf("[TextEngine] unknown {} name \"{}\"", kind, name);
            }
        };
    }

    // The inner call passes scale 0 and therefore takes the other branch, which ends the
    // recursion. A text drawn at scales 1 and 2 is built once and rasterised twice.
    std::shared_ptr<const TextBlock> Layout(std::string_view text, const TextStyle& style, Vector2 box,
                                            float pixelsPerUnit) override {
        std::string key = CacheKey(text, style, box, pixelsPerUnit);
        TextCache& cache = pixelsPerUnit > 0 ? _rasters : _layouts;
        if (auto cached = cache.Find(key)) return cached;
        // The layout does not depend on the scale: a text drawn at many scales is laid out once.
        auto block = pixelsPerUnit > 0 ? Rasterized(*Layout(text, style, box, 0), pixelsPerUnit)
                                       : std::make_shared<TextBlock>(Build(text, style, box));
        cache.Insert(std::move(key), block);
        return block;
    }

    // Auto-size is switched off so the answer is for the style's own font size; the box height of
    // 0 leaves the height free.
    Vector2 Measure(std::string_view text, const TextStyle& style, float maxWidth) override {
        TextStyle measured = style;
        measured.autoSize = false;
        return Layout(text, measured, {maxWidth, 0}, 0)->size;
    }

    void SetNamedStyle(const std::string& name, TextNamedStyle style) override {
        _tables.styles[name] = std::move(style);
        ClearCache();
    }
    void SetSprite(const std::string& name, TextSprite sprite) override {
        _tables.sprites[name] = std::move(sprite);
        ClearCache();
    }
    // Blocks already handed out stay valid; their holders can compare the generation count to
    // learn that they are stale.
    void ClearCache() override {
        _layouts.Clear();
        _rasters.Clear();
        ++_cacheGeneration;
        UiChanges::BumpLayout();  // what is shown is laid out again, and may take another size
    }

  private:
    static std::shared_ptr<TextBlock> Rasterized(const TextBlock& laidOut, float pixelsPerUnit) {
        // The laid-out block is shared through the layout cache, so the surface goes into a copy.
        auto block = std::make_shared<TextBlock>(laidOut);
        RasterizedText raster =
            RasterizeText(FontLibrary::Shared(), block->lines, block->runs, pixelsPerUnit);
        block->surface = std::move(raster.surface);
        block->surfaceOffset = raster.offset;
        block->pixelsPerUnit = block->surface ? pixelsPerUnit : 0;
        return block;
    }

    TextBlock Build(std::string_view text, const TextStyle& style, Vector2 box) {
        std::vector<RichRun> runs = ParseRichText(text, _tables, style.richText);
        // Adds bold to the runs; without it, bold set by the markup stays.
        if (style.bold) {
            for (RichRun& run : runs) run.bold = true;
        }
        float size = style.fontSize;
        TextLayoutResult layout = _layout.Layout(runs, style, size, box);
        bool overflows = !Fits(layout, style, box);
        if (style.autoSize) {
            size = AutoSize(runs, style, box, layout, overflows);
        }
        TextBlock block;
        block.size = layout.size;
        block.fontSize = size;
        // Must be read before the lines are moved out below.
        block.lineCount = static_cast<int>(layout.lines.size());
        block.overflows = overflows;
        block.lines = std::move(layout.lines);
        block.runs = std::move(layout.runs);
        return block;
    }

    // The largest whole size between the bounds at which the text fits without breaking a word.
    float AutoSize(const std::vector<RichRun>& runs, const TextStyle& style, Vector2 box,
                   TextLayoutResult& o_layout, bool& o_overflows) {
        const float lo = std::min(style.autoSizeMin, style.autoSizeMax);
        const float hi = std::max(style.autoSizeMin, style.autoSizeMax);
        auto attempt = [&](float size, TextLayoutResult& out) {
            out = _layout.Layout(runs, style, size, box);
            // A size at which the text fits only because a word was cut counts as too large.
            return Fits(out, style, box) && !out.splitWord;
        };
        TextLayoutResult trial;
        if (attempt(hi, trial)) {
            o_layout = std::move(trial);
            o_overflows = false;
            return hi;
        }
        // Sizes lo + k for k in [0, steps]; find the largest that fits.
        int low = 0, high = static_cast<int>(std::floor(hi - lo));
        // With bounds 18 and 72, high starts at 54 and drops to 53, since 72 was tried above.
        // Equal bounds give -1 and skip the loop. With 18 and 72.5 it stays 54, as 72 is still
        // untried.
        if (static_cast<float>(high) >= hi - lo) --high;  // hi itself was tried
        float best = lo;
        bool found = false;
        TextLayoutResult bestLayout;
        while (low <= high) {
            // Halving assumes that a text which fits at one size also fits at the smaller ones.
            // For 18 to 72 the first step is 26, which tries size 44.
            const int mid = low + (high - low) / 2;
            if (attempt(lo + static_cast<float>(mid), trial)) {
                best = lo + static_cast<float>(mid);
                bestLayout = std::move(trial);
                found = true;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        // No tried size passed, so the lower bound is used even if it cuts words; overflow is then
        // judged by the measured size alone.
        if (!found) {
            bestLayout = _layout.Layout(runs, style, lo, box);
            o_overflows = !Fits(bestLayout, style, box);
        } else {
            o_overflows = false;
        }
        o_layout = std::move(bestLayout);
        return best;
    }

    TextLayout _layout;
    TextCache _layouts, _rasters;
    RichTextTables _tables;
    std::set<std::string> _reported;
};

}  // namespace

TextEngine& TextEngine::Shared() {
    static FontTextEngine engine;
    return engine;
}

}  // namespace gridlark::platform
