/*
 * Draws small scenes into an offscreen 400 x 400 surface and checks single pixels against the
 * colours the geometry predicts. A test builds its objects under the fixture's canvas, runs frames
 * so that they are drawn, and only then reads pixels back, either in canvas units with y up or in
 * screen pixels with y down. Beyond shapes, masks, sprites and shadows, it checks that an
 * unchanged scene is not redrawn and that a screenshot can be loaded again.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

const Color kBackground = Color::Rgba8(245, 246, 250);
const Color kRed = Color::Rgba8(220, 40, 40);

::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3 / 255.0f) {
    // The channel that is furthest off decides, and alpha is not compared; the default tolerance
    // allows three steps of 255 per channel.
    const float d = std::max({std::fabs(actual.r - expected.r), std::fabs(actual.g - expected.g),
                              std::fabs(actual.b - expected.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255 << "), wanted ("
           << expected.r * 255 << ", " << expected.g * 255 << ", " << expected.b * 255 << ")";
}

// A 400 x 400 screen at scale 1 (the canvas reference is set to the screen), y up in canvas units.
class OffscreenRenderTest : public ::testing::Test {
  protected:
    testing::TestApp app{{.offscreen = true, .width = 400, .height = 400}};
    Canvas* canvas = nullptr;
    void SetUp() override {
        canvas = ui::CreateRootCanvas("Canvas");
        canvas->GetComponent<CanvasScaler>()->referenceResolution = {400, 400};
    }
    Image* Shape(Vector2 center, Vector2 size, Color color, GameObject* parent = nullptr) {
        Image* image = ui::CreateImage(parent ? parent : canvas->gameObject(), "Shape", color);
        ui::Place(image->gameObject(), {0, 0}, center, size);
        // With the pivot in the middle, the position is the shape's centre: centre 100 and size
        // 160 cover 20 to 180.
        image->rectTransform().SetPivot({0.5f, 0.5f});
        return image;
    }
    // Pixel at canvas coordinates (y up).
    Color At(float x, float y) {
        // Flips y and truncates, so y = 300 reads row 100 and y = 20.5 reads row 379. A y of 0
        // would give row 400, one past the last, so callers stay above it.
        return app.offscreen()->PixelAt(static_cast<int>(x), static_cast<int>(400 - y));
    }
};

TEST_F(OffscreenRenderTest, SimulatedInsetsShowAsBlackBandsOverTheUi) {
    Shape({200, 200}, {400, 400}, kRed);
    Screen::SetSafeAreaInsets({30, 20, 10, 0});
    app.RunFrames(1);
    struct Probe {
        const char* where;
        int x, y;  // screen pixels, y down
        Color color;
    };
    // The probes sit close to the band edges: a top inset of 30 blackens rows 0 to 29, a bottom
    // inset of 20 starts at row 380, and a left inset of 10 ends at column 9.
    for (const Probe& p :
         {Probe{"top band", 200, 29, Color::Black()}, Probe{"bottom band", 200, 381, Color::Black()},
          Probe{"left band", 9, 200, Color::Black()}, Probe{"inside", 11, 31, kRed},
          Probe{"no right inset", 399, 200, kRed}}) {
        EXPECT_TRUE(Near(app.offscreen()->PixelAt(p.x, p.y), p.color)) << p.where;
    }
    // The insets are set through the class, not the fixture's app, so they are put back here; the
    // next frame must also lose the bands.
    Screen::ResetSafeArea();
    app.RunFrames(1);
    EXPECT_TRUE(Near(app.offscreen()->PixelAt(200, 10), kRed)) << "no bands without insets";
}

TEST_F(OffscreenRenderTest, ShapesCoverTheirAreaWithSoftEdges) {
    Shape({100, 100}, {160, 160}, kRed)->SetRoundedBox(40);
    Shape({300, 100}, {160, 160}, kRed)->SetRing(20);
    Shape({100, 300}, {160, 160}, kRed)->SetTriangle();
    Image* pie = Shape({300, 300}, {160, 160}, kRed);
    pie->SetCircle();
    pie->SetFillMethod(FillMethod::Radial360);
    pie->SetFillAmount(0.5f);  // clockwise from the top: the right half
    app.RunFrames(1);

    EXPECT_TRUE(Near(At(100, 100), kRed));
    // The corner's arc is centred on (60, 140) with radius 40, and this point is about 54 away
    // from it, though still inside the 20 to 180 box.
    EXPECT_TRUE(Near(At(22, 178), kBackground)) << "rounded corner left out";
    EXPECT_TRUE(Near(At(100, 24), kRed)) << "straight edge filled";
    EXPECT_TRUE(Near(At(300, 100), kBackground)) << "ring is hollow";
    // 72 from the centre, between the ring's inner radius of 60 and its outer radius of 80.
    EXPECT_TRUE(Near(At(300, 28), kRed));
    EXPECT_TRUE(Near(At(100, 360), kRed)) << "apex";
    // At 20 below the top, straight sides leave the triangle only 20 wide, from 90 to 110.
    EXPECT_TRUE(Near(At(30, 360), kBackground)) << "beside the apex";
    EXPECT_TRUE(Near(At(340, 300), kRed));
    EXPECT_TRUE(Near(At(260, 300), kBackground));
    // The edge blends: a pixel on the circle's rim is neither colour.
    const Color rim = At(100, 20.5f);
    EXPECT_FALSE(Near(rim, kRed, 0.05f) && Near(rim, kBackground, 0.05f));
}

TEST_F(OffscreenRenderTest, GroupsFadeAndMasksClip) {
    // Stretched over the canvas, so the child's coordinates still read as canvas coordinates.
    auto* faded = ui::CreateStretched(canvas->gameObject(), "Faded");
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Shape({100, 100}, {100, 100}, Color::Black(), faded);
    auto* mask = ui::CreateObject(canvas->gameObject(), "Mask");
    ui::Place(mask, {0, 0}, {250, 250}, {100, 100});  // covers 250..350
    mask->AddComponent<RectMask>();
    auto* panel = mask->AddComponent<Image>();
    panel->SetColor(kBackground);
    // The offset moves the shadow to 280..380 across and 220..320 up, so the probe at (365, 290)
    // lies in it but right of the mask's edge at 350. The two probes outside the mask avoid it.
    panel->SetShadow(Color::Black(), {30, -30}, 4);  // its own, down and right
    // Positioned from the mask's corner: 250 + 50 puts the centre at 300, and the size of 200
    // makes it overhang the mask on every side.
    Shape({50, 50}, {200, 200}, kRed, mask)
        ->rectTransform()
        .SetAnchors({0, 0}, {0, 0});  // 200..400 in canvas
    app.RunFrames(1);
    EXPECT_FALSE(Near(At(365, 290), kBackground)) << "the mask's own shadow is not clipped";
    EXPECT_TRUE(Near(At(100, 100), Color::Lerp(kBackground, Color::Black(), 0.5f), 2 / 255.0f));
    EXPECT_TRUE(Near(At(300, 300), kRed));
    EXPECT_TRUE(Near(At(225, 225), kBackground)) << "outside the mask";
    EXPECT_TRUE(Near(At(375, 375), kBackground)) << "outside the mask";
}

TEST_F(OffscreenRenderTest, SpritesAreTintedAndPremultipliedSurfacesComposeCorrectly) {
    // A premultiplied half-transparent white square must look like white at half opacity.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    // White at alpha 128 has its colour already multiplied by that alpha, hence 128 in all four
    // channels.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 128, 128, 128, 128));
    auto sprite = std::make_shared<Sprite>();
    // The sprite's pointer frees the surface, so the test must not.
    sprite->surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
    // Without this flag the colour would be multiplied by alpha again, giving about 64 instead of
    // 128. Over a red of 245 the right result is 128 + 245 * 127 / 255, about 250.
    sprite->premultiplied = true;
    Image* half = Shape({100, 100}, {80, 80}, Color::White());
    half->SetSprite(sprite);
    Image* icon = Shape({300, 100}, {160, 160}, kRed);
    icon->SetSprite(SpriteRegistry::Shared().Icon("stop"));  // a filled square glyph
    ASSERT_NE(icon->sprite(), nullptr);
    app.RunFrames(1);
    EXPECT_TRUE(Near(At(100, 100), Color::Lerp(kBackground, Color::White(), 128 / 255.0f), 3 / 255.0f));
    EXPECT_TRUE(Near(At(300, 100), kRed)) << "icon glyph tinted by the image colour";
    // Inside the icon's box, which starts at (220, 20), but in the margin the glyph leaves clear,
    // so the tint must not fill the whole box.
    EXPECT_TRUE(Near(At(225, 25), kBackground));
}

TEST_F(OffscreenRenderTest, SoftShadowsFadeOutBelowTheShape) {
    Image* card = Shape({200, 200}, {200, 100}, Color::White());
    card->SetRoundedBox(20);
    card->SetShadow(Color::Black().WithAlpha(0.5f), {0, -20}, 40);
    app.RunFrames(1);
    EXPECT_TRUE(Near(At(200, 200), Color::White())) << "the shadow lies under the shape";
    // The card ends at y = 150 and its shadow, moved down 20, is centred on an edge at 130. These
    // three points step down through the blur, and by y = 80 it must have faded out.
    const float nearEdge = At(200, 140).r, farther = At(200, 120).r, beyond = At(200, 100).r;
    EXPECT_LT(nearEdge, kBackground.r - 0.1f);
    EXPECT_LT(nearEdge, farther);
    EXPECT_LT(farther, beyond);
    EXPECT_TRUE(Near(At(200, 80), kBackground));
}

TEST_F(OffscreenRenderTest, NothingIsDrawnWhileNothingChanges) {
    Image* image = Shape({100, 100}, {100, 100}, kRed);
    // The first frames let the new scene be drawn before the count is taken; after that, 30 idle
    // frames must add nothing, and one colour change must add one drawing over five frames.
    app.RunFrames(3);
    const auto frames = app.offscreen()->renderedFrames();
    app.RunFrames(30);
    EXPECT_EQ(app.offscreen()->renderedFrames(), frames);
    image->SetColor(Color::Black());
    app.RunFrames(5);
    EXPECT_EQ(app.offscreen()->renderedFrames(), frames + 1);
    EXPECT_TRUE(Near(At(100, 100), Color::Black()));
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAReadablePng) {
    Shape({200, 200}, {100, 100}, kRed);
    const auto path = std::filesystem::temp_directory_path() / "gridlark-offscreen-test.png";
    ASSERT_TRUE(app.Screenshot(path.string()));
    // Reading the file back proves it is a decodable image of the full screen size, not just that
    // something was written.
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, 400);
    EXPECT_EQ(loaded->h, 400);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    // A folder that does not exist must be reported as false.
    EXPECT_FALSE(app.offscreen()->SavePng("/nonexistent-folder/x.png"));
}

}  // namespace
}  // namespace gridlark::platform
