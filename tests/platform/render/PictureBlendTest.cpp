#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/render/PictureBlend.h"

namespace gridlark::platform {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface NewSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return {SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format), SDL_FreeSurface};
}

Uint32& PixelOf(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
}

// Every alpha along a row and many colours down the rows, in runs of one pixel (most of a picture is
// one colour) broken by single pixels, over a target of every alpha and colour.
void FillBoth(SDL_Surface& source, SDL_Surface& target) {
    for (int y = 0; y < source.h; ++y)
        for (int x = 0; x < source.w; ++x) {
            const Uint32 a = (x / 3 * 7 + (x % 3 == 2 ? 101 : 0)) & 0xFF, c = y * 37;
            PixelOf(source, x, y) =
                (a << 24) | ((c & 0xFF) << 16) | (((c * 5) & 0xFF) << 8) | ((c * 3) & 0xFF);
        }
    for (int y = 0; y < target.h; ++y)
        for (int x = 0; x < target.w; ++x)
            PixelOf(target, x, y) = (Uint32((x + y * 3) & 0xFF) << 24) | (((x * 7 + y * 13) & 0xFF) << 16) |
                                    (((x * 11 + y) & 0xFF) << 8) | ((x * 3 + y * 7) & 0xFF);
}

// A picture blended straight into the surface, from its pixels or from its runs, leaves what SDL's
// software copy of its texture leaves: copied plainly, at an alpha of its own, tinted, from within the
// picture to within the surface.
TEST(PictureBlendTest, LeavesTheTargetAsSdlsCopyOfTheTextureDoes) {
    struct Case {
        const char* name;
        SDL_Color mod;
        SDL_Rect from;
        SDL_Point to;
    };
    const Case cases[] = {
        {"plainly", {255, 255, 255, 255}, {0, 0, 260, 40}, {0, 0}},
        {"almost opaque", {255, 255, 255, 254}, {0, 0, 260, 40}, {0, 0}},
        {"faint", {255, 255, 255, 51}, {0, 0, 260, 40}, {0, 0}},
        {"barely there", {255, 255, 255, 1}, {0, 0, 260, 40}, {0, 0}},
        {"tinted and opaque", {200, 90, 255, 255}, {0, 0, 260, 40}, {0, 0}},
        {"tinted and see-through", {30, 250, 140, 128}, {0, 0, 260, 40}, {0, 0}},
        {"a part of it, elsewhere", {255, 255, 255, 90}, {13, 7, 101, 21}, {37, 11}},
        {"a part of it, two pixels wide", {255, 255, 255, 200}, {5, 3, 2, 30}, {250, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface source = NewSurface(260, 40), direct = NewSurface(300, 50), sdl = NewSurface(300, 50);
        FillBoth(*source, *direct);
        FillBoth(*source, *sdl);
        const SDL_Rect to{c.to.x, c.to.y, c.from.w, c.from.h};
        BlendPicture(*source, {c.from.x, c.from.y}, *direct, to, c.mod);
        Surface byRuns = NewSurface(300, 50);
        FillBoth(*source, *byRuns);
        PictureRuns(*source).Blend({c.from.x, c.from.y}, *byRuns, to, c.mod);

        std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
            SDL_CreateSoftwareRenderer(sdl.get()), SDL_DestroyRenderer);
        std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> texture(
            SDL_CreateTextureFromSurface(renderer.get(), source.get()), SDL_DestroyTexture);
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture.get(), c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(texture.get(), c.mod.a);
        SDL_RenderCopy(renderer.get(), texture.get(), &c.from, &to);
        SDL_RenderFlush(renderer.get());

        int differing = 0, differingByRuns = 0;
        for (int y = 0; y < direct->h; ++y) {
            for (int x = 0; x < direct->w; ++x) {
                differing += PixelOf(*direct, x, y) != PixelOf(*sdl, x, y);
                differingByRuns += PixelOf(*byRuns, x, y) != PixelOf(*sdl, x, y);
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(differingByRuns, 0) << "blended from the picture's runs";
    }
}

// A text's raster (colours multiplied by alpha) tinted over a pixel, one channel at a time: each channel
// times the tint's and times its alpha, over the pixel times 255 less the alpha that gives.
Uint32 TintedOver(Uint32 s, Uint32 d, SDL_Color tint) {
    const auto div = [](Uint32 x) { return x / 255; };
    const auto tinted = [&](int shift, Uint32 by) { return div(div(((s >> shift) & 0xFF) * by) * tint.a); };
    const Uint32 a = tinted(24, 255);
    Uint32 out = 0;
    for (const auto [shift, by] :
         {std::pair{24, 255u}, {16, Uint32(tint.r)}, {8, Uint32(tint.g)}, {0, Uint32(tint.b)}})
        out |= (tinted(shift, by) + div(((d >> shift) & 0xFF) * (255 - a))) << shift;
    return out;
}

// A raster blended one to one and stretched (each target pixel from a source column, repeated or
// skipped) leaves each pixel as the tinted blend of its source pixel does: untinted, tinted, see-through.
TEST(PictureBlendTest, ARasterBlendsEachPixelAsItsTintedSourcePixelDoes) {
    constexpr int kWidth = 263, kStretched = 391;  // four pixels at a time, and three after them
    std::vector<int> columns;
    for (int i = 0; i < kStretched; ++i) columns.push_back(i * kWidth / kStretched);
    for (const SDL_Color tint : {SDL_Color{255, 255, 255, 255}, SDL_Color{60, 200, 120, 255},
                                 SDL_Color{250, 90, 40, 140}, SDL_Color{255, 255, 255, 1}}) {
        SCOPED_TRACE(::testing::Message() << "tint " << int(tint.r) << "," << int(tint.g) << ","
                                          << int(tint.b) << "," << int(tint.a));
        Surface source = NewSurface(kWidth, 40), target = NewSurface(kStretched, 40);
        Surface oneToOne = NewSurface(kStretched, 40), stretched = NewSurface(kStretched, 40);
        for (SDL_Surface* s : {target.get(), oneToOne.get(), stretched.get()}) FillBoth(*source, *s);
        // Premultiplied: no channel above the alpha.
        for (int y = 0; y < source->h; ++y)
            for (int x = 0; x < source->w; ++x) {
                Uint32& p = PixelOf(*source, x, y);
                const Uint32 a = p >> 24;
                p = (a << 24) | ((((p >> 16) & 0xFF) * a / 255) << 16) |
                    ((((p >> 8) & 0xFF) * a / 255) << 8) | ((p & 0xFF) * a / 255);
            }
        BlendPremultiplied(*source, {0, 0}, *oneToOne, {0, 0, kWidth, 40}, tint);
        int differing = 0, differingStretched = 0;
        for (int y = 0; y < 40; ++y) {
            const Uint32* in = &PixelOf(*source, 0, y);
            BlendPremultipliedStretchedRow(in, columns.data(), &PixelOf(*stretched, 0, y), kStretched, tint);
            for (int x = 0; x < kStretched; ++x) {
                const Uint32 d = PixelOf(*target, x, y);
                if (x < kWidth) differing += PixelOf(*oneToOne, x, y) != TintedOver(in[x], d, tint);
                differingStretched += PixelOf(*stretched, x, y) != TintedOver(in[columns[x]], d, tint);
            }
        }
        EXPECT_EQ(differing, 0) << "one to one";
        EXPECT_EQ(differingStretched, 0) << "stretched";
    }
}

}  // namespace
}  // namespace gridlark::platform
