// A held snapshot draws its object from one picture of itself: at its place the picture shows the very
// colours the object drew, it follows the object's scale and opacity without making any of its graphics
// again, and once released the object draws itself as before. The picture is drawn off the frame loop:
// the frame that holds the object shows nothing new, and the next one draws from the picture.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/SnapshotGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "support/SamePixels.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

class SnapshotGroupTest : public ::testing::Test {
  protected:
    SnapshotGroupTest() {
        Canvas* canvas = ui::CreateRootCanvas("Canvas");
        ui::CreateImage(canvas->gameObject(), "Backdrop", Color::Rgba8(40, 60, 90))
            ->rectTransform()
            .Stretch();
        // A card with rounded corners, a see-through ring and a text: edges of every kind.
        panel = ui::CreateObject(canvas->gameObject(), "Panel");
        ui::Place(panel, {0.5f, 0.5f}, {0, 0}, {600, 500});
        group = panel->AddComponent<CanvasGroup>();
        snapshot = panel->AddComponent<SnapshotGroup>();
        Image* card = ui::CreateImage(panel, "Card", Color::Rgba8(250, 250, 245));
        card->SetRoundedBox(48);
        card->rectTransform().Stretch();
        Image* ring = ui::CreateImage(panel, "Ring", Color::Rgba8(200, 40, 40, 160));
        ring->SetRing(20);
        ui::Place(ring->gameObject(), {0.5f, 0.5f}, {-120, 60}, {180, 180});
        ui::CreateText(panel, "Label", "Well done", 64, Color::Rgba8(20, 20, 30));
        app.RunFrames(2);
    }
    SDL_Surface* Frame() { return app.offscreen()->surface(); }
    // Frames until the picture drawn on its own thread is taken, for at most two seconds of real time.
    bool FramesUntilPictured() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!snapshot->picture() && std::chrono::steady_clock::now() < end) app.RunFrames(1);
        return snapshot->picture() != nullptr;
    }
    int64_t Populated() { return app.ui().work().populatedGraphics; }

    testing::TestApp app{{.offscreen = true, .width = 1080, .height = 1080}};
    GameObject* panel = nullptr;
    CanvasGroup* group = nullptr;
    SnapshotGroup* snapshot = nullptr;
};

TEST_F(SnapshotGroupTest, APictureAtItsPlaceShowsTheColoursTheObjectDrew) {
    const testing::SurfaceCopy live = testing::CopyOf(*Frame());
    snapshot->Hold();
    app.engine().MarkDirty();
    app.RunFrames(2);
    EXPECT_EQ(app.ui().work().pictures, 1);
    EXPECT_EQ(app.ui().lastDrawList().commands.size(), 2u) << "the backdrop and the panel's picture";
    EXPECT_TRUE(testing::SameColours(*live, *Frame()));
}

TEST_F(SnapshotGroupTest, TheHeldPictureFollowsScaleAndOpacityAndNothingUnderItIsMadeAgain) {
    const testing::SurfaceCopy atRest = testing::CopyOf(*Frame());
    snapshot->Hold();
    app.RunFrames(1);
    const int64_t populated = Populated();
    // Just outside the card's right edge, on its middle row.
    const int x = 540 + 300 + 30, y = 540;
    const Color backdrop = app.offscreen()->PixelAt(x, y);
    for (float step = 1; step <= 4; ++step) {
        panel->rectTransform().SetLocalScale({1 + 0.1f * step, 1 + 0.1f * step});
        group->SetAlpha(1 - 0.2f * step);
        app.RunFrames(1);
    }
    EXPECT_EQ(Populated(), populated) << "no graphic under the held object is made again";
    EXPECT_EQ(app.ui().work().pictures, 1) << "one picture for the whole tween";
    const Color grown = app.offscreen()->PixelAt(x, y);
    EXPECT_NE(grown, backdrop) << "the grown card covers what lay beside it";
    EXPECT_GT(grown.r, backdrop.r) << "the light card at a fifth of its opacity over the dark backdrop";
    EXPECT_LT(grown.r, 0.5f);

    snapshot->Release();
    panel->rectTransform().SetLocalScale({1, 1});
    group->SetAlpha(1);
    app.RunFrames(1);
    EXPECT_TRUE(testing::SamePixels(*atRest, *Frame())) << "at rest again, the same pixels as before";
    EXPECT_GT(app.ui().lastDrawList().commands.size(), 2u) << "released, it draws itself";
}

TEST_F(SnapshotGroupTest, AHiddenHeldObjectLetsItsPictureGoAndIsPicturedAnewWhenShown) {
    snapshot->Hold();
    app.RunFrames(2);
    ASSERT_NE(snapshot->picture(), nullptr);
    panel->SetActive(false);
    EXPECT_EQ(snapshot->picture(), nullptr);
    app.RunFrames(1);
    EXPECT_EQ(app.ui().lastDrawList().commands.size(), 1u) << "the backdrop alone";
    panel->SetActive(true);
    app.RunFrames(2);
    EXPECT_EQ(app.ui().work().pictures, 2);
    EXPECT_EQ(app.ui().lastDrawList().commands.size(), 2u);
}

TEST_F(SnapshotGroupTest, TheFrameThatHoldsShowsTheLastFrameAndTheNextDrawsFromThePicture) {
    const testing::SurfaceCopy atRest = testing::CopyOf(*Frame());
    const int64_t rendered = app.offscreen()->renderedFrames();
    snapshot->Hold();
    group->SetAlpha(0.5f);  // a change in the frame that holds: it shows a frame later
    app.RunFrames(1);
    EXPECT_EQ(app.offscreen()->renderedFrames(), rendered) << "nothing drawn while the picture is made";
    EXPECT_TRUE(testing::SamePixels(*atRest, *Frame()));
    EXPECT_EQ(snapshot->picture(), nullptr);
    app.RunFrames(1);  // with nothing else changed, the frame loop still comes back for the picture
    EXPECT_EQ(app.offscreen()->renderedFrames(), rendered + 1);
    ASSERT_NE(snapshot->picture(), nullptr);
    EXPECT_FALSE(testing::SamePixels(*atRest, *Frame())) << "the half-faded picture is shown";
}

TEST_F(SnapshotGroupTest, AnObjectLetGoBeforeItsPictureLandsDrawsItselfAndKeepsNoStalePicture) {
    const testing::SurfaceCopy atRest = testing::CopyOf(*Frame());
    snapshot->Hold();
    app.RunFrames(1);
    snapshot->Release();
    app.engine().MarkDirty();
    app.RunFrames(2);
    EXPECT_TRUE(testing::SamePixels(*atRest, *Frame()));
    EXPECT_GT(app.ui().lastDrawList().commands.size(), 2u) << "released, it draws itself";
    // Held again later, it is pictured anew; a picture started for a destroyed object is let go.
    snapshot->Hold();
    app.RunFrames(2);
    EXPECT_EQ(app.ui().work().pictures, 2);
    EXPECT_TRUE(testing::SameColours(*atRest, *Frame()));
    snapshot->Release();
    snapshot->Hold();
    app.RunFrames(1);
    Destroy(panel);
    app.RunFrames(2);
    EXPECT_EQ(app.ui().lastDrawList().commands.size(), 1u) << "the backdrop alone";
}

// A scrolling object under a mask, held as one, is pictured whole, and draws itself (no frame is held
// back) until its picture is ready: carried half out of the mask and back, it shows the colours it draws
// itself, and the one picture serves every place it scrolls to.
TEST_F(SnapshotGroupTest, AScrollingObjectIsPicturedWholeAtOnceAndServesEveryPlace) {
    GameObject* view = ui::CreateObject(panel->parent(), "View");
    ui::Place(view, {0.5f, 0.5f}, {0, 0}, {800, 700});
    view->AddComponent<RectMask>();
    panel->SetParent(view);
    app.RunFrames(2);
    const testing::SurfaceCopy atRest = testing::CopyOf(*Frame());
    // Half under the mask's lower edge, then back in view, as a scroll carries it.
    snapshot->scrolls = true;
    panel->rectTransform().SetAnchoredPosition({0, -450});
    snapshot->Hold();
    const int64_t rendered = app.offscreen()->renderedFrames();
    app.RunFrames(1);
    EXPECT_EQ(app.offscreen()->renderedFrames(), rendered + 1)
        << "the frame that starts its picture shows it";
    ASSERT_TRUE(FramesUntilPictured()) << "the picture lands in a later frame";
    for (float y : {-300.0f, -150.0f, 0.0f}) {
        panel->rectTransform().SetAnchoredPosition({0, y});
        app.RunFrames(1);
    }
    EXPECT_EQ(app.ui().work().pictures, 1) << "one picture, made whole while half hidden";
    EXPECT_TRUE(testing::SameColours(*atRest, *Frame())) << "back at rest, the colours it drew itself";

    // A change of its own state is pictured again at the next frame.
    panel->Find("Card")->GetComponent<Image>()->SetColor(Color::Rgba8(120, 200, 120));
    snapshot->Repicture();
    ASSERT_TRUE(FramesUntilPictured());
    EXPECT_EQ(app.ui().work().pictures, 2);
    const testing::SurfaceCopy repictured = testing::CopyOf(*Frame());
    EXPECT_FALSE(testing::SameColours(*atRest, *repictured));
    snapshot->Release();
    app.RunFrames(1);
    EXPECT_TRUE(testing::SameColours(*repictured, *Frame())) << "the new picture shows the new colour";
}

}  // namespace
}  // namespace gridlark::platform
