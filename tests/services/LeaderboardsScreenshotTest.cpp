// The leaderboards drawn off screen at phone and tablet sizes, against the local game server: every row,
// the tabs, the switches and the pinned own row lie on the screen, the pinned row above the bottom menu,
// and a person can look at the pictures (leaderboards-WxH.png in the build folder).
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "foundation/GameLocalDatabase.h"
#include "foundation/InternetCheck.h"
#include "foundation/ScreensManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/LevelStatusAPI.h"
#include "services/TutorialSO.h"
#include "social/LeaderboardsDataSO.h"
#include "social/LeaderboardsScreenController.h"
#include "support/ScreenBox.h"
#include "support/ScreenshotPath.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

// One test body runs once for each screen size. The fixture builds the game at that size, the test
// records a win, loads the server's rankings, switches to the world list and compares the boxes of
// the parts in screen pixels, y growing downwards. It then scrolls to the own row and expects the
// pinned copy to go. The order matters: the win has to be processed before the screen opens,
// because the expected place of the own row rests on its 1500 experience.
struct Size {
    int width, height;
};

class LeaderboardsScreenshotTest : public testing::OnlineGameFixture,
                                   public ::testing::WithParamInterface<Size> {
  protected:
    // GetParam is static and gtest sets the parameter before it builds the fixture, so it can be
    // read here although the WithParamInterface base is constructed after OnlineGameFixture.
    LeaderboardsScreenshotTest() : OnlineGameFixture(true, GetParam().width, GetParam().height) {}
};

TEST_P(LeaderboardsScreenshotTest, EveryPartLiesOnTheScreenWithThePinnedRowAboveTheMenu) {
    const Size size = GetParam();
    StartServer();
    StartOnlineAllAnswered();
    InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    // 1500 experience puts the player at place 57 of the month's world list, far enough down to
    // start out of view at these sizes.
    LevelStatusAPI::LevelComplete(E_SudokuType::normal, E_SudokuDifficulty::hard, 300, 1500, 0,
                                  platform::DateTime::MinValue(), -1, "", false);
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    DataManager::Tutorial()->currentTutorialStep = 4;
    bool updated = false;
    // Subscribed before the screen opens, so an update raised while it opens is not missed.
    platform::Subscription update =
        DataManager::Leaderboards()->OnLeaderboardsUpdate.Subscribe([&] { updated = true; });
    ScreensManager::Instance->ShowScreen(E_ScreenName::Leaderboards);
    ASSERT_TRUE(NetworkUntil([&] { return updated; }));
    auto* boards =
        ScreensManager::Instance->GetScreen<LeaderboardsScreenController>(E_ScreenName::Leaderboards);
    // The inactive half of the switch can be tapped only while the region list is chosen, so this
    // also shows which list the screen opens with.
    ASSERT_TRUE(app().Click(boards->worldInactiveObject)) << "the player taps the world switch";
    app().Advance(0.5);
    ASSERT_TRUE(boards->worldActiveObject->activeSelf());

    // One pixel of slack on each side allows for rounding. The box is returned so that the caller
    // can compare it with other parts.
    const auto onScreen = [&](platform::GameObject* p_object, const char* p_what) {
        const testing::ScreenBox box = testing::ScreenBoxOf(p_object);
        EXPECT_GE(box.left, -1) << p_what;
        EXPECT_LE(box.right, size.width + 1) << p_what;
        EXPECT_GE(box.top, -1) << p_what;
        EXPECT_LE(box.bottom, size.height + 1) << p_what;
        return box;
    };
    LeaderboardScroller& scroller = *boards->leaderboardScroller;
    ASSERT_TRUE(scroller.stickedCellviewContainerObject->activeSelf()) << "the own row is further down";
    const testing::ScreenBox pinned = onScreen(scroller.stickedCellviewContainerObject, "pinned row");
    const testing::ScreenBox menu = testing::ScreenBoxOf(Find("MasterCanvas/SafeArea/BottomMenu"));
    EXPECT_FALSE(pinned.Overlaps(menu)) << "the pinned row stays above the bottom menu";
    // Stays 0 when no row is active, which the assertion before the division below catches.
    float rowHeight = 0;
    // Only left and right are checked, since a row at the edge of the list may reach past its top
    // or bottom.
    for (platform::CellView* cell : scroller.rankingScroller->activeCells()) {
        const testing::ScreenBox row = testing::ScreenBoxOf(cell->gameObject());
        EXPECT_GE(row.left, -1);
        EXPECT_LE(row.right, size.width + 1);
        rowHeight = row.bottom - row.top;
        auto* view = static_cast<LeaderboardsCellview*>(cell);
        EXPECT_EQ(view->avatarbackgroundImage->color(),
                  DataManager::GameLocalDatabase()->GetBackgroundColor(view->Row().avatarBackground))
            << "each player's own colour behind the avatar";
    }
    // While the pinned row shows, the list's viewport is shorter by that row's height, so the two
    // must meet without overlapping.
    const testing::ScreenBox list = testing::ScreenBoxOf(scroller.contentRectTransform->gameObject());
    EXPECT_LE(list.bottom, pinned.top + 1) << "the list ends where the pinned row begins";
    ASSERT_GT(rowHeight, 0);
    EXPECT_GE((list.bottom - list.top) / rowHeight, 3.0f) << "more than two rows above the pinned own row";
    const testing::ScreenBox caption = onScreen(boards->experienceDescriptionLabel->gameObject(), "caption");
    EXPECT_LE(caption.bottom, list.top + 1) << "the header ends above the list";
    for (platform::GameObject* part :
         {boards->worldActiveObject, boards->regionInactiveObject, boards->experienceValueLabel->gameObject(),
          boards->timeTabImages[0]->gameObject(), boards->timeTabImages[1]->gameObject()})
        onScreen(part, part->name().c_str());
    EXPECT_TRUE(app().Screenshot(
        testing::ScreenshotPath(fmt::format("leaderboards-{}x{}.png", size.width, size.height)).string()));

    // Index 56 is place 57, counted from zero. The offset 0.4 puts the row 40 % down the viewport,
    // in full view, so the pinned copy has to hide.
    scroller.rankingScroller->JumpToDataIndex(56, 0.4f);
    app().RunFrames(3);
    EXPECT_FALSE(scroller.stickedCellviewContainerObject->activeSelf());
    EXPECT_TRUE(app().Screenshot(
        testing::ScreenshotPath(fmt::format("leaderboards-own-{}x{}.png", size.width, size.height))
            .string()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LeaderboardsScreenshotTest,
                         ::testing::Values(Size{540, 960}, Size{540, 1170}, Size{768, 1024}, Size{1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& p_info) {
                             // Gives names such as 540x960. gtest accepts only letters, digits and
                             // underscores here, and each name must be unique.
                             return fmt::format("{}x{}", p_info.param.width, p_info.param.height);
                         });

}  // namespace
}  // namespace gridlark
