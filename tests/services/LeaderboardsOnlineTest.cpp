// The leaderboards in the game as it ships, against the local game server and its made-up players: the
// Ranking item that opens them once unlocked, the four rankings with the player's own row (at 101 below
// a full month list while the month brought no experience), and the pinned copy of the own row that shows
// exactly while the row itself is out of full view.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/InternetCheck.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIBottomGroupManager.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/LevelStatusAPI.h"
#include "services/OtherUserProfileSO.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "social/LeaderboardsDataSO.h"
#include "social/LeaderboardsScreenController.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using T = E_LeaderboardTimeType;
using R = E_LeaderboardRegionType;

class LeaderboardsOnlineTest : public testing::OnlineGameFixture {
  protected:
    LeaderboardsOnlineTest() {
        StartServer();
        StartOnlineAllAnswered();
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    }

    static LeaderboardsDataSO& Store() { return *DataManager::Leaderboards(); }
    LeaderboardsScreenController* Boards() {
        return ScreensManager::Instance->GetScreen<LeaderboardsScreenController>(E_ScreenName::Leaderboards);
    }
    LeaderboardScroller& Scroller() { return *Boards()->leaderboardScroller; }
    bool Pinned() { return Scroller().stickedCellviewContainerObject->activeSelf(); }
    float ViewportHeight() { return Scroller().contentRectTransform->rect().height; }
    float AreaHeight() { return Scroller().scrollerContainer->rect().height; }

    // The ranking item, shown once the tutorial reaches it, opens the screen; the server's rankings
    // arrive and the list settles.
    void OpenFromMenu() {
        DataManager::Tutorial()->currentTutorialStep = 4;
        MainUIBottomGroupManager::Instance->UpdateButtonsVisibility();
        app().RunFrames(3);
        platform::GameObject* item = Find("MasterCanvas/SafeArea/BottomMenu/Items/Ranking");
        ASSERT_TRUE(item && item->activeInHierarchy()) << "the Ranking item shows once unlocked";
        bool updated = false;
        platform::Subscription update = Store().OnLeaderboardsUpdate.Subscribe([&] { updated = true; });
        ASSERT_TRUE(app().Click(item));
        ASSERT_TRUE(NetworkUntil([&] { return updated; })) << "the leaderboards reply arrives";
        Settle();
    }
    void Settle() { app().Advance(0.4); }
    void Choose(T p_time, R p_region) {
        Boards()->LeaderboardTimeTypeButton(static_cast<int32_t>(p_time));
        Boards()->LeaderboardRegionTypeButton(static_cast<int32_t>(p_region));
        Settle();
    }
    void ScrollTo(float p_normalized) {
        Scroller().rankingScroller->SetNormalizedScrollPosition(p_normalized);
        app().RunFrames(3);
    }
    const RankingUser& Own() {
        for (const RankingUser& row : Scroller().DataList())
            if (row.isSelf) return row;
        static const RankingUser none;
        ADD_FAILURE() << "no own row";
        return none;
    }
};

TEST_F(LeaderboardsOnlineTest, ANewPlayerSeesTheFourRankingsWithTheOwnRowPinnedUntilScrolledTo) {
    OpenFromMenu();
    EXPECT_EQ(Store().MonthExperience(), 0);
    // 110 made-up players in eight countries, 14 of them in the player's; the month lists hold those
    // with experience this month (all made-up ones), the all-time lists everyone and the player.
    struct Case {
        T time;
        R region;
        size_t rows;
        int32_t ownPosition;
        const char* ownPlace;  // as the pinned row writes it
    };
    const Case cases[] = {
        {T::thisMonth, R::region, 15, 15, "15"},
        {T::thisMonth, R::world, 101, 101, "..."},
        {T::allTime, R::world, 101, 111, "..."},
        {T::allTime, R::region, 15, 15, "15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("time {} region {}", static_cast<int>(c.time), static_cast<int>(c.region)));
        Choose(c.time, c.region);
        ASSERT_EQ(Scroller().DataList().size(), c.rows);
        EXPECT_EQ(Own().position, c.ownPosition);
        EXPECT_EQ(Own().userId, DataManager::UserData()->userId);
        EXPECT_EQ(Scroller().DataList().front().position, 1);
        EXPECT_TRUE(Pinned()) << "the own row starts out of view";
        EXPECT_EQ(Scroller().stickedCellviewInScreen->noMedalRankingText->text(), c.ownPlace);
        EXPECT_FLOAT_EQ(ViewportHeight(), AreaHeight() - LeaderboardScroller::_FIXED_STICKED_CELLVIEW_HEIGHT);

        ScrollTo(1);
        EXPECT_FALSE(Pinned()) << "the own row is the last and now in view";
        EXPECT_FLOAT_EQ(ViewportHeight(), AreaHeight());
        ScrollTo(0);
        EXPECT_TRUE(Pinned());
    }
    EXPECT_EQ(Store().LeaderboardTimeType(), T::allTime) << "the last choice is kept";
    EXPECT_EQ(Store().LeaderboardRegionType(), R::region);
}

TEST_F(LeaderboardsOnlineTest, WinsOfTheMonthPlaceThePlayerAmongTheOthersAndTheOwnRowShowsWhenReached) {
    LevelStatusAPI::LevelComplete(E_SudokuType::normal, E_SudokuDifficulty::hard, 300, 1500, 0,
                                  platform::DateTime::MinValue(), -1, "", false);
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    OpenFromMenu();
    EXPECT_EQ(Store().MonthExperience(), 1500);
    Choose(T::thisMonth, R::world);
    // Made-up players earned 3000, 2973, ... this month: 56 of them more than 1500.
    EXPECT_EQ(Own().position, 57);
    EXPECT_EQ(Own().experience, 1500);
    EXPECT_EQ(Scroller().DataList().size(), 100u) << "no row below the list: the server ranked the player";
    EXPECT_TRUE(Pinned());

    Scroller().rankingScroller->JumpToDataIndex(56, 0.4f);
    app().RunFrames(3);
    EXPECT_FALSE(Pinned()) << "the own row is in full view";
    // Half out of view at the bottom edge counts as out of view.
    const float viewport = Scroller().contentRectTransform->rect().height;
    Scroller().rankingScroller->JumpToDataIndex(
        56, 1.0f - 0.5f * LeaderboardScroller::_FIXED_STICKED_CELLVIEW_HEIGHT / viewport);
    app().RunFrames(3);
    EXPECT_TRUE(Pinned());
}

TEST_F(LeaderboardsOnlineTest, OfflineTheStoredRankingsShowAtOnce) {
    OpenFromMenu();
    ScreensManager::Instance->CloseAllScreens();
    server->SetProbeMode(testserver::E_ProbeMode::Fail);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Leaderboards);
    app().Advance(1.0);
    EXPECT_FALSE(Boards()->loadingOverlayObject->activeSelf()) << "the stored rankings show";
    EXPECT_GT(Scroller().DataList().size(), 1u);
}

TEST_F(LeaderboardsOnlineTest, AnotherPlayersRowOpensTheirProfileAsTheServerKnowsIt) {
    OpenFromMenu();
    LeaderboardsCellview* other = nullptr;
    for (platform::CellView* cell : Scroller().rankingScroller->activeCells()) {
        auto* row = static_cast<LeaderboardsCellview*>(cell);
        if (!row->IsSelf()) {
            other = row;
            break;
        }
    }
    ASSERT_NE(other, nullptr) << "a made-up player's row shows";
    const RankingUser row = other->Row();
    other->OpenPlayerProfile();
    const OtherUserProfileSO& profile = *DataManager::OtherUserProfile();
    ASSERT_TRUE(NetworkUntil([&] { return profile.userId == row.userId && !profile.username.empty(); }))
        << "the profile reply arrives";
    app().RunFrames(3);
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::OtherPlayerProfile));
    EXPECT_EQ(profile.username, row.username);
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked()) << "the reply releases the input";
}

}  // namespace
}  // namespace gridlark
