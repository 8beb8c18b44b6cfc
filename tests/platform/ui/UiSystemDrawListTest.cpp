// The draw list is built incrementally: a change through any kind of setter reaches the next frame's
// list, which is then the list built from scratch; a frame pays only for what changed in it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "support/TestApp.h"

namespace gridlark::platform {
namespace {

// A group holding a row laid out by a layout group (its icon in a group of its own), a mask over a fixed-size
// child, a nested canvas sorted above the rest, and a text that only ever had its text set.
struct Scene {
    // Member initialisers run before this body and in declaration order, so the app is up and the
    // root canvas exists by the time the objects are added. RowImage() needs panel, which is why
    // the panel is made first.
    Scene() {
        panel = ui::CreateObject(canvas->gameObject(), "Panel");
        ui::Place(panel, {0.5f, 0.5f}, {0, 400}, {900, 200});
        group = panel->AddComponent<CanvasGroup>();
        row = panel->AddComponent<HorizontalLayoutGroup>();
        row->SetSpacing(20);
        // The row sets its children's widths but not their heights. That is why the children below
        // get a sizeDelta of 0 by 100: the height is theirs, and the width comes from the layout.
        row->SetChildControlSize(true, false);
        icon = RowImage("Icon", Color::Rgba8(200, 40, 40));
        inner = icon->gameObject()->AddComponent<CanvasGroup>();
        label = ui::CreateText(panel, "Label", "10:42", 48, Color::Black());
        // The label has no LayoutElement, so its width follows its text, and a longer text pushes
        // the tail along.
        label->rectTransform().SetSizeDelta({0, 100});
        tail = RowImage("Tail", Color::Rgba8(40, 40, 200));

        window = ui::CreateObject(canvas->gameObject(), "Window");
        ui::Place(window, {0.5f, 0.5f}, {0, -200}, {400, 300});
        window->AddComponent<RectMask>();
        clipped = ui::CreateImage(window, "Clipped", Color::Rgba8(40, 160, 40));
        // The image is wider than its window, 600 against 400, so the mask cuts 100 off each side.
        // Resizing the mask or switching it off therefore changes what is drawn.
        ui::Place(clipped->gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 200});

        GameObject* top = ui::CreateObject(canvas->gameObject(), "Top");
        ui::Place(top, {0.5f, 0.5f}, {0, -300}, {300, 300});
        overlayCanvas = top->AddComponent<Canvas>();
        // With its own order of 5 this canvas draws above the root canvas. The sorting cases take
        // that away, by a negative order or by switching the override off.
        overlayCanvas->SetOverrideSorting(true);
        overlayCanvas->SetSortingOrder(5);
        overlay = ui::CreateImage(top, "Overlay", Color::Rgba8(250, 200, 0));

        GameObject* note = ui::CreateObject(canvas->gameObject(), "Note");
        ui::Place(note, {0.5f, 0.5f}, {0, -700}, {600, 100});
        // The component is added directly and given nothing but a text, so that a case can set its
        // colour for the first time.
        plain = note->AddComponent<Text>();
        plain->SetText("Note");
        // Layout and the first draw lists are done before a test takes its starting point.
        app.RunFrames(2);
    }

    Image* RowImage(const std::string& name, Color color) {
        Image* image = ui::CreateImage(panel, name, color);
        image->rectTransform().SetSizeDelta({0, 100});
        image->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(120);
        return image;
    }

    // The list the next frame would draw if no frame had come before.
    DrawList FromScratch() {
        // Dropping the kept state first forces a full build, and the result goes into a list of
        // its own. This is the reference that the incremental list has to equal.
        app.ui().RebuildFromScratch();
        DrawList list;
        app.ui().BuildDrawList(list);
        return list;
    }

    // Has to stay ahead of canvas, whose initialiser already creates objects.
    testing::TestApp app;
    Canvas* canvas = ui::CreateRootCanvas("Canvas");
    GameObject* panel;
    CanvasGroup* group;
    CanvasGroup* inner;  // on the icon
    HorizontalLayoutGroup* row;
    Image* icon;
    Text* label;
    Image* tail;
    GameObject* window;
    Image* clipped;
    Canvas* overlayCanvas;
    Image* overlay;
    Text* plain;
};

// Each case changes a fresh scene through one kind of setter and compares three lists: the one
// before, the one after, and one built from scratch. A new setter that affects drawing belongs in
// this table, since a missed invalidation shows up here as a stale list.
TEST(UiSystemDrawListTest, EveryKindOfChangeReachesTheNextFramesDrawList) {
    auto circle = std::make_shared<Sprite>();
    circle->shape = {ShapeKind::Circle, 0, 0};
    const struct {
        const char* name;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"colour", [&](Scene& s) { s.icon->SetColor(Color::Rgba8(10, 200, 10)); }},
        {"tint", [&](Scene& s) { s.icon->CrossFadeAlpha(0.5f, 0); }},
        {"sprite", [&](Scene& s) { s.icon->SetSprite(circle); }},
        {"shape", [&](Scene& s) { s.tail->SetRoundedBox(30); }},
        {"fill", [&](Scene& s) { s.tail->SetFillAmount(0.5f); }},
        {"shadow", [&](Scene& s) { s.tail->SetShadow(Color::Black().WithAlpha(0.3f)); }},
        {"text", [&](Scene& s) { s.label->SetText("A longer label that moves the tail"); }},
        {"font size", [&](Scene& s) { s.label->SetFontSize(64); }},
        {"text colour", [&](Scene& s) { s.label->SetColor(Color::White()); }},
        {"the first colour of a text", [&](Scene& s) { s.plain->SetColor(Color::White()); }},
        {"bold", [&](Scene& s) { s.label->SetBold(true); }},
        {"a graphic hidden", [&](Scene& s) { s.icon->gameObject()->SetActive(false); }},
        {"a graphic switched off", [&](Scene& s) { s.tail->SetEnabled(false); }},
        {"a parent hidden", [&](Scene& s) { s.panel->SetActive(false); }},
        {"a parent moved",
         [&](Scene& s) {
             // Only the parent is touched, yet its children's graphics must move with it, so the
             // change has to reach everything below the panel.
             s.panel->rectTransform().SetAnchoredPosition({50, 300});
         }},
        {"a parent scaled",
         [&](Scene& s) {
             s.panel->rectTransform().SetLocalScale({0.5f, 0.5f});
         }},
        {"a parent rotated", [&](Scene& s) { s.panel->rectTransform().SetRotation(10); }},
        {"a parent resized",
         [&](Scene& s) {
             s.panel->rectTransform().SetSizeDelta({700, 200});
         }},
        {"a child's layout size",
         [&](Scene& s) { s.icon->GetComponent<LayoutElement>()->SetPreferredWidth(300); }},
        {"layout spacing", [&](Scene& s) { s.row->SetSpacing(80); }},
        {"layout padding",
         [&](Scene& s) {
             s.row->SetPadding({40, 0, 0, 0});
         }},
        {"sibling order", [&](Scene& s) { s.tail->gameObject()->SetAsFirstSibling(); }},
        {"another parent", [&](Scene& s) { s.tail->gameObject()->SetParent(s.window); }},
        {"group opacity", [&](Scene& s) { s.group->SetAlpha(0.4f); }},
        {"a group hiding its text", [&](Scene& s) { s.group->SetAlpha(0); }},
        {"a text changed and moved while its group hid it",
         [&](Scene& s) {
             // The frames in between matter: the first makes the group hidden, and the second
             // passes over the label while its text and place change. Showing the group again must
             // then bring in both changes, not the label as it was last drawn.
             s.group->SetAlpha(0);
             s.app.RunFrames(1);
             s.label->SetText("Back");
             s.panel->rectTransform().SetAnchoredPosition({30, 380});
             s.app.RunFrames(1);
             s.group->SetAlpha(1);
         }},
        {"an inner group's opacity", [&](Scene& s) { s.inner->SetAlpha(0.4f); }},
        {"an inner group on its own",
         [&](Scene& s) {
             // The inner group stops taking the 0.4 from the panel's group, so the icon keeps its
             // full opacity while the label and the tail fade.
             s.group->SetAlpha(0.4f);
             s.inner->SetIgnoreParentGroups(true);
         }},
        {"canvas sorting order", [&](Scene& s) { s.overlayCanvas->SetSortingOrder(-5); }},
        {"canvas sorting off", [&](Scene& s) { s.overlayCanvas->SetOverrideSorting(false); }},
        {"a mask resized",
         [&](Scene& s) {
             s.window->rectTransform().SetSizeDelta({200, 300});
         }},
        {"a mask switched off", [&](Scene& s) { s.window->GetComponent<RectMask>()->SetEnabled(false); }},
        {"a new graphic", [&](Scene& s) { ui::CreateImage(s.window, "New", Color::Black()); }},
        {"a graphic destroyed", [&](Scene& s) { Destroy(s.overlay->gameObject()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A scene per case keeps one change from hiding or causing another.
        Scene scene;
        // Taken as a copy, because the frames that follow replace the last draw list.
        const std::vector<DrawCommand> before = scene.app.ui().lastDrawList().commands;
        c.change(scene);
        scene.app.RunFrames(2);  // a destroyed object goes at the end of its frame
        const std::vector<DrawCommand> after = scene.app.ui().lastDrawList().commands;
        // Without this a case that changes nothing visible would pass the comparison below and
        // prove nothing.
        EXPECT_NE(after, before) << "the change shows";
        EXPECT_EQ(after, scene.FromScratch().commands) << "nothing stale";
    }
}

// Counts the work of single frames: walks of the hierarchy, graphics populated and rects
// refreshed. The cases share one scene and run in order, so each starts from the state the
// previous one left, and moving or adding a case can change the counts of those after it.
TEST(UiSystemDrawListTest, AFramePaysOnlyForWhatChanged) {
    Scene s;
    testing::TestApp& app = s.app;
    // Graphics: icon, label, tail in the panel; clipped; overlay.
    const struct {
        const char* name;
        std::function<void()> change;
        // Exact counts for one frame, not upper limits. The panel's opacity costs 3, for icon,
        // label and tail, but 2 when it falls to 0, because the hidden label is passed over. New
        // text in the visible label costs 1 as long as the tail stays where it is.
        int64_t walks, populated, refreshed;
    } cases[] = {
        {"nothing", [] {}, 0, 0, 0},
        {"a colour", [&] { s.icon->SetColor(Color::White()); }, 0, 1, 0},
        {"a group's opacity", [&] { s.group->SetAlpha(0.5f); }, 0, 3, 0},
        {"a clock's text", [&] { s.label->SetText("10:43"); }, 0, 1, 0},
        {"a moved panel",
         [&] {
             // Four rects are refreshed, the panel's and those of its three children, but only the
             // three children have graphics to populate.
             s.panel->rectTransform().SetAnchoredPosition({0, 420});
         },
         0, 3, 4},
        {"a hidden graphic", [&] { s.overlay->gameObject()->SetActive(false); }, 1, 0, 0},
        // A text its group hides is not looked at, until the group shows it again.
        {"a group hiding its text", [&] { s.group->SetAlpha(0); }, 0, 2, 0},
        {"the group showing it as before", [&] { s.group->SetAlpha(0.5f); }, 0, 3, 0},
        {"the group hiding it again", [&] { s.group->SetAlpha(0); }, 0, 2, 0},
        {"a hidden text's new text", [&] { s.label->SetText("10:44"); }, 0, 0, 0},
        {"the group showing it again", [&] { s.group->SetAlpha(0.5f); }, 0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters keep running over the life of the app, so the cost of a frame is the
        // difference between two readings. The refresh count is static and shared by all rects, so
        // it is read the same way.
        const UiSystem::Work before = app.ui().work();
        const int64_t refreshesBefore = RectTransform::refreshCount();
        const std::vector<DrawCommand> drawnBefore = app.ui().lastDrawList().commands;
        c.change();
        app.engine().MarkDirty();  // a frame is drawn even when nothing changed
        app.RunFrames(1);
        EXPECT_EQ(app.ui().work().walks - before.walks, c.walks);
        EXPECT_EQ(app.ui().work().populatedGraphics - before.populatedGraphics, c.populated);
        EXPECT_EQ(RectTransform::refreshCount() - refreshesBefore, c.refreshed);
        // A frame that walked and populated nothing has to repeat the previous list exactly. This
        // applies to the case without a change and to the new text of a hidden label.
        if (c.walks + c.populated == 0) {
            EXPECT_EQ(app.ui().lastDrawList().commands, drawnBefore);
        }
    }
}

}  // namespace
}  // namespace gridlark::platform
