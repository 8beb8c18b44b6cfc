// The win-streak event against the local game server: the tower as the server sets it reaches the
// store, a gift's claim is paid once on both sides, the claimed levels come back, and an unanswered
// event request runs its time-out action after 2 s.
#include <gtest/gtest.h>

#include <memory>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "events/WinStreakEventSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserInventorySO.h"
#include "services/WinStreakEventAPI.h"

namespace gridlark {
namespace {

using platform::Json;

class WinStreakRepliesTest : public testing::BackendFixture {
  protected:
    WinStreakRepliesTest() {
        server = StartServer();
        StartGame();
        bool signedIn = false;
        ApiManager::UserAuthRegister()->TryReconnectToServer([&] { signedIn = true; });
        EXPECT_TRUE(FramesUntil([&] { return signedIn && !Queue().HasUnprocessedRequests(); }));
    }
    ~WinStreakRepliesTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }
    static WinStreakEventSO& Event() { return *DataManager::WinStreakEvent(); }
    // Asks for the event and waits for the store to have it.
    void FetchTower() {
        int processed = 0;
        platform::Subscription counting = Event().OnEventDataProcessed.Subscribe([&] { ++processed; });
        WinStreakEventAPI::EventData({});
        ASSERT_TRUE(FramesUntil([&] { return processed > 0; }));
    }

    std::unique_ptr<testserver::GameServer> server;
};

TEST_F(WinStreakRepliesTest, TheServersTowerArrivesAndAGiftIsPaidOnceOnBothSides) {
    server->EditEvents([](testserver::EventState& p_events) {
        p_events.winStreak.height = 8;
        p_events.winStreak.rewards = Json::array(
            {{{"position", 2},
              {"rewards", {{{"item", "coins"}, {"amount", 30}}, {{"item", "booster_bomb"}, {"amount", 1}}}}},
             {{"position", 8}, {"rewards", {{{"item", "coins"}, {"amount", 200}}}}}});
    });
    FetchTower();
    ASSERT_EQ(Event().TowerHeight(), 8);
    EXPECT_TRUE(Event().IsLevelGift(2));
    EXPECT_FALSE(Event().IsLevelGift(3));
    EXPECT_EQ(Event().GetLevelReward(2)[1].itemType, E_ItemType::bomb);

    Event().SetTowerAnimWatched();
    Event().LevelWon();
    Event().LevelWon();
    const int32_t coins = DataManager::UserInventory()->Coins();
    std::vector<WinStreakCachedReward> items;
    Event().UpdateCurrentScreenbehaviour();
    ASSERT_TRUE(Event().CanClaimReward(items));
    EXPECT_FALSE(Event().CanClaimReward(items));
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 30);
    ASSERT_TRUE(FramesUntil([&] { return !Queue().HasUnprocessedRequests(); }));

    // The next visit's reply carries the claim: the tower keeps level 2 claimed.
    FetchTower();
    EXPECT_TRUE(Event().TowerLevels()[2].rewardClaimed);
    EXPECT_FALSE(Event().HasRewardToClaim());
}

TEST_F(WinStreakRepliesTest, AnUnansweredEventRequestTimesOutAfterTwoSeconds) {
    server->SwallowNextReply("win_streak_event");
    bool timedOut = false;
    WinStreakEventAPI::EventData([&] { timedOut = true; });
    Advance(1.8);
    EXPECT_FALSE(timedOut);
    Advance(0.4);
    EXPECT_TRUE(timedOut);
}

}  // namespace
}  // namespace gridlark
