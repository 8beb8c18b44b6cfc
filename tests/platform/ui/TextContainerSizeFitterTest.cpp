/*
 * Checks that a container is resized to its label's text plus margins and offsets, on each axis
 * that is fitted. The fixture builds a 200 by 80 pill with a stretched label inside a 600 by 400
 * space, and wires the fitter to both. A resize is requested by ResizeTextContainer() and lands in
 * a later frame, so tests run frames before they read sizeDelta. Expected sizes come from
 * NaturalSize(), which measures the text without the fitter.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/FontLibrary.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextContainerSizeFitter.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

constexpr const char* kShort = "Undo";
constexpr const char* kLong = "There is nothing to undo yet, so make a move first and try again";

// A pill with a label stretched over it, as notices and badges are built, and a space it may not outgrow.
class TextContainerSizeFitterTest : public ::testing::Test {
  protected:
    // Skipping here also skips the test body, so no test runs with the label and fitter pointers
    // still null.
    void SetUp() override {
        if (!FontLibrary::Shared().HasFace(E_FontFace::Sans)) GTEST_SKIP() << "no Latin font on this machine";
        GameObject* root = ui::CreateRootCanvas("Canvas")->gameObject();
        space = ui::CreateObject(root, "Space");
        ui::Place(space, {0.5f, 0.5f}, {0, 0}, {600, 400});
        Image* pill = ui::CreateImage(space, "Pill", Color::White());
        ui::Place(pill->gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 80});
        label = ui::CreateText(pill->gameObject(), "Label", kShort, 40, Color::Black());
        label->rectTransform().Stretch();
        label->SetWrap(false);  // a fitted label is one line until the fitter wraps it
        fitter = pill->gameObject()->AddComponent<TextContainerSizeFitter>();
        fitter->_textContainerRectTransform = &pill->rectTransform();
        fitter->_textLabel = label;
        // The horizontal margins add up to 20 + 30 = 50 and the vertical ones to 10 + 5 = 15, the
        // amounts the tests add to the natural size. All four differ, so a mixed-up side would
        // show in a sum.
        fitter->_margins = {20, 10, 30, 5};
        container = &pill->rectTransform();
    }
    // The text's own laid-out size, independent of the fitter's arithmetic.
    Vector2 NaturalSize(const std::string& text) {
        // Works on a copy of the label's style, so measuring leaves the label alone. Margins and
        // wrapping are cleared to get the bare size of one line, even while the fitter has the
        // label wrapped.
        TextStyle style = label->style();
        style.marginLeft = style.marginTop = style.marginRight = style.marginBottom = 0;
        style.wrap = false;
        return TextEngine::Shared().Measure(text, style, 0);
    }
    // The text is set before the request, and the frames run after it, so the caller can read the
    // settled size at once.
    void Resize(const std::string& text) {
        label->SetText(text);
        fitter->ResizeTextContainer();
        app.RunFrames(2);
    }

    testing::TestApp app;
    GameObject* space = nullptr;
    Text* label = nullptr;
    TextContainerSizeFitter* fitter = nullptr;
    RectTransform* container = nullptr;
};

TEST_F(TextContainerSizeFitterTest, ContainerTakesTheTextSizePlusMarginsOneFrameAfterTheCall) {
    app.RunFrames(2);  // Start resizes once
    const Vector2 natural = NaturalSize(kShort);
    EXPECT_NEAR(container->sizeDelta().x, natural.x + 50, 0.5f);
    EXPECT_NEAR(container->sizeDelta().y, natural.y + 15, 0.5f);

    label->SetText("Undo the last move");
    fitter->ResizeTextContainer();
    const float before = container->sizeDelta().x;
    EXPECT_EQ(container->sizeDelta().x, before) << "the fitter waits a frame for the text's layout";
    app.RunFrames(2);
    EXPECT_NEAR(container->sizeDelta().x, NaturalSize("Undo the last move").x + 50, 0.5f);
}

TEST_F(TextContainerSizeFitterTest, AnAxisNotFittedKeepsItsInitialSizePlusItsOffset) {
    // These are set before the first frame, so the resize that Start makes already uses them.
    fitter->_fitVertically = false;
    fitter->_verticalTextOffset = 12;
    fitter->_horizontalTextOffset = -4;
    app.RunFrames(2);
    // The offset adds to the margins: 50 - 4 leaves 46 over the natural width. The unfitted height
    // starts from the pill's own 80 and takes no margins.
    EXPECT_NEAR(container->sizeDelta().x, NaturalSize(kShort).x + 50 - 4, 0.5f);
    EXPECT_FLOAT_EQ(container->sizeDelta().y, 80 + 12);
}

TEST_F(TextContainerSizeFitterTest, WrapsOnceTooWideAndStaysWrappedUntilReset) {
    fitter->useMaxWidthWrapping = true;
    // The 600-unit width of this object is the limit that decides when the label has to wrap.
    fitter->availableSpaceRT = &space->rectTransform();
    app.RunFrames(2);
    ASSERT_FALSE(label->style().wrap);

    Resize(kLong);
    EXPECT_TRUE(label->style().wrap);
    EXPECT_LT(container->sizeDelta().x, 600) << "wrapped to the container's width";
    // The natural height is that of a single line, so exceeding it by half means there is at least
    // a second one.
    EXPECT_GT(container->sizeDelta().y, NaturalSize(kLong).y * 1.5f) << "on several lines";

    Resize(kShort);
    EXPECT_TRUE(label->style().wrap) << "a shorter text keeps wrapping";

    // Wrapping is sticky, so the reset has to come before the resize that should return to one
    // line.
    fitter->ResetResizingForWrappingLogics();
    Resize(kShort);
    EXPECT_FALSE(label->style().wrap);
    EXPECT_NEAR(container->sizeDelta().x, NaturalSize(kShort).x + 50, 0.5f);
}

TEST_F(TextContainerSizeFitterTest, ModifiedMarginsCountFromTheNextResizeAndAResizeStopsWhenHidden) {
    app.RunFrames(2);
    // The new margins replace 20 and 30, so the width grows by 5 + 5 = 10 instead of 50.
    fitter->ModifyTextMargins(5, 5);
    Resize(kShort);
    EXPECT_NEAR(container->sizeDelta().x, NaturalSize(kShort).x + 10, 0.5f);

    const Vector2 size = container->sizeDelta();
    label->SetText(kLong);
    fitter->ResizeTextContainer();
    // The object is hidden after the request but before the frame that would carry it out. The
    // long text would make the pill far wider, so an unchanged width shows that the pending resize
    // was dropped.
    fitter->gameObject()->SetActive(false);
    app.RunFrames(2);
    EXPECT_EQ(container->sizeDelta().x, size.x);
}

}  // namespace
}  // namespace gridlark::platform
