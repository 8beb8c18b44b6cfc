/*
 * Checks text layout and drawing through the shared TextEngine. Layout takes text with tags, a
 * style, a box and a scale in pixels per unit, and returns a block of lines, glyph runs and
 * possibly a surface; Measure gives only the size. Tests of geometry pass a scale of 0, and tests
 * that read pixels pass a positive one. The expected sizes depend on the machine's fonts, so the
 * checks use tolerances and comparisons, and the fixture skips a test when no Latin font is found.
 */
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/TextEngine.h"

namespace gridlark::platform {
namespace {

// With this alignment and no margins the first line starts at the box's corner, so tests can
// change one setting at a time.
TextStyle LeftTop(float size = 36) {
    TextStyle style;
    style.fontSize = size;
    style.alignH = TextAlignH::Left;
    style.alignV = TextAlignV::Top;
    return style;
}

// Pixels with some coverage, and of those, pixels whose colour channels differ (coloured, not grey).
struct Coverage {
    int drawn = 0, coloured = 0;
};

Coverage Inspect(const SDL_Surface* surface) {
    Coverage c;
    // A missing surface counts as nothing drawn, so a caller's check fails instead of reading
    // through null.
    if (!surface) return c;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is in bytes and may include padding, so the row is found on a byte pointer
        // before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            uint8_t r, g, b, a;
            SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
            if (a > 64) {
                ++c.drawn;
                // Red and blue are compared through green: a pixel of 200, 0, 0 differs by 200 in
                // the first test. Small differences up to 24 still count as grey.
                if (std::abs(r - g) > 24 || std::abs(g - b) > 24) ++c.coloured;
            }
        }
    }
    return c;
}

bool IsWholeUtf8(const std::string& text) {
    int32_t i = 0;
    const auto n = static_cast<int32_t>(text.size());
    while (i < n) {
        UChar32 c;
        // U8_NEXT moves i past one character and sets c negative for a malformed sequence, so a
        // line cut inside a character is caught at the cut.
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, n, c);
        if (c < 0) return false;
    }
    return true;
}

class TextEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running. The engine is shared between
        // tests, so its cache is emptied to make each test lay out its own text.
        if (!FontLibrary::Shared().HasFace(E_FontFace::Sans)) GTEST_SKIP() << "no Latin font on this machine";
        engine.ClearCache();
    }
    TextEngine& engine = TextEngine::Shared();
};

TEST_F(TextEngineTest, MeasuredSizeGrowsWithTextAndFontSize) {
    const TextStyle style = LeftTop();
    const Vector2 short_ = engine.Measure("Sudoku", style, 0);
    const Vector2 longer = engine.Measure("Sudoku master", style, 0);
    EXPECT_GT(short_.x, 36 * 2);
    EXPECT_GT(longer.x, short_.x);
    EXPECT_FLOAT_EQ(longer.y, short_.y) << "one line either way";
    // Twice the font size should give about twice the width; 1.8 leaves some slack.
    EXPECT_GT(engine.Measure("Sudoku", LeftTop(72), 0).x, short_.x * 1.8f);
    EXPECT_EQ(engine.Measure("", style, 0).x, 0);
}

TEST_F(TextEngineTest, WrapsAtTheBoxWidthBetweenWords) {
    const TextStyle style = LeftTop();
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    // A box height of 0 sets no limit: the block has three lines or more and still must not report
    // an overflow.
    auto block = engine.Layout(text, style, {400, 0}, 0);
    EXPECT_GT(block->lineCount, 2);
    EXPECT_LE(block->size.x, 400.5f);
    EXPECT_FALSE(block->overflows);
    std::string rejoined;
    for (const TextLine& line : block->lines) {
        EXPECT_NE(line.text.front(), ' ');
        EXPECT_NE(line.text.back(), ' ');
        // The space at each break belongs to neither line, so one is put back between lines to get
        // the original text.
        rejoined += (rejoined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(rejoined, text) << "lines break at spaces only";
    // Measure is given no box, so it returns the height of a single line; three or more wrapped
    // lines must pass twice that.
    EXPECT_GT(block->size.y, engine.Measure(text, style, 0).y * 2);

    TextStyle noWrap = style;
    // Without wrapping the text stays on one line and runs past 400 units, which the block reports
    // instead of breaking it.
    noWrap.wrap = false;
    auto single = engine.Layout(text, noWrap, {400, 0}, 0);
    EXPECT_EQ(single->lineCount, 1);
    EXPECT_TRUE(single->overflows);
}

// Words shaped together can be wider than the same words measured one by one; every laid-out line
// must still be no wider than the box its breaks were chosen for.
TEST_F(TextEngineTest, EveryLaidOutLineFitsTheWidthItWasBrokenFor) {
    // The texts put different strain on the break choice: Korean syllables, kerned pairs such as
    // AV and To, Cyrillic words, and a German compound far wider than the narrow boxes, which has
    // to break inside the word.
    const std::string texts[] = {
        "연속으로 틀리지 않고 퍼즐을 끝내면 연승 기록이 이어집니다. 새 게임을 시작하면 기록이 끝나요.",
        "AVAVAV To Ty Wa Yo LT AV. Keep your streak: finish the game in progress to keep it going.",
        "Новая игра прервёт вашу серию из 888 головоломок. Завершите текущую игру, чтобы её сохранить.",
        "Aufgabenbeschreibungsverwaltungssystemoberfläche und Schwierigkeitsgrad",
    };
    for (const std::string& text : texts) {
        // Steps of 7 units from 120 to 897 move the box edge across many places in the words, so a
        // line that is only slightly too wide at some widths is still found.
        for (float width = 120; width <= 900; width += 7) {
            auto block = engine.Layout(text, LeftTop(40), {width, 0}, 0);
            for (const TextLine& line : block->lines)
                ASSERT_LE(line.width, width + 0.5f) << width << ": " << line.text;
        }
    }
}

TEST_F(TextEngineTest, HardLineBreaksAndLineSpacing) {
    TextStyle style = LeftTop();
    auto two = engine.Layout("one\ntwo", style, {0, 0}, 0);
    ASSERT_EQ(two->lineCount, 2);
    EXPECT_EQ(two->lines[1].text, "two");
    style.lineSpacing = 50;
    auto spaced = engine.Layout("one\ntwo", style, {0, 0}, 0);
    // Line spacing is in hundredths of the font size: 50 at size 36 adds 0.5 * 36 = 18 units. Two
    // lines have one gap between them, so it is added once.
    EXPECT_NEAR(spaced->size.y - two->size.y, 18, 0.01f);
}

TEST_F(TextEngineTest, AlignmentAndMarginsPlaceLines) {
    TextStyle style = LeftTop();
    style.marginLeft = 20;
    style.marginTop = 10;
    const Vector2 box{600, 300};
    auto left = engine.Layout("Hi", style, box, 0);
    // Left and top alignment start the line at the margins, here 20 and 10.
    EXPECT_FLOAT_EQ(left->lines[0].x, 20);
    EXPECT_FLOAT_EQ(left->lines[0].y, 10);
    style.alignH = TextAlignH::Right;
    style.alignV = TextAlignV::Bottom;
    auto right = engine.Layout("Hi", style, box, 0);
    // The right and bottom margins are unset, so the line's far edges meet the box's own edges at
    // 600 and 300.
    EXPECT_NEAR(right->lines[0].x + right->lines[0].width, 600, 0.01f);
    EXPECT_NEAR(right->lines[0].y + right->lines[0].height, 300, 0.01f);
    style.alignH = TextAlignH::Center;
    style.alignV = TextAlignV::Middle;
    auto centre = engine.Layout("Hi", style, box, 0);
    // Centring uses the space left after the margin: 600 - 20 = 580, so the middle lies at 20 +
    // 290 = 310, not at 300.
    EXPECT_NEAR(centre->lines[0].x + centre->lines[0].width / 2, 20 + 580 / 2.0f, 0.01f);
}

TEST_F(TextEngineTest, JustifiedLinesFillTheBoxExceptAtParagraphEnds) {
    TextStyle style = LeftTop();
    style.alignH = TextAlignH::Justified;
    auto block =
        engine.Layout("one two three four five six seven eight nine ten\nshort end", style, {400, 0}, 0);
    ASSERT_GE(block->lineCount, 3);
    // Finds where a line really ends from the placed runs, since justifying shows in the positions
    // of its words. A line without runs gives 0.
    auto rightEdge = [&](int line) {
        float edge = 0;
        for (const TextGlyphRun& run : block->runs) {
            if (run.line == line) edge = std::max(edge, run.x + run.width);
        }
        return edge;
    };
    EXPECT_NEAR(rightEdge(0), 400, 0.5f);
    const int paragraphEnd = block->lineCount - 2;  // the line before "short end"
    EXPECT_LT(rightEdge(paragraphEnd), 399);
    EXPECT_LT(rightEdge(block->lineCount - 1), 300);
}

TEST_F(TextEngineTest, AutoSizePicksTheLargestSizeThatFits) {
    TextStyle style = LeftTop();
    style.autoSize = true;
    style.autoSizeMin = 10;
    style.autoSizeMax = 90;
    const Vector2 box{500, 120};
    const std::string text = "Daily challenge complete";
    auto block = engine.Layout(text, style, box, 0);
    EXPECT_FALSE(block->overflows);
    // Both limits are excluded to show that the size came from the search and was not just clamped
    // to 10 or 90.
    EXPECT_GT(block->fontSize, 10);
    EXPECT_LT(block->fontSize, 90);
    // Lays out the same text at one fixed size and compares it with the box in both directions.
    // Auto sizing has to be off, or the engine would choose a size of its own.
    auto fits = [&](float size) {
        TextStyle fixed = style;
        fixed.autoSize = false;
        fixed.fontSize = size;
        auto b = engine.Layout(text, fixed, box, 0);
        return b->size.x <= box.x + 0.5f && b->size.y <= box.y + 0.5f;
    };
    EXPECT_TRUE(fits(block->fontSize));
    EXPECT_FALSE(fits(block->fontSize + 1)) << "one size larger does not fit";

    // At the ends of the range the limits win: a roomy box stops at 90, and a cramped one stays at
    // 10 and reports the overflow rather than shrinking further.
    auto roomy = engine.Layout("Hi", style, {1000, 1000}, 0);
    EXPECT_EQ(roomy->fontSize, 90);
    auto cramped = engine.Layout(text, style, {40, 10}, 0);
    EXPECT_EQ(cramped->fontSize, 10);
    EXPECT_TRUE(cramped->overflows);
}

TEST_F(TextEngineTest, PicksFacesByScript) {
    struct Case {
        const char* text;
        E_FontFace face;
    };
    const Case cases[] = {
        {"नमस्ते", E_FontFace::Devanagari},  {"日本語のテキスト", E_FontFace::Cjk},
        {"\U0001F600", E_FontFace::Emoji}, {"\uE88A", E_FontFace::Icons},  // the "home" icon
        {"Hello", E_FontFace::Sans},
    };
    for (const Case& c : cases) {
        // Faces other than Sans are optional on a machine, so a missing one skips its case and not
        // the whole test.
        if (!FontLibrary::Shared().HasFace(c.face)) continue;
        auto block = engine.Layout(c.text, LeftTop(), {0, 0}, 0);
        ASSERT_EQ(block->runs.size(), 1u) << c.text;
        EXPECT_EQ(block->runs[0].face, c.face) << c.text;
    }
    auto mixed = engine.Layout("Score 100 अंक 😀", LeftTop(), {0, 0}, 0);
    // Digits and spaces belong to no script of their own and stay with the run before them: "100 "
    // joins the Latin run, and the space after the Hindi word joins the Devanagari run.
    ASSERT_EQ(mixed->runs.size(), 3u);
    EXPECT_EQ(mixed->runs[0].text, "Score 100 ");
    EXPECT_EQ(mixed->runs[1].text, "अंक ");
    EXPECT_EQ(mixed->runs[2].face, E_FontFace::Emoji);
}

TEST_F(TextEngineTest, DevanagariIsShaped) {
    if (!FontLibrary::Shared().HasFace(E_FontFace::Devanagari)) GTEST_SKIP();
    // ka + virama + ssa shape into one conjunct, narrower than its three letters side by side.
    const float conjunct = engine.Measure("क्ष", LeftTop(), 0).x;
    const float apart = engine.Measure("क", LeftTop(), 0).x + engine.Measure("ष", LeftTop(), 0).x;
    EXPECT_LT(conjunct, apart);
}

TEST_F(TextEngineTest, RendersHindiJapaneseAndEmoji) {
    const char* texts[] = {"नमस्ते दुनिया", "こんにちは世界", "\U0001F600\U0001F44D\U0001F3FD", "Gridlark"};
    for (const char* text : texts) {
        auto block = engine.Layout(text, LeftTop(), {0, 0}, 0.5f);
        ASSERT_TRUE(block->surface) << text;
        // The pixel helpers read each pixel as one 32-bit word, which relies on this format.
        EXPECT_EQ(block->surface->format->format, SDL_PIXELFORMAT_ARGB8888);
        EXPECT_GT(Inspect(block->surface.get()).drawn, 20) << text;
        // The surface is the block's width times the scale plus about 4 pixels of margin: a block
        // 300 units wide at 0.5 gives about 154.
        EXPECT_NEAR(block->surface->w, block->size.x * 0.5f + 4, 2) << text;
    }
}

TEST_F(TextEngineTest, ColourEmojiKeepsItsColours) {
    if (!FontLibrary::Shared().HasFace(E_FontFace::Emoji)) GTEST_SKIP();
    TextStyle style = LeftTop(48);
    // If the emoji were drawn as a plain mask in the text colour, its pixels would be black with
    // equal channels and none would count as coloured.
    style.color = Color::Black();
    auto block = engine.Layout("\U0001F600", style, {0, 0}, 1);
    const Coverage c = Inspect(block->surface.get());
    EXPECT_GT(c.coloured, c.drawn / 2) << "drawn in colour, not in the text's black";
    // The expected advance is 48 * 1.25 = 60 units, so anything from 52 to 68 passes.
    EXPECT_NEAR(block->size.x, 48 * 1.25f, 8) << "scaled from the bitmap strike to the text size";
}

TEST_F(TextEngineTest, ColourTagsColourThePixels) {
    TextStyle style = LeftTop(40);
    auto block = engine.Layout("<color=#FF0000>XXXX</color>", style, {0, 0}, 1);
    ASSERT_TRUE(block->surface);
    ASSERT_EQ(block->runs.size(), 1u);
    EXPECT_EQ(block->runs[0].color, Color::Rgba8(255, 0, 0));
    int red = 0;
    const SDL_Surface* s = block->surface.get();
    for (int i = 0; i < s->w * s->h; ++i) {
        uint8_t r, g, b, a;
        SDL_GetRGBA(static_cast<const uint32_t*>(s->pixels)[i], s->format, &r, &g, &b, &a);
        // Only fully covered pixels are counted, as the smoothed edges hold a weaker red.
        if (a == 255 && r == 255 && g == 0) ++red;
        // Colour channels are stored already multiplied by alpha, so an edge pixel at half
        // coverage holds a red of about 128 and never more than its alpha.
        EXPECT_LE(r, a) << "premultiplied";
    }
    EXPECT_GT(red, 50);
}

TEST_F(TextEngineTest, SpritesDrawTheirGlyphs) {
    TextSprite smile;
    smile.glyphs = "\U0001F600";
    // The sprite's glyphs take the place of its tag in the text.
    engine.SetSprite("smile", smile);
    auto block = engine.Layout("a<sprite name=\"smile\">b<sprite name=\"unknown\">", LeftTop(), {0, 0}, 0);
    // The known sprite makes a run between "a" and "b". The unknown one adds neither a run nor any
    // text.
    ASSERT_EQ(block->runs.size(), 3u);
    EXPECT_EQ(block->runs[1].spriteName, "smile");
    EXPECT_EQ(block->lines[0].text, "a\U0001F600b");
}

TEST_F(TextEngineTest, WrappingNeverSplitsACharacterOrGrapheme) {
    // Long runs without spaces force breaks inside words: Japanese, a family emoji, accented letters.
    const std::string texts[] = {
        "日本語のテキストは単語の間に空白がありません日本語のテキスト",
        "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F468\u200D\U0001F469\u200D\U0001F467"
        "\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F468\u200D\U0001F469\u200D\U0001F467",
        "éééééééééééééééééééééééééééééééééééééééééééééé",
        "नमस्तेनमस्तेनमस्तेनमस्तेनमस्तेनमस्ते",
    };
    // One family is three emoji of 4 bytes and two joiners of 3 bytes, 18 bytes in all. A line
    // whose length is no multiple of 18 was broken at a joiner or inside an emoji.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    for (const std::string& text : texts) {
        auto block = engine.Layout(text, LeftTop(), {150, 0}, 0);
        EXPECT_GT(block->lineCount, 1) << text;
        std::string rejoined;
        for (const TextLine& line : block->lines) {
            EXPECT_TRUE(IsWholeUtf8(line.text)) << text;
            rejoined += line.text;
            if (text.starts_with(family)) {
                EXPECT_EQ(line.text.size() % family.size(), 0u) << "whole families";
            }
        }
        // These breaks fall inside words, so the lines join up without a space; nothing may be
        // lost, repeated or added, such as a hyphen.
        EXPECT_EQ(rejoined, text);
    }
}

TEST_F(TextEngineTest, CacheReturnsTheSameBlockForTheSameInput) {
    const TextStyle style = LeftTop();
    auto first = engine.Layout("cached", style, {300, 100}, 1);
    // Blocks are compared by pointer, so equal content in a new block would not pass. Text, style,
    // box and scale are the same here, and the cases below change the scale or the style.
    EXPECT_EQ(engine.Layout("cached", style, {300, 100}, 1), first);
    EXPECT_NE(engine.Layout("cached", style, {300, 100}, 2), first) << "another scale";
    TextStyle bold = style;
    bold.bold = true;
    EXPECT_NE(engine.Layout("cached", bold, {300, 100}, 1), first);
    // No text here uses the style "any", yet setting it must drop the cached block: a change to
    // the tables empties the whole cache, not only the layouts that use the entry.
    engine.SetNamedStyle("any", {});
    EXPECT_NE(engine.Layout("cached", style, {300, 100}, 1), first)
        << "changing the tables empties the cache";
}

// The strongest alpha in one column of the surface.
uint8_t ColumnAlpha(const SDL_Surface* surface, int x) {
    // The caller must keep x between 0 and the width minus 1, because the column is not checked.
    uint8_t most = 0;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                            y * surface->pitch);
        uint8_t r, g, b, a;
        SDL_GetRGBA(row[x], surface->format, &r, &g, &b, &a);
        most = std::max(most, a);
    }
    return most;
}

// Drawn small (a landscape window scales the canvas down), hinted and bold glyphs are wider than their
// advances at the layout's size; the surface still holds them whole, its edge columns left clear.
TEST_F(TextEngineTest, BoldCapitalsAreDrawnWholeAtSmallScales) {
    TextStyle style;
    style.fontSize = 44;
    style.bold = true;
    style.wrap = false;
    // Most of these scales give fractional pixel sizes, such as 44 * 0.3 = 13.2, where rounding by
    // hinting moves the drawn width away from the laid-out one.
    for (const float pixelsPerUnit : {0.3f, 0.356f, 0.4f, 0.45f, 0.5f, 0.6f, 0.71f, 1.0f}) {
        for (const char* text : {"SIGN IN WITH GOOGLE", "SIGN IN WITH APPLE", "WWW MMM"}) {
            SCOPED_TRACE(testing::Message() << text << " at " << pixelsPerUnit);
            const auto block = engine.Layout(text, style, {800, 120}, pixelsPerUnit);
            ASSERT_TRUE(block && block->surface);
            // A glyph cut by the edge would leave strong alpha in the outer column. The limit of
            // 16 still allows a faint smoothed edge.
            EXPECT_LT(ColumnAlpha(block->surface.get(), block->surface->w - 1), 16) << "cut on the right";
            EXPECT_LT(ColumnAlpha(block->surface.get(), 0), 16) << "cut on the left";
        }
    }
}

// The widest run of empty columns between the first and the last inked column: the gap of a text with
// one space.
int WidestGap(const SDL_Surface* surface) {
    // A value of -1 stands for no inked column. A blank surface keeps it, the second loop then
    // never runs, and the result is 0.
    int first = -1, last = -1;
    for (int x = 0; x < surface->w; ++x)
        if (ColumnAlpha(surface, x) > 64) {
            if (first < 0) first = x;
            last = x;
        }
    int widest = 0, gap = 0;
    for (int x = first; x >= 0 && x <= last; ++x) {
        // An inked column resets the count and an empty one adds to it: ink, empty, empty, empty,
        // ink counts 0, 1, 2, 3, 0 and gives 3. Gaps between letters are counted too, but the
        // space is wider and wins.
        gap = ColumnAlpha(surface, x) > 64 ? 0 : gap + 1;
        widest = std::max(widest, gap);
    }
    return widest;
}

// A styled run that follows a space starts where the space ends at every scale: hinting at a small
// pixel size makes the words before it wider or narrower than at the layout's size, which must neither
// swallow the space nor double it.
TEST_F(TextEngineTest, AStyledRunAfterASpaceKeepsTheSpaceAtEveryScale) {
    TextStyle style = LeftTop(40);
    style.wrap = false;
    for (const float pixelsPerUnit : {0.3f, 0.4f, 0.5f, 0.53f, 0.6f, 0.71f, 0.8f, 1.0f}) {
        SCOPED_TRACE(testing::Message() << "at " << pixelsPerUnit);
        // The first word is 24 characters long, so small differences in glyph width add up before
        // the space. Drawn without tags, the text gives the gap that the styled version must match
        // within one pixel.
        const auto plain = engine.Layout("Winningeverygametoclimb. One", style, {0, 0}, pixelsPerUnit);
        const auto styled = engine.Layout("Winningeverygametoclimb. <color=#FF0000>One</color>", style,
                                          {0, 0}, pixelsPerUnit);
        ASSERT_TRUE(plain && plain->surface && styled && styled->surface);
        EXPECT_NEAR(WidestGap(styled->surface.get()), WidestGap(plain->surface.get()), 1);
    }
}

TEST_F(TextEngineTest, BoldIsWider) {
    TextStyle bold = LeftTop();
    bold.bold = true;
    // Bold set in the style and bold set by a tag must both reach the measured width.
    EXPECT_GT(engine.Measure("Weight", bold, 0).x, engine.Measure("Weight", LeftTop(), 0).x);
    EXPECT_GT(engine.Measure("<b>Weight</b>", LeftTop(), 0).x, engine.Measure("Weight", LeftTop(), 0).x);
}

}  // namespace
}  // namespace gridlark::platform

namespace gridlark::platform {
namespace {

TEST_F(TextEngineTest, HostileTextAndStylesNeitherCrashNorHang) {
    std::string nested;
    // The tags are never closed, so "deep" lies under 300 open levels of size, bold and colour.
    for (int i = 0; i < 300; ++i) nested += "<size=200%><b><color=#ff0000>";
    nested += "deep";
    std::string longWord(5000, 'w');
    TextStyle style = LeftTop();
    // A run too long for one line breaks where the next glyph would make the line, measured whole, pass
    // the box's 300 units.
    const auto linesOfRun = [&](size_t p_glyphs, char p_glyph, bool p_noparse) {
        const auto run = [&](size_t p_count) {
            // Inside noparse a '<' is a plain glyph. The run is measured with the same tags that
            // the laid-out text has, so both take the same path.
            const std::string glyphs(p_count, p_glyph);
            return p_noparse ? "<noparse>" + glyphs + "</noparse>" : glyphs;
        };
        // The count starts at 1 because a line holds at least one glyph even when that glyph is
        // wider than the box. The division rounds up: if 11 glyphs fit, 5000 need (5000 + 10) / 11
        // = 455 lines.
        size_t perLine = 1;
        while (engine.Measure(run(perLine + 1), style, 0).x <= 300.5f) ++perLine;
        return static_cast<int>((p_glyphs + perLine - 1) / perLine);
    };
    // The text with a nul byte passes its length of 10, since a string built from the bare literal
    // would end after "nul". Malformed bytes and text made only of invisible characters must still
    // give a definite number of lines.
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {std::string("bad \xC3\x28 utf8 \xF0\x9F\x98 end \xFF"), 2},  // wider than the box: wrapped once
        {std::string("nul\0inside", 10), 1},
        {nested, 4},  // at the largest size each letter of "deep" takes a line
        {longWord, linesOfRun(longWord.size(), 'w', false)},
        {"<noparse>" + std::string(2000, '<') + "</noparse>", linesOfRun(2000, '<', true)},
        {"\u200D\u2060\uFE0F", 1},
        {"\n\n\n", 4},  // three breaks, four empty lines
    };
    for (const auto& c : cases) {
        auto block = engine.Layout(c.text, style, {300, 300}, 1);
        EXPECT_EQ(block->lineCount, c.lines) << c.text.substr(0, 40);
    }
    // Sizes that are zero, negative, not a number or huge meet a box that is just as odd. Only a
    // finite width is required, not a particular one.
    for (float size : {0.0f, -5.0f, NAN, 1e9f}) {
        TextStyle odd = LeftTop(size);
        auto block = engine.Layout("size", odd, {NAN, -1}, 1);
        EXPECT_TRUE(std::isfinite(block->size.x)) << size;
    }
    // At a million pixels per unit, text of size 36 would be about 36 million pixels tall. The
    // block itself is still returned, so a caller has to check its surface separately.
    auto huge = engine.Layout("big", LeftTop(), {0, 0}, 1e6f);
    EXPECT_FALSE(huge->surface) << "a surface that large is refused";
}

}  // namespace
}  // namespace gridlark::platform

namespace gridlark::platform {
namespace {

TEST_F(TextEngineTest, PlayerNamesShowLiterallyInTheirColour) {
    // The name carries a closing noparse tag and a colour tag of its own. Had either taken effect,
    // the tags would be gone from the line's text and the "x" would be a red run.
    const std::string name = "</noparse><color=#ff0000>x";
    auto block =
        engine.Layout("<color=#00FF00>" + LiteralText(name) + "</color> joined", LeftTop(), {0, 0}, 0);
    ASSERT_EQ(block->lineCount, 1);
    EXPECT_EQ(block->lines[0].text, name + " joined");
    // One run is the whole name in green and the other is " joined" after the closing colour tag.
    ASSERT_EQ(block->runs.size(), 2u);
    EXPECT_EQ(block->runs[0].text, name);
    EXPECT_EQ(block->runs[0].color, Color::Rgba8(0, 255, 0)) << "the name cannot change its own colour";
}

TEST_F(TextEngineTest, UnknownNamesAreLoggedOnce) {
    std::vector<std::string> lines;
    const int sink = Log::AddSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    // The number makes each text different, so the cache cannot answer for the second and third.
    // The unknown name is really met three times, and the single log line is due to the engine
    // remembering it.
    for (int i = 0; i < 3; ++i)
        engine.Layout(fmt::format("<sprite name=\"ghost\"> {}", i), LeftTop(), {0, 0}, 0);
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns.
    Log::RemoveSink(sink);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[TextEngine] unknown sprite name \"ghost\""), 1);
}

}  // namespace
}  // namespace gridlark::platform
