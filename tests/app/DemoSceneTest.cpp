#include <gtest/gtest.h>

#include "app/DemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RecyclingList.h"
#include "support/TestApp.h"

namespace gridlark {
namespace {

using namespace platform;

class DemoSceneTest : public ::testing::Test {
protected:
    testing::TestApp app{{.width = 540, .height = 960}};
    void SetUp() override {
        app.engine().scenes().RegisterScene(kDemoSceneName, BuildDemoScene);
        app.engine().scenes().LoadScene(kDemoSceneName);
        app.RunFrames(2);
    }
    GameObject* Find(const char* path) { return app.engine().scenes().Find(path); }
};

TEST_F(DemoSceneTest, PopupOpensAboveEverythingAndCloses) {
    GameObject* popup = Find("DemoCanvas/Popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->activeSelf());
    ASSERT_TRUE(app.Click(Find("DemoCanvas/ShowPopup")));
    EXPECT_TRUE(popup->activeSelf());
    // The dimmed layer takes taps meant for the board below it.
    GameObject* cell = Find("DemoCanvas/BoardCard/Board/Box_4/Cell_4_4");
    EXPECT_EQ(app.events().Raycast(app.ScreenCenterOf(cell)), Find("DemoCanvas/Popup/Dim"));
    ASSERT_TRUE(app.Click(Find("DemoCanvas/Popup/Card/Close")));
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(app.events().Raycast(app.ScreenCenterOf(cell)), cell);
}

TEST_F(DemoSceneTest, ThousandRowListKeepsOnlyAFewRows) {
    auto* list = Find("DemoCanvas/ListFrame/List")->GetComponent<RecyclingList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCells(), 1000);
    EXPECT_LT(list->activeCells().size(), 10u);
    list->JumpToDataIndex(900);
    app.RunFrames(1);
    EXPECT_EQ(list->activeCells().front()->dataIndex, 898);  // rows of 96 + 10: two rows fit in the margin
    EXPECT_LT(list->activeCells().size() + list->recycledCount(), 12u);
}

}  // namespace
}  // namespace gridlark
