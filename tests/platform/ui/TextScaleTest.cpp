// A text whose scale changes from frame to frame (a scale tween) is drawn from a raster it already has,
// stretched, and rasterised at its own scale once the scale holds for a frame; at rest it draws the
// pixels of a fresh drawing.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "support/FreshDrawing.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

struct Step {
    float scale;
    double duration;
};

class TextScaleTest : public ::testing::Test {
  protected:
    // A new heading in place of the last one, at a scale.
    void NewText(float scale) {
        if (text) text->gameObject()->SetActive(false);
        text = ui::CreateText(canvas->gameObject(), "Heading", "Well done!", 96, Color::Rgba8(30, 60, 160));
        ui::Place(text->gameObject(), {0.5f, 0.5f}, {0, 200}, {800, 200});
        text->rectTransform().SetLocalScale({scale, scale});
        TextEngine::Shared().ClearCache();
        app.RunFrames(2);
    }

    const DrawCommand& TextCommand() {
        for (const DrawCommand& cmd : app.ui().lastDrawList().commands)
            if (cmd.surface) return cmd;
        static const DrawCommand none;
        return none;
    }

    // The picture the last frame would show if nothing had been drawn or rasterised before it.
    bool LooksLikeAFreshDrawing() { return testing::LooksLikeAFreshDrawing(app.ui(), *app.offscreen()); }

    testing::TestApp app{{true, 540, 960}};
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    Text* text = nullptr;
};

TEST_F(TextScaleTest, AScaledTextIsRasterisedAgainOnlyOnceItsScaleHolds) {
    const struct {
        const char* name;
        float from;
        std::vector<Step> steps;
        size_t rasters;  // at most, the one drawn before the tween included
    } cases[] = {
        {"a grow", 1, {{1.25f, 0.3}}, 2},
        {"a shrink", 1, {{0.4f, 0.3}}, 2},
        {"a pop from nothing past its size and back", 0, {{1.3f, 0.25}, {1, 0.1}}, 3},
        {"a pulse", 1, {{1.3f, 0.2}, {1, 0.2}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewText(c.from);
        std::vector<std::shared_ptr<SDL_Surface>> rasters;  // kept, so that no address is reused
        std::set<const SDL_Surface*> seen;
        const auto note = [&] {
            const DrawCommand& cmd = TextCommand();
            if (cmd.surface && seen.insert(cmd.surface.get()).second) rasters.push_back(cmd.surface);
        };
        note();

        SequenceHandle sequence = Tweens::Current().Sequence();
        for (const Step& step : c.steps)
            sequence.Append(tween::Scale(text->rectTransform(), step.scale, step.duration));
        float before = c.from;
        int moving = 0, stretched = 0;
        while (sequence.IsActive()) {
            app.RunFrames(1);
            const float scale = text->rectTransform().localScale().x;
            note();
            if (scale != before) ++moving, stretched += TextCommand().stretched ? 1 : 0;
            before = scale;
        }
        EXPECT_GT(moving, 10);
        // Only its first drawing and where it lands at a raster's own scale are drawn one to one.
        EXPECT_GE(stretched, moving - 2);
        app.RunFrames(1);  // the scale held: no other change asks for this frame
        note();
        EXPECT_FALSE(TextCommand().stretched);
        EXPECT_LE(rasters.size(), c.rasters);
        EXPECT_TRUE(LooksLikeAFreshDrawing());
    }
}

TEST_F(TextScaleTest, ATextFirstShownEnlargedStartsFromASmallerRasterAndIsSharpOnceItsScaleHolds) {
    // Twice the canvas's scale, as a heading that pops in from large first shows.
    text = ui::CreateText(canvas->gameObject(), "Heading", "Well done!", 96, Color::Rgba8(30, 60, 160));
    ui::Place(text->gameObject(), {0.5f, 0.5f}, {0, 200}, {800, 200});
    text->rectTransform().SetLocalScale({2, 2});
    TextEngine::Shared().ClearCache();
    app.RunFrames(1);
    const DrawCommand first = TextCommand();
    ASSERT_TRUE(first.surface);
    EXPECT_TRUE(first.stretched);
    // Smaller than drawn, though enlarged by half at most, which keeps it readable.
    const float drawnWidth = first.local.width * first.toPixels.ScaleFactor();
    EXPECT_LT(float(first.surface->w), drawnWidth * 0.8f);
    EXPECT_GE(float(first.surface->w) * 1.5f, drawnWidth * 0.98f);

    app.RunFrames(1);
    EXPECT_FALSE(TextCommand().stretched);
    EXPECT_TRUE(LooksLikeAFreshDrawing());

    // Recoloured while shown (a colour fade), it stays sharp: it has not just shown.
    text->SetColor(Color::Rgba8(200, 40, 40));
    app.RunFrames(1);
    EXPECT_FALSE(TextCommand().stretched);

    // Hidden at rest, and shown again at four times that size (a screen that pops its heading in again).
    text->rectTransform().SetLocalScale({0.5f, 0.5f});
    app.RunFrames(2);
    text->gameObject()->SetActive(false);
    app.RunFrames(1);
    text->rectTransform().SetLocalScale({2, 2});
    text->gameObject()->SetActive(true);
    app.RunFrames(1);
    EXPECT_TRUE(TextCommand().stretched);
    EXPECT_LT(float(TextCommand().surface->w), drawnWidth * 0.8f);
}

}  // namespace
}  // namespace gridlark::platform
