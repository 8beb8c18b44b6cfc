/*
 * Drives the demo scene by clicks and jumps in an app of 540 by 960. The fixture loads the scene
 * anew for each test, which then finds its objects by path. One test follows a pop-up from opening
 * to closing, another looks for a sprite in a laid-out text, and the last jumps far down a long
 * list to see its rows reused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/DemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "support/TestApp.h"

namespace gridlark {
namespace {

using namespace platform;

class DemoSceneTest : public ::testing::Test {
  protected:
    testing::TestApp app{{.width = 540, .height = 960}};
    void SetUp() override {
        // The scene is registered first because it is loaded by name; the two frames run before a
        // test looks for objects.
        app.engine().scenes().RegisterScene(kDemoSceneName, BuildDemoScene);
        app.engine().scenes().LoadScene(kDemoSceneName);
        app.RunFrames(2);
    }
    GameObject* Find(const char* path) { return app.engine().scenes().Find(path); }
};

TEST_F(DemoSceneTest, PopupOpensAboveEverythingAndCloses) {
    // Find reaches the pop-up though it starts inactive, so one pointer serves through opening and
    // closing.
    GameObject* popup = Find("DemoCanvas/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_TRUE(app.Click(Find("DemoCanvas/ShowPopup")));
    EXPECT_TRUE(popup->activeSelf());
    // The dimmed layer takes taps meant for the board below it, already while it fades in.
    GameObject* cell = Find("DemoCanvas/BoardCard/Board/Box_4/Cell_4_4");
    EXPECT_EQ(app.events().Raycast(app.ScreenCenterOf(cell)), Find("DemoCanvas/Popup/Dim"));
    app.Advance(0.3);
    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha(), 1);
    EXPECT_FLOAT_EQ(Find("DemoCanvas/Popup/Card")->rectTransform().localScale().x, 1);

    ASSERT_TRUE(app.Click(Find("DemoCanvas/Popup/Card/Close")));
    // While it fades out the board can be touched again; then the pop-up is gone.
    EXPECT_EQ(app.events().Raycast(app.ScreenCenterOf(cell)), cell);
    EXPECT_TRUE(popup->activeSelf());
    app.Advance(0.2);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(DemoSceneTest, RichLabelDrawsTheFireSprite) {
    Text* rich = Find("DemoCanvas/RichLabel")->GetComponent<Text>();
    auto block = rich->LayoutNow();
    // A label can be laid out as several runs, so one naming the sprite is enough.
    ASSERT_TRUE(std::any_of(block->runs.begin(), block->runs.end(),
                            [](const TextGlyphRun& run) { return run.spriteName == "fire"; }));
}

TEST_F(DemoSceneTest, ThousandRowListKeepsOnlyAFewRows) {
    auto* list = Find("DemoCanvas/ListFrame/List")->GetComponent<RecyclingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCells(), 1000);
    EXPECT_LT(list->activeCells().size(), 10u);
    list->JumpToDataIndex(900);
    app.RunFrames(1);
    EXPECT_EQ(list->activeCells().front()->dataIndex, 898);  // rows of 96 + 10: two rows fit in the margin
    // Rows in use and rows kept for reuse are counted together: a jump that built new rows beside
    // the old ones would push the sum up.
    EXPECT_LT(list->activeCells().size() + list->recycledCount(), 12u);
}

}  // namespace
}  // namespace gridlark
