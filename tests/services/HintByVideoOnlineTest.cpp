// A hint with no hints left and too few coins to buy one, in the game as it ships against the
// in-process game server: the hint button plays the rewarded placeholder, the video's hint fills the
// selected cell, and the server hears of the hint the video earned.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/SudokuActionButtonsManager.h"
#include "foundation/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/AdsService.h"
#include "services/UserInventorySO.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using platform::AdsService;

class HintByVideoOnlineTest : public testing::OnlineGameFixture {
  protected:
    // The collect_hints reports the server received, in order.
    std::vector<platform::Json> CollectedHints() const {
        std::vector<platform::Json> found;
        for (const std::string& text : server->ReceivedTexts()) {
            platform::Json request = platform::Json::parse(text);
            if (request.value("request", "") == "collect_hints") found.push_back(std::move(request));
        }
        return found;
    }
};

TEST_F(HintByVideoOnlineTest, WithoutHintsOrCoinsTheHintButtonPlaysAVideoAndTheServerGetsTheHint) {
    StartServer();
    StartOnlineAllAnswered();
    UserInventorySO& inventory = *DataManager::UserInventory();
    inventory.SetHintsValue(0);
    inventory.SetCoinsValue(99);
    StartNewGame();
    SudokuActionButtonsManager& bar = *screen()->actionButtonsManager;
    EXPECT_TRUE(bar.hintsAdsObject->activeSelf()) << "99 coins buy no hint: the video badge";

    const platform::Vector2Int empty = FirstEmptyCell();
    TapCell(empty.x, empty.y);
    TapAction("Hint");
    ASSERT_TRUE(AdsService::Shared().IsShowing()) << "the rewarded placeholder plays";
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, 0) << "the hint waits for the video";
    app().Advance(1.2);  // the placeholder's countdown
    ASSERT_TRUE(app().Click(AdsService::Shared().ShowingObject()->Find("Close")));
    app().Advance(0.6);
    EXPECT_EQ(Data(empty.x, empty.y)->inputNumber, Data(empty.x, empty.y)->correctNumber);
    EXPECT_EQ(inventory.Coins(), 99) << "the video paid for the hint";
    EXPECT_FALSE(bar.IsCheckingRewardedAd()) << "the next video is ready at once";

    ASSERT_TRUE(NetworkUntil([this] { return !CollectedHints().empty(); })) << "collect_hints arrives";
    const std::vector<platform::Json> collected = CollectedHints();
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0]["amount"], 1);
    EXPECT_EQ(collected[0]["coins"], "0") << "no coins spent on it";
    EXPECT_TRUE(server->Violations().empty()) << server->Violations().front().detail;
}

}  // namespace
}  // namespace gridlark
