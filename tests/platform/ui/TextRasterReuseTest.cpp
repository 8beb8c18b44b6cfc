// A text keeps the raster it drew while nothing it is drawn from changes, even once the text engine has let
// that raster go; any change to what it shows (its text, its size, its box, its colour, a named style it
// uses) draws it anew, and a text off screen or outside its list's clip is not rasterised at all.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/RectTransform.h"
#include "platform/render/TextEngine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "support/FreshDrawing.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

class TextRasterReuseTest : public ::testing::Test {
  protected:
    TextRasterReuseTest() {
        text = ui::CreateText(canvas->gameObject(), "Line", "<style=\"tag\">Tagged</style> words", 48,
                              Color::Rgba8(30, 60, 160));
        ui::Place(text->gameObject(), {0.5f, 0.5f}, {0, 200}, {800, 200});
        TextEngine::Shared().SetNamedStyle("tag", {"<b>", "</b>"});
        app.RunFrames(2);
    }
    ~TextRasterReuseTest() override { TextEngine::Shared().SetNamedStyle("tag", {}); }

    std::shared_ptr<SDL_Surface> TextSurface() {
        for (const DrawCommand& cmd : app.ui().lastDrawList().commands)
            if (cmd.surface) return cmd.surface;
        return nullptr;
    }
    // Far more other text laid out than the engine keeps: whatever it held of this one is gone.
    static void FloodTheEngine() {
        for (int i = 0; i < 5000; ++i)
            TextEngine::Shared().Layout(fmt::format("flood {}", i), {}, {900, 60}, 2);
    }
    bool LooksLikeAFreshDrawing() { return testing::LooksLikeAFreshDrawing(app.ui(), *app.offscreen()); }

    testing::TestApp app{{true, 540, 960}};
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    Text* text = nullptr;
};

TEST_F(TextRasterReuseTest, AnUnchangedTextThatMovesKeepsItsRaster) {
    const std::shared_ptr<SDL_Surface> first = TextSurface();
    ASSERT_TRUE(first);
    FloodTheEngine();
    for (int frame = 1; frame <= 5; ++frame) {
        text->rectTransform().SetAnchoredPosition({float(frame) * 7, 200 - float(frame) * 11});
        app.RunFrames(1);
        EXPECT_EQ(TextSurface(), first) << "frame " << frame;
    }
    EXPECT_TRUE(LooksLikeAFreshDrawing());
}

TEST_F(TextRasterReuseTest, EveryChangeToWhatATextShowsDrawsItAnew) {
    const struct {
        const char* name;
        std::function<void(Text&)> change;
    } changes[] = {
        {"its text", [](Text& t) { t.SetText("<style=\"tag\">Tagged</style> other words"); }},
        {"its font size", [](Text& t) { t.SetFontSize(60); }},
        {"its box, which wraps it",
         [](Text& t) {
             t.rectTransform().SetSizeDelta({300, 400});
         }},
        {"its colour (a skin change)", [](Text& t) { t.SetColor(Color::Rgba8(220, 220, 230)); }},
        {"a named style it uses",
         [](Text&) {
             TextEngine::Shared().SetNamedStyle("tag", {"<i>", "</i>"});
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<SDL_Surface> before = TextSurface();
        ASSERT_TRUE(before);
        FloodTheEngine();
        c.change(*text);
        app.RunFrames(1);
        EXPECT_NE(TextSurface(), before);
        EXPECT_TRUE(LooksLikeAFreshDrawing());
        app.RunFrames(1);
    }
}

TEST_F(TextRasterReuseTest, ATextOffScreenOrClippedOutIsNotRasterised) {
    // A list's view, with one line inside it and one scrolled out below it.
    GameObject* view = ui::CreateObject(canvas->gameObject(), "View");
    ui::Place(view, {0.5f, 0.5f}, {0, -200}, {800, 200});
    view->AddComponent<RectMask>();
    Text* inside = ui::CreateText(view, "Inside", "Shown line", 40, Color::Black());
    ui::Place(inside->gameObject(), {0.5f, 0.5f}, {0, 0}, {700, 80});
    Text* below = ui::CreateText(view, "Below", "Line out of view", 40, Color::Black());
    ui::Place(below->gameObject(), {0.5f, 0.5f}, {0, -300}, {700, 80});
    text->rectTransform().SetAnchoredPosition({0, -3000});  // off screen
    app.RunFrames(1);
    size_t surfaces = 0;
    for (const DrawCommand& cmd : app.ui().lastDrawList().commands) surfaces += cmd.surface ? 1 : 0;
    EXPECT_EQ(surfaces, 1u) << "only the line in view is drawn";
    EXPECT_TRUE(LooksLikeAFreshDrawing());
    // Scrolled into view, it is drawn.
    below->rectTransform().SetAnchoredPosition({0, 50});
    inside->rectTransform().SetAnchoredPosition({0, -50});
    app.RunFrames(1);
    surfaces = 0;
    for (const DrawCommand& cmd : app.ui().lastDrawList().commands) surfaces += cmd.surface ? 1 : 0;
    EXPECT_EQ(surfaces, 2u);
    EXPECT_TRUE(LooksLikeAFreshDrawing());
}

}  // namespace
}  // namespace gridlark::platform
