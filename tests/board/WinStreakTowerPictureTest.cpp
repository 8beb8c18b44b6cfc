// The win-streak tower's storeys are drawn from one picture each, drawn off screen in the game as it
// ships: at rest the pictures show what the storeys draw of themselves (but for a few levels on the
// antialiased rims), also after a scroll away
// and back and after a climb changed a storey's number, and a storey is pictured once while it stays as
// it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "board/WinStreakEventScreenController.h"
#include "board/WinStreakLevelCellview.h"
#include "events/WinStreakEventSO.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SnapshotGroup.h"
#include "services/UserDataSO.h"
#include "support/SamePixels.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using platform::Json;

struct Difference {
    int pixels = 0;   // that differ in colour
    int largest = 0;  // channel difference, of 255
};

Difference Compare(const SDL_Surface& p_a, const SDL_Surface& p_b) {
    Difference d;
    if (p_a.w != p_b.w || p_a.h != p_b.h) return {p_a.w * p_a.h, 255};
    for (int y = 0; y < p_a.h; ++y) {
        const auto* a = reinterpret_cast<const Uint8*>(p_a.pixels) + y * p_a.pitch;
        const auto* b = reinterpret_cast<const Uint8*>(p_b.pixels) + y * p_b.pitch;
        for (int x = 0; x < p_a.w * 4; x += 4) {
            int largest = 0;
            for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(int(a[x + c]) - int(b[x + c])));
            d.pixels += largest > 0 ? 1 : 0;
            d.largest = std::max(d.largest, largest);
        }
    }
    return d;
}

class WinStreakTowerPictureTest : public testing::GameScreenFixture {
  protected:
    WinStreakTowerPictureTest() : GameScreenFixture(true, 540, 960) {}
    void SetUp() override {
        StartApp();
        DataManager::UserData()->Set48hSessionTrigger(true);
        WinStreakEventSO& event = *DataManager::WinStreakEvent();
        event.UpdateUserReloadData({{"event_starts", 0}, {"event_ends", 3 * 86400}});
        Json rewards = Json::array();
        for (int level : {5, 10})
            rewards.push_back({{"position", level}, {"rewards", {{{"item", "coins"}, {"amount", 10}}}}});
        event.ProcessEventData({{"tree_height", 12}, {"rewards", rewards}, {"claimed", Json::array()}});
        event.SetTowerAnimWatched();
        event.LevelWon();  // level 1 is climbed when the tower opens
    }
    WinStreakEventScreenController* Tower() {
        return ScreensManager::Instance->GetScreen<WinStreakEventScreenController>(
            E_ScreenName::WinStreakEvent);
    }
    void OpenTower() {
        ScreensManager::Instance->ShowScreen(E_ScreenName::WinStreakEvent);
        ASSERT_TRUE(
            RunUntil([this] { return Tower()->HasDrawnTower() && !Tower()->IsPlayingBehaviour(); }, 30));
        app().RunFrames(120);  // the opening's fades are over
    }
    std::vector<platform::SnapshotGroup*> ShownStoreys() {
        std::vector<platform::SnapshotGroup*> shown;
        for (int level = 0; level <= 12; ++level)
            if (WinStreakLevelCellview* cell = Tower()->CellOfLevel(level);
                cell && cell->gameObject()->activeInHierarchy())
                shown.push_back(cell->_picture);
        return shown;
    }
    // Whether the frame drawn from the storeys' pictures has the colours the storeys draw themselves.
    void ExpectPicturesShowTheStoreys(const char* p_when) {
        SCOPED_TRACE(p_when);
        const std::vector<platform::SnapshotGroup*> shown = ShownStoreys();
        ASSERT_FALSE(shown.empty());
        for (platform::SnapshotGroup* storey : shown) {
            EXPECT_TRUE(storey->held());
            EXPECT_NE(storey->picture(), nullptr) << "the storey in view is drawn from its picture";
        }
        const testing::SurfaceCopy pictured = testing::CopyOf(*app().offscreen()->surface());
        for (platform::SnapshotGroup* storey : shown) storey->Release();
        app().RunFrames(2);
        // The picture's own drawing rounds the antialiased rims of its shapes a few levels apart from
        // the screen's; every other pixel is the same.
        const Difference difference = Compare(*pictured, *app().offscreen()->surface());
        EXPECT_LE(difference.largest, 6) << "of 255, on a channel";
        EXPECT_LT(difference.pixels, 540 * 960 / 200) << "only rims differ";
        for (platform::SnapshotGroup* storey : shown) storey->Hold();
        app().RunFrames(2);
    }
};

TEST_F(WinStreakTowerPictureTest, AtRestThePicturesShowWhatTheStoreysDraw) {
    OpenTower();
    ExpectPicturesShowTheStoreys("opened at level 1");

    const int64_t pictures = app().ui().work().pictures;
    platform::ScrollRect* scroll = Tower()->towerScrollRect;
    const float rest = scroll->verticalNormalizedPosition();
    for (float to : {rest + 0.05f, rest + 0.1f, rest + 0.05f, rest}) {
        scroll->SetVerticalNormalizedPosition(to);
        app().RunFrames(1);
    }
    app().RunFrames(2);
    EXPECT_LE(app().ui().work().pictures - pictures, 4)
        << "a scroll pictures only the storeys that come into view";
    ExpectPicturesShowTheStoreys("scrolled away and back");

    // A climb from 1 to 2 (no gift) changes both storeys' numbers: their pictures are made again.
    ScreensManager::Instance->CloseAllScreens();
    app().RunFrames(10);
    DataManager::WinStreakEvent()->LevelWon();
    OpenTower();
    ASSERT_EQ(DataManager::WinStreakEvent()->CurrentStreaklevel(), 2);
    ExpectPicturesShowTheStoreys("after a climb to level 2");
}

}  // namespace
}  // namespace gridlark
