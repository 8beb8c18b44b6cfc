/*
 * Runs the tween helpers on real UI objects under a root canvas and checks what they leave in the
 * widgets. A helper starts a tween in the engine's tween system, the test app's frames move it on,
 * and the assertions read the value back through the widget's own getters. The tests control how
 * much time passes, so a check between two advances sees a tween part-way. End values are compared
 * exactly, except for the scroll position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiTweens.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

class UiTweensTest : public ::testing::Test {
  protected:
    // The order of these members matters: the canvas is created in the app and the tween system is
    // borrowed from its engine, so the app has to be constructed first and destroyed last.
    testing::TestApp app;
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    Tweens& tweens = app.engine().tweens();
};

// Each helper, started half-way through another value, reaches its end value exactly.
TEST_F(UiTweensTest, EveryTargetReachesItsEndValue) {
    auto* group = ui::CreateStretched(root, "Group")->AddComponent<CanvasGroup>();
    Image* image = ui::CreateImage(root, "Image", Color::White());
    Text* text = ui::CreateText(root, "Text", "12", 40, Color::Black());
    RectTransform& rect = image->rectTransform();
    auto* element = image->gameObject()->AddComponent<LayoutElement>();

    struct Case {
        std::string name;
        std::function<TweenHandle()> start;
        std::function<bool()> reached;
    };
    const Color blue = Color::Rgba8(79, 107, 237);
    // The cases run in this order on shared objects, and the position cases build on each other:
    // Move ends at (30, -40), MoveX changes that to (90, -40) and MoveY to (90, 12). Reordering
    // them breaks the expected values.
    const std::vector<Case> cases = {
        {"group alpha", [&] { return tween::Fade(group, 0.25f, 0.3); },
         [&] { return group->alpha() == 0.25f; }},
        {"image colour", [&] { return tween::Color(image, blue, 0.3); },
         [&] { return image->color() == blue; }},
        {"text alpha", [&] { return tween::Fade(text, 0.5f, 0.3); }, [&] { return text->color().a == 0.5f; }},
        {"text colour", [&] { return tween::Color(text, blue, 0.3); }, [&] { return text->color() == blue; }},
        {"scale", [&] { return tween::Scale(rect, 1.5f, 0.3); },
         [&] {
             return rect.localScale() == Vector2{1.5f, 1.5f};
         }},
        {"position",
         [&] {
             return tween::Move(rect, {30, -40}, 0.3);
         },
         [&] {
             return rect.anchoredPosition() == Vector2{30, -40};
         }},
        {"position x", [&] { return tween::MoveX(rect, 90, 0.3); },
         [&] {
             return rect.anchoredPosition() == Vector2{90, -40};
         }},
        {"position y", [&] { return tween::MoveY(rect, 12, 0.3); },
         [&] {
             return rect.anchoredPosition() == Vector2{90, 12};
         }},
        {"size",
         [&] {
             return tween::Size(rect, {300, 120}, 0.3);
         },
         [&] {
             return rect.sizeDelta() == Vector2{300, 120};
         }},
        {"rotation", [&] { return tween::Rotate(rect, 90, 0.3); }, [&] { return rect.rotation() == 90; }},
        {"min size",
         [&] {
             return tween::MinSize(element, {80, 44}, 0.3);
         },
         [&] { return element->minWidth() == 80 && element->minHeight() == 44; }},
    };
    for (const Case& c : cases) {
        TweenHandle tween = c.start();
        // Three frames must stay well below the 0.3 s duration. The 0.35 s that follow are longer
        // than a whole tween, so it ends however long those frames were.
        app.RunFrames(3);
        EXPECT_FALSE(c.reached()) << c.name << " should still be moving";
        app.Advance(0.35);
        EXPECT_TRUE(c.reached()) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
    }
}

TEST_F(UiTweensTest, ScrollPositionMovesTheContent) {
    auto* view = ui::CreateObject(root, "View");
    view->rectTransform().SetSizeDelta({400, 400});
    auto* content = ui::CreateObject(view, "Content");
    content->rectTransform().SetAnchors({0, 1}, {1, 1});
    content->rectTransform().SetPivot({0.5f, 1});
    // The content is as wide as the view and 2000 high in a view of 400, which leaves 1600 to
    // scroll.
    content->rectTransform().SetSizeDelta({0, 2000});
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = &content->rectTransform();
    scroll->SetVerticalNormalizedPosition(1);
    app.RunFrames(1);
    // With linear easing, 0.2 s of 0.4 s is half the way from 1 to 0, hence 0.5; the wide
    // tolerance allows for whole frames.
    tween::ScrollVertical(scroll, 0, 0.4).SetEase(Ease::Linear);
    app.Advance(0.2);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 0.1f);
    app.Advance(0.3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(UiTweensTest, FreeingTheObjectKillsItsTweens) {
    Image* image = ui::CreateImage(root, "Image", Color::White());
    auto* group = image->gameObject()->AddComponent<CanvasGroup>();
    // Three different targets, a transform, an image and a group, hang on one object. Their
    // one-second duration keeps them from ending by themselves within these few frames.
    tween::Move(image->rectTransform(), {500, 0}, 1);
    tween::Color(image, Color::Black(), 1);
    tween::Fade(group, 0, 1);
    app.RunFrames(2);
    EXPECT_EQ(tweens.ActiveCount(), 3u);
    Destroy(image->gameObject());
    app.RunFrames(2);  // the sanitizer build fails here if a setter still reached the freed object
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(UiTweensTest, PunchSettlesBackOnTheStartValue) {
    Image* image = ui::CreateImage(root, "Image", Color::White());
    RectTransform& rect = image->rectTransform();
    tween::PunchScale(rect, {0.2f, 0.2f}, 0.4, 4);
    tween::PunchRotation(rect, 15, 0.4, 4);
    app.Advance(0.1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_NE(rect.localScale(), (Vector2{1, 1}));
    app.Advance(0.4);
    EXPECT_EQ(rect.localScale(), (Vector2{1, 1}));
    EXPECT_EQ(rect.rotation(), 0);
}

}  // namespace
}  // namespace gridlark::platform
