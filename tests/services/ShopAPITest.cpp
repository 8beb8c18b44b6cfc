// The shop's free coins in the game as it ships, against the in-process game server: the reply flies the
// coins from the screen centre to the coin counter and the counter shows the new balance only once they
// have landed.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/DataManager.h"
#include "foundation/FlyingItemsManager.h"
#include "foundation/MasterCanvasManager.h"
#include "platform/core/GameObject.h"
#include "services/ShopAPI.h"
#include "services/UserInventorySO.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

class ShopAPITest : public testing::OnlineGameFixture {
  protected:
    static size_t FlyingCount() {
        platform::GameObject* layer = MasterCanvasManager::Instance->flyingItemsManager->gameObject();
        size_t flying = 0;
        for (size_t i = 0; i < layer->childCount(); ++i) flying += layer->GetChild(i)->activeSelf() ? 1 : 0;
        return flying;
    }
};

TEST_F(ShopAPITest, FreeCoinsFlyToTheCounterWhichShowsTheFiftyMoreCoinsFourFifthsOfASecondLater) {
    StartServer();
    StartOnline();
    const int32_t before = DataManager::UserInventory()->Coins();
    std::vector<int32_t> shown;
    platform::Subscription counter =
        UserInventorySO::OnCoinsModified.Subscribe([&](int32_t p_coins) { shown.push_back(p_coins); });

    ShopAPI::ClaimShopFreeCoins();
    ASSERT_TRUE(NetworkUntil([&] { return DataManager::UserInventory()->Coins() == before + 50; }));
    EXPECT_TRUE(shown.empty()) << "the counter waits for the coins to land";
    size_t most = 0;
    for (int frame = 0; frame < 45; ++frame) {  // 0.75 s
        app().RunFrames(1);
        most = std::max(most, FlyingCount());
    }
    EXPECT_GT(most, 0u) << "coins fly to the counter";
    EXPECT_TRUE(shown.empty()) << "still flying at 0.75 s";
    app().Advance(0.1);
    EXPECT_EQ(shown, (std::vector<int32_t>{before + 50}));
    EXPECT_TRUE(server->Violations().empty()) << server->Violations().front().detail;
}

}  // namespace
}  // namespace gridlark
