// The second chance's reply: its coin count, when it carries one, becomes the balance.
#include <gtest/gtest.h>

#include "BackendTestKit.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

// Raises second chance replies directly on the socket's message event and compares the balance
// after each.
class GameOverAPITest : public testing::BackendFixture {
  protected:
    GameOverAPITest() { StartGame(); }
};

TEST_F(GameOverAPITest, TheReplysCoinCountBecomesTheBalance) {
    const struct {
        const char* reply;
        int32_t coins;
    } cases[] = {
        {R"({"response":"second_chance","request_id":"1","coins":150})", 150},
        {R"({"response":"second_chance","request_id":"1","coins":"75"})", 75},
        {R"({"response":"second_chance","request_id":"1","coins":0})", 0},
        {R"({"response":"second_chance","request_id":"1"})", 250},
    };
    for (const auto& c : cases) {
        // Starting from 250, a count no reply carries, separates a missing count, which keeps 250,
        // from a count of 0, which must be applied. The text "75" is taken like a number.
        DataManager::UserInventory()->SetCoinsValue(250);
        WebSocketsManager::OnWebSocketMessageReceived.Raise(c.reply);
        EXPECT_EQ(DataManager::UserInventory()->Coins(), c.coins) << c.reply;
    }
}

}  // namespace
}  // namespace gridlark
