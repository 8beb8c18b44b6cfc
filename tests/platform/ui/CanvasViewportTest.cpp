// A canvas kept to a widest shape on a wider screen: drawn in a centred column at the largest scale that
// fits, the sides left to the clear colour, nothing drawn or tapped past the column's edges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

const Color kRed = Color::Rgba8(220, 30, 30);
const Color kBlue = Color::Rgba8(30, 30, 220);

bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// An 800 x 600 window over a canvas of the reference 1080 units' width, at most 3:4: a 450 x 600 column
// from x 175, 1080 x 1440 canvas units.
class CanvasViewportTest : public ::testing::Test {
  protected:
    static Canvas* Column() {
        Canvas* canvas = ui::CreateRootCanvas("Canvas");
        canvas->GetComponent<CanvasScaler>()->widestAspect = 0.75f;
        return canvas;
    }
    testing::TestApp app{{.offscreen = true, .width = 800, .height = 600}};
    Canvas* canvas = Column();
    CanvasViewportTest() { app.ui().clearColor = kBlue; }
};

TEST_F(CanvasViewportTest, AWideScreenShowsTheCanvasInACentredColumn) {
    Image* back = ui::CreateImage(canvas->gameObject(), "Back", kRed);
    back->rectTransform().Stretch();
    app.RunFrames(1);
    const Rect view = canvas->ScreenViewport();
    EXPECT_EQ(view.x, 175);
    EXPECT_EQ(view.width, 450);
    EXPECT_NEAR(canvas->scaleFactor(), 450.0f / 1080, 1e-5f);
    EXPECT_NEAR(canvas->rectTransform().rect().height, 1440, 0.1f);
    // Canvas and screen points map both ways through the column.
    const Vector2 corner = canvas->CanvasToScreen({1080, 1440});
    EXPECT_NEAR(corner.x, 625, 0.01f);
    EXPECT_NEAR(corner.y, 0, 0.01f);
    const Vector2 origin = canvas->ScreenToCanvas({175, 600});
    EXPECT_NEAR(origin.x, 0, 0.01f);
    EXPECT_NEAR(origin.y, 0, 0.01f);
    struct Probe {
        int x, y;
        Color color;
    };
    for (const Probe p : {Probe{174, 300, kBlue}, Probe{176, 300, kRed}, Probe{623, 10, kRed},
                          Probe{626, 590, kBlue}, Probe{5, 5, kBlue}, Probe{795, 300, kBlue}}) {
        EXPECT_TRUE(Near(app.offscreen()->PixelAt(p.x, p.y), p.color)) << p.x << "," << p.y;
    }
}

TEST_F(CanvasViewportTest, NothingIsDrawnOrTappedPastTheColumn) {
    // A button half past the canvas's right edge, as a sliding panel would be.
    Image* panel = ui::CreateImage(canvas->gameObject(), "Panel", kRed);
    ui::Place(panel->gameObject(), {1, 0.5f}, {0, 0}, {400, 400});
    panel->rectTransform().SetPivot({0.5f, 0.5f});
    panel->SetRaycastTarget(true);
    int clicks = 0;
    panel->gameObject()->AddComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    app.RunFrames(1);
    EXPECT_TRUE(Near(app.offscreen()->PixelAt(620, 300), kRed)) << "the half inside the column";
    EXPECT_TRUE(Near(app.offscreen()->PixelAt(630, 300), kBlue)) << "the half past it";
    app.TapAt(630, 300);
    EXPECT_EQ(clicks, 0) << "a tap beside the column";
    app.TapAt(620, 300);
    EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasViewportTest, ATallerWindowFillsItsWidthAgain) {
    Image* back = ui::CreateImage(canvas->gameObject(), "Back", kRed);
    back->rectTransform().Stretch();
    app.RunFrames(1);
    Screen::SetSize(540, 960);  // as the renderer does for a resized window
    EXPECT_EQ(canvas->ScreenViewport().x, 0);
    EXPECT_EQ(canvas->ScreenViewport().width, 540);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-5f);
    Screen::SetSize(800, 600);
}

}  // namespace
}  // namespace gridlark::platform
