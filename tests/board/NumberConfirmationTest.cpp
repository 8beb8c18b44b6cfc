// The number pad's preview while a finger holds a number button down, in the shipped game: it shows for
// as long as the press lasts, whatever the clock does, and goes with the release, wherever that falls.
#include <gtest/gtest.h>

#include "board/GameScreenFixture.h"
#include "support/ScreenBox.h"

namespace gridlark {
namespace {

using platform::Vector2Int;
using testing::ScreenBox;
using testing::ScreenBoxOf;

class NumberConfirmationTest : public testing::GameScreenFixture {
  protected:
    inline static const std::string kPad =
        "MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/Numbers/Pad9/";
    platform::GameObject* Button(int p_number) { return Find(kPad + "Number_" + std::to_string(p_number)); }
    platform::GameObject* Preview(int p_number) {
        return Find(kPad + "Number_" + std::to_string(p_number) + "/Preview");
    }
    platform::Vector2 CentreOf(int p_number) { return app().ScreenCenterOf(Button(p_number)); }
    void Press(int p_number) {
        app().events().PointerDown(0, CentreOf(p_number));
        app().RunFrames(1);
    }
};

TEST_F(NumberConfirmationTest, AHeldNumberShowsItsPreviewUntilTheFingerLifts) {
    StartApp();
    StartNewGame();
    const Vector2Int cell = FirstEmptyCell();
    TapCell(cell.x, cell.y);
    const int number = Data(cell.x, cell.y)->correctNumber;
    for (int n = 1; n <= 9; ++n) EXPECT_FALSE(Preview(n)->activeInHierarchy()) << n;

    Press(number);
    EXPECT_TRUE(Preview(number)->activeInHierarchy());
    app().Advance(3);
    EXPECT_TRUE(Preview(number)->activeInHierarchy()) << "a long hold keeps it";
    for (int n = 1; n <= 9; ++n)
        if (n != number) EXPECT_FALSE(Preview(n)->activeInHierarchy()) << n;
    EXPECT_TRUE(Data(cell.x, cell.y)->IsEmpty()) << "nothing is entered before the release";
    // Above its own button, as wide as it, and on the screen.
    const ScreenBox preview = ScreenBoxOf(Preview(number)), button = ScreenBoxOf(Button(number));
    EXPECT_LE(preview.bottom, button.top);
    EXPECT_NEAR(preview.left, button.left, 0.5f);
    EXPECT_NEAR(preview.right, button.right, 0.5f);
    EXPECT_GE(preview.top, 0);

    app().events().PointerUp(0, CentreOf(number));
    app().RunFrames(1);
    EXPECT_FALSE(Preview(number)->activeInHierarchy());
    EXPECT_EQ(Data(cell.x, cell.y)->inputNumber, number) << "the release enters the number";
}

TEST_F(NumberConfirmationTest, APressThatEndsElsewhereOrIsCutShortLeavesNoPreview) {
    StartApp();
    StartNewGame();
    const Vector2Int cell = FirstEmptyCell();
    TapCell(cell.x, cell.y);

    // Released over the board: no entry, no preview.
    Press(4);
    app().events().PointerMove(0, app().ScreenCenterOf(Cell(4, 4)->gameObject()));
    app().events().PointerUp(0, app().ScreenCenterOf(Cell(4, 4)->gameObject()));
    app().RunFrames(1);
    EXPECT_FALSE(Preview(4)->activeInHierarchy());
    EXPECT_TRUE(Data(cell.x, cell.y)->IsEmpty());

    // The game screen closes under the finger (the back key); back in the game, nothing is left showing.
    Press(6);
    ASSERT_TRUE(Preview(6)->activeInHierarchy());
    app().PressBack();
    app().Advance(0.5);
    ASSERT_FALSE(screen()->IsScreenOpen());
    app().events().PointerUp(0, {5, 5});
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/MainButtons/ContinueButton")));
    WaitForBoard();
    EXPECT_FALSE(Preview(6)->activeInHierarchy());
}

}  // namespace
}  // namespace gridlark
