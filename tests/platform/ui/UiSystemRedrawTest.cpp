// The UI asks its renderer for a whole redraw exactly when the layout changed: the first frame, new
// safe-area insets or a new scene (a new size takes the same path); a frame that only changes a colour does
// not.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

TEST(UiSystemRedrawTest, OnlyALayoutChangeAsksForAWholeRedraw) {
    testing::TestApp app;
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    Image* image = ui::CreateImage(canvas->gameObject(), "Image", Color::White());
    const auto redrawsAfter = [&](const auto& p_change) {
        const int64_t before = app.nullRenderer().invalidations();
        p_change();
        app.engine().MarkDirty();
        app.RunFrames(1);  // a scene loads at the end of its frame
        app.engine().MarkDirty();
        app.RunFrames(1);
        return app.nullRenderer().invalidations() - before;
    };
    EXPECT_EQ(redrawsAfter([] {}), 1) << "the first frame";
    EXPECT_EQ(redrawsAfter([&] { image->SetColor(Color::Black()); }), 0) << "a colour";
    EXPECT_EQ(redrawsAfter([] { Screen::SetSafeAreaInsets({40, 20, 0, 0}); }), 1) << "insets";
    app.engine().scenes().RegisterScene("Other", [] {});
    EXPECT_EQ(redrawsAfter([&] { app.engine().scenes().LoadScene("Other"); }), 1) << "a scene";
    Screen::ResetSafeArea();
}

}  // namespace
}  // namespace gridlark::platform
