#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/FontLibrary.h"
#include "support/SamePixels.h"

namespace gridlark::platform {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Render(FontLibrary& p_fonts, bool p_bold, int p_pixels) {
    const SizedFont sized = p_fonts.Open(E_FontFace::Sans, p_bold, p_pixels);
    if (!sized.font) return {nullptr, SDL_FreeSurface};
    return {TTF_RenderUTF8_Blended(sized.font, "Gridlark 1234 Wave", {20, 30, 40, 255}), SDL_FreeSurface};
}

// With every slot taken, a new size takes over the least recently used size of its face: it draws and
// measures as the face opened afresh at that size, and so does a size whose slot was taken, asked again.
TEST(FontLibraryTest, ASizeTakingOverAnotherDrawsAsTheFaceOpenedAtIt) {
    const FontLocator locator = FontLocator::System();
    FontLibrary recycled(locator), fresh(locator);
    if (!recycled.HasFace(E_FontFace::Sans)) GTEST_SKIP() << "no Latin font on this machine";
    for (int i = 0; i < static_cast<int>(FontLibrary::kMaxOpenFonts); ++i)
        ASSERT_NE(recycled.Open(E_FontFace::Sans, i % 2 == 1, 20 + i).font, nullptr);
    struct Case {
        const char* name;
        bool bold;
        int pixels;
    };
    const Case cases[] = {
        {"a larger size", false, 61},       {"a smaller size", false, 9},
        {"a bold size", true, 44},          {"a size whose slot was taken", false, 20},
        {"the same size again", false, 61}, {"a bold size whose slot was taken", true, 21},
        {"a large bold size", true, 130},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SurfacePtr got = Render(recycled, c.bold, c.pixels), want = Render(fresh, c.bold, c.pixels);
        ASSERT_TRUE(got && want);
        EXPECT_TRUE(testing::SamePixels(*got, *want));
        const FontMetrics a = recycled.Metrics(E_FontFace::Sans, c.bold, c.pixels),
                          b = fresh.Metrics(E_FontFace::Sans, c.bold, c.pixels);
        EXPECT_EQ(a.ascent, b.ascent);
        EXPECT_EQ(a.descent, b.descent);
        EXPECT_EQ(a.lineSkip, b.lineSkip);
    }
}

}  // namespace
}  // namespace gridlark::platform
