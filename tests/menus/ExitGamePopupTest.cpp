// The back key on the dashboard asks whether to leave; "No" keeps the dashboard as it was, "Yes" sends
// the app to the background.
#include <gtest/gtest.h>

#include "foundation/AndroidBackButtonManager.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

class ExitGamePopupTest : public GameScreenFixture {
  protected:
    ExitGamePopupTest() {
        AndroidBackButtonManager::MoveTaskToBack = [this] { ++movedToBack; };
    }
    ~ExitGamePopupTest() override { AndroidBackButtonManager::MoveTaskToBack = nullptr; }
    bool PopupOpen() { return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Popup_ExitGame); }
    void Tap(const std::string& p_button) {
        ASSERT_TRUE(
            app().Click(Find("MasterCanvas/SafeArea/Screens/ExitGamePopup/Content/Card/" + p_button)));
        app().Advance(0.6);  // the back key rests after every close
    }
    int movedToBack = 0;
};

TEST_F(ExitGamePopupTest, NoKeepsTheDashboardAndYesSendsTheAppToTheBackground) {
    StartApp();
    app().Advance(1);
    app().PressBack();
    app().Advance(0.3);
    ASSERT_TRUE(PopupOpen());
    Tap("No");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(movedToBack, 0);
    EXPECT_EQ(Scene(), "Scene_Dashboard");

    app().PressBack();
    app().Advance(0.3);
    ASSERT_TRUE(PopupOpen());
    Tap("Yes");
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(movedToBack, 1);
}

}  // namespace
}  // namespace gridlark::testing
