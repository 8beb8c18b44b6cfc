/*
 * Checks how pointer, touch, mouse and back-key input finds its target and becomes clicks, drags
 * or back events. Tests either ask the event system directly what lies under a screen point, or
 * send presses and releases and count the callbacks of buttons made by the fixture. A hit depends
 * on draw order, canvas sorting, groups, masks and raycast flags; what follows depends on the
 * button's state and on where the pointer is released. Changes to the scene are followed by a
 * frame before a direct raycast, so that the query sees them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

// Screen 1080 x 1920 at scale 1: screen y = 1920 - canvas y.
class EventSystemTest : public ::testing::Test {
  protected:
    testing::TestApp app;
    Canvas* canvas = ui::CreateRootCanvas("Canvas");

    // center is in canvas units from the parent's bottom-left corner, as the pivot is moved to the
    // middle. The listener keeps only the pointer, so the counter has to live for as long as the
    // button can be clicked.
    Button* MakeButton(GameObject* parent, const std::string& name, Vector2 center, Vector2 size,
                       int* clicks) {
        Button* b = ui::CreateButton(parent, name, "", Color::White(), Color::Black());
        ui::Place(b->gameObject(), {0, 0}, center, size);
        b->rectTransform().SetPivot({0.5f, 0.5f});
        b->onClick.AddListener([clicks] { ++*clicks; });  // kept by the button alone
        return b;
    }
    std::vector<Subscription> subs;
};

TEST_F(EventSystemTest, TopmostTargetInDrawOrderTakesTheHit) {
    int back = 0, front = 0;
    Button* b = MakeButton(canvas->gameObject(), "Back", {300, 300}, {200, 200}, &back);
    Button* f = MakeButton(canvas->gameObject(), "Front", {300, 300}, {100, 100}, &front);
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({300, 1620}), f->gameObject());
    // Back spans x 200 to 400 and Front 250 to 350, so x 220 meets Back alone, while 300 meets
    // both.
    EXPECT_EQ(app.events().Raycast({220, 1620}), b->gameObject());
    EXPECT_EQ(app.events().RaycastAll({300, 1620}),
              (std::vector<GameObject*>{f->gameObject(), b->gameObject()}));
    EXPECT_EQ(app.events().Raycast({600, 600}), nullptr);

    f->gameObject()->SetAsFirstSibling();  // now drawn first, so below
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({300, 1620}), b->gameObject());
}

TEST_F(EventSystemTest, SortingOrderOfCanvasesDecidesAcrossCanvases) {
    int low = 0, high = 0, lifted = 0;
    // Sorting order 10 puts this canvas above the fixture's one, even though the Low button is
    // created after High.
    Canvas* top = ui::CreateRootCanvas("Top", 10);
    Button* h = MakeButton(top->gameObject(), "High", {300, 300}, {200, 200}, &high);
    MakeButton(canvas->gameObject(), "Low", {300, 300}, {200, 200}, &low);
    // A nested canvas with override sorting lifts an element of the lower canvas above everything.
    Button* l = MakeButton(canvas->gameObject(), "Lifted", {300, 300}, {50, 50}, &lifted);
    app.TapAt(300, 1620);
    EXPECT_EQ(high, 1);
    auto* nested = l->gameObject()->AddComponent<Canvas>();
    nested->SetOverrideSorting(true);
    nested->SetSortingLayerName("UI");
    nested->SetSortingOrder(800);
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({300, 1620}), h->gameObject())
        << "a nested canvas needs its own raycaster";
    l->gameObject()->AddComponent<GraphicRaycaster>();
    app.TapAt(300, 1620);
    EXPECT_EQ(lifted, 1);
    // Still one click in all: the second tap went to the lifted button and did not also reach the
    // two below it.
    EXPECT_EQ(high + low, 1);
}

TEST_F(EventSystemTest, CanvasGroupsBlockOrPassHits) {
    int under = 0, over = 0;
    MakeButton(canvas->gameObject(), "Under", {500, 500}, {300, 300}, &under);
    auto* overlay = ui::CreateStretched(canvas->gameObject(), "Overlay");
    auto* group = overlay->AddComponent<CanvasGroup>();
    Button* o = MakeButton(overlay, "Over", {500, 500}, {300, 300}, &over);

    app.TapAt(500, 1420);
    EXPECT_EQ(over, 1);
    // Only this tap reaches Under. With blocking back on and interaction off, the next tap is
    // swallowed, so both counters stay at 1.
    group->SetBlocksRaycasts(false);  // hits pass through to what lies below
    app.TapAt(500, 1420);
    EXPECT_EQ(under, 1);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // still blocks, but its button does nothing
    app.TapAt(500, 1420);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);
    EXPECT_FALSE(o->IsInteractable());
    // A nested group that ignores its parents cannot make a non-interactable subtree usable past itself...
    auto* inner = o->gameObject()->AddComponent<CanvasGroup>();
    // The button now answers to its own group alone, so it works again although the overlay's
    // group is still not interactable.
    inner->SetIgnoreParentGroups(true);
    EXPECT_TRUE(o->IsInteractable());
    app.TapAt(500, 1420);
    EXPECT_EQ(over, 2);
}

TEST_F(EventSystemTest, HiddenClippedAndNonTargetGraphicsAreNotHit) {
    int clicks = 0;
    auto* mask = ui::CreateObject(canvas->gameObject(), "Mask");
    ui::Place(mask, {0, 0}, {0, 0}, {200, 200});
    mask->AddComponent<RectMask>();
    // The mask shows x 0 to 200 and the button spans 0 to 400, so x 100 is a hit and x 300 lies on
    // the clipped half. Screen y 1820 is canvas y 100, the button's middle.
    Button* b = MakeButton(mask, "Wide", {200, 100}, {400, 100}, &clicks);  // half outside the mask
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({100, 1820}), b->gameObject());
    EXPECT_EQ(app.events().Raycast({300, 1820}), nullptr);
    b->GetComponent<Image>()->SetRaycastTarget(false);
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({100, 1820}), nullptr);
    b->GetComponent<Image>()->SetRaycastTarget(true);
    mask->SetActive(false);
    app.RunFrames(1);
    EXPECT_EQ(app.events().Raycast({100, 1820}), nullptr);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameTarget) {
    int a = 0, b = 0, downs = 0, ups = 0;
    Button* first = MakeButton(canvas->gameObject(), "A", {200, 200}, {100, 100}, &a);
    MakeButton(canvas->gameObject(), "B", {600, 200}, {100, 100}, &b);
    subs.push_back(first->onPointerDown.Subscribe([&] { ++downs; }));
    subs.push_back(first->onPointerUp.Subscribe([&] { ++ups; }));
    app.RunFrames(1);
    app.events().PointerDown(0, {200, 1720});
    // Released over B after a press on A: neither is clicked, but A still gets its pointer-up, so
    // a pressed look can end.
    app.events().PointerUp(0, {600, 1720});
    EXPECT_EQ(a + b, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    app.events().PointerDown(0, {200, 1720});
    // A release 10 pixels off in both directions is still inside the 100-pixel button and counts
    // as a click.
    app.events().PointerUp(0, {210, 1710});
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(app.Click(first->gameObject()));
    EXPECT_EQ(a, 2);
    first->SetInteractable(false);
    // The click still finds the button, hence true; a disabled button takes the hit and only holds
    // back its callback.
    EXPECT_TRUE(app.Click(first->gameObject()));
    EXPECT_EQ(a, 2);
}

TEST_F(EventSystemTest, AButtonKeepsItsClickListenersUntilTheyAreRemovedOrTheButtonIsDestroyed) {
    int clicks = 0, held = 0;
    Button* button = MakeButton(canvas->gameObject(), "A", {200, 200}, {100, 100}, &clicks);
    // Subscribe hands back a handle that the caller keeps, whereas AddListener leaves ownership
    // with the event. That difference decides what RemoveAllListeners may drop.
    Subscription outside = button->onClick.Subscribe([&] { ++held; });
    auto capture = std::make_shared<int>();
    const std::weak_ptr<int> captured = capture;
    // Moving the pointer into the lambda makes the listener its sole owner, so the weak pointer
    // expires exactly when the listener is freed.
    button->onClick.AddListener([capture = std::move(capture)] {});
    ASSERT_TRUE(app.Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);

    button->onClick.RemoveAllListeners();
    EXPECT_TRUE(captured.expired()) << "a removed listener is freed";
    ASSERT_TRUE(app.Click(button->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(held, 2) << "a held subscription is no listener of the button's";

    auto again = std::make_shared<int>();
    const std::weak_ptr<int> capturedAgain = again;
    button->onClick.AddListener([again = std::move(again)] {});
    Destroy(button->gameObject());
    app.RunFrames(1);
    EXPECT_TRUE(capturedAgain.expired()) << "the listeners go with the button";
}

// The content is 2000 high in a 400 view, so a drag of 150 stays well within its scroll range, and
// with inertia off the content stops exactly where the finger does.
TEST_F(EventSystemTest, DragTakenByAScrollViewCancelsTheButtonPress) {
    auto* view = ui::CreateImage(canvas->gameObject(), "View", Color::Clear())->gameObject();
    ui::Place(view, {0, 0}, {0, 0}, {400, 400});
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = ui::CreateObject(view, "Content");
    ui::Place(content, {0, 1}, {0, 0}, {400, 2000});
    scroll->content = &content->rectTransform();
    scroll->inertia = false;
    int clicks = 0, ups = 0;
    Button* b = MakeButton(content, "Row", {200, -100}, {300, 100}, &clicks);
    // Moves the anchor from MakeButton's bottom-left to the content's top-left, so that the row's
    // centre lies 100 below the top edge.
    b->rectTransform().SetAnchors({0, 1}, {0, 1});
    subs.push_back(b->onPointerUp.Subscribe([&] { ++ups; }));
    app.RunFrames(1);
    const Vector2 center = app.ScreenCenterOf(b->gameObject());
    // Screen y grows downwards while canvas y grows upwards, so -150 on the screen becomes +150 in
    // the content's anchored position.
    app.Drag(center, center + Vector2{0, -150});  // drag up by 150 pixels
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1) << "the press ends once, when the drag starts";
    EXPECT_NEAR(content->rectTransform().anchoredPosition().y, 150, 1e-3);
    app.TapAt(center.x, center.y - 150);  // the row moved up with the content
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ObjectDestroyedDuringAPressIsForgotten) {
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), "Gone", {200, 200}, {100, 100}, &clicks);
    app.RunFrames(1);
    app.events().PointerDown(0, {200, 1720});
    Destroy(b->gameObject());
    // Carries out the destruction between press and release, so the event system must have dropped
    // its record of the pressed button by then.
    app.RunFrames(1);
    app.events().PointerUp(0, {200, 1720});  // must not touch the freed object
    EXPECT_EQ(clicks, 0);
}

// The listener runs inside PointerUp, so the scene changes while the release is still being
// handled. The name is checked without another frame, which shows that the load did not wait for
// one.
TEST_F(EventSystemTest, AClickThatLoadsAnotherSceneAtOnceLeavesNothingFreedUnderTheFinger) {
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), "Restart", {200, 200}, {100, 100}, &clicks);
    SceneManager& scenes = app.engine().scenes();
    scenes.RegisterScene("Next", [] {});
    b->onClick.AddListener([&scenes] { scenes.LoadScene("Next"); });  // outside a frame: at once
    app.RunFrames(1);
    app.events().PointerDown(1, {200, 1720});
    app.events().PointerUp(1, {200, 1720});  // the lifted finger leaves the freed button unvisited
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scenes.ActiveSceneName(), "Next");
}

TEST_F(EventSystemTest, StateTintFollowsPressAndDisable) {
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), "Tinted", {200, 200}, {100, 100}, &clicks);
    b->colors.pressedColor = Color::Rgba8(100, 100, 100);
    // Without a fade the tint has to be right as soon as PointerDown returns, with no frame in
    // between. The later fade of 0.1 s does need time, and 0.2 s takes it past its end.
    b->colors.fadeDuration = 0;
    auto* image = b->GetComponent<Image>();
    app.RunFrames(1);
    app.events().PointerDown(0, {200, 1720});
    EXPECT_EQ(image->tint(), b->colors.pressedColor);
    EXPECT_EQ(image->color(), Color::White()) << "the authored colour is kept";
    app.events().PointerUp(0, {200, 1720});
    b->colors.fadeDuration = 0.1f;
    b->SetInteractable(false);
    app.Advance(0.2);
    EXPECT_EQ(image->tint(), b->colors.disabledColor);
}

TEST_F(EventSystemTest, BackKeyFromEscapeAndTheSystemBackKey) {
    int backs = 0;
    auto sub = app.events().OnBackKey.Subscribe([&] { ++backs; });
    // Only the scancode is set, so back must be recognised without a keycode. These two and
    // PressBack make the three counted below.
    for (SDL_Scancode code : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = code;
        EXPECT_TRUE(app.events().HandleSdlEvent(e));
    }
    app.PressBack();
    EXPECT_EQ(backs, 3);
}

TEST_F(EventSystemTest, TouchAndMouseEventsBecomeClicks) {
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Target", {540, 960}, {200, 200}, &clicks);
    app.RunFrames(1);
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    // SDL gives touch positions as fractions of the window: 0.5 of 1080 x 1920 is (540, 960), the
    // button's centre. Mouse positions further down are in pixels.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    app.events().HandleSdlEvent(e);
    // The same event is reused, so finger 3 both presses and releases; matching ids make it one
    // click.
    e.type = SDL_FINGERUP;
    app.events().HandleSdlEvent(e);
    EXPECT_EQ(clicks, 1);
    // Mouse events that SDL makes up from touches are ignored (no double click).
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.which = SDL_TOUCH_MOUSEID;
    m.button.button = SDL_BUTTON_LEFT;
    m.button.x = 540;
    m.button.y = 960;
    EXPECT_FALSE(app.events().HandleSdlEvent(m));
    // The same press from a real mouse id is accepted, and its release brings the count to 2.
    m.button.which = 0;
    app.events().HandleSdlEvent(m);
    m.type = SDL_MOUSEBUTTONUP;
    app.events().HandleSdlEvent(m);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace gridlark::platform
