// The reload of the player's data: a user_reload reply sets the balances it carries and leaves every
// value it leaves out as it was.
#include <gtest/gtest.h>

#include <string>

#include "BackendTestKit.h"
#include "foundation/SettingsSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

// The field order is relied on by the braces in Now and in the test table; since the fields share
// one type, reordering them would swap values without a compile error.
struct Balances {
    int32_t coins, experience, hints, bombs, magicNotes;
    bool operator==(const Balances&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Balances. A failure then reads like 120/3400/4/2/6 instead of raw bytes.
void PrintTo(const Balances& p_b, std::ostream* p_out) {
    *p_out << p_b.coins << "/" << p_b.experience << "/" << p_b.hints << "/" << p_b.bombs << "/"
           << p_b.magicNotes;
}

class UserAuthRegisterAPITest : public testing::BackendFixture {
  protected:
    UserAuthRegisterAPITest() { StartGame(); }
    static void Set(const Balances& p_b) {
        UserInventorySO& inventory = *DataManager::UserInventory();
        inventory.SetCoinsValue(p_b.coins);
        inventory.SetExperienceValue(p_b.experience);
        inventory.SetHintsValue(p_b.hints);
        inventory.SetBombsValue(p_b.bombs);
        inventory.SetMagicNotesValue(p_b.magicNotes);
    }
    static Balances Now() {
        const UserInventorySO& inventory = *DataManager::UserInventory();
        return {inventory.Coins(), inventory.Experience(), inventory.Hints(), inventory.Bombs(),
                inventory.MagicNotes()};
    }
};

// A missing key and a zero differ: with experience 0 and booster_bomb 0 those two drop to 0, while
// coins, hints and magic notes stay at 120, 4 and 6. Coins sent as the string "75" count as 75,
// and an inventory that is an array instead of an object changes nothing.
TEST_F(UserAuthRegisterAPITest, AReloadAppliesOnlyTheValuesItCarries) {
    const struct {
        const char* reply;
        Balances after;
    } cases[] = {
        {R"({"response":"user_reload","request_id":"1"})", {120, 3400, 4, 2, 6}},
        {R"({"response":"user_reload","request_id":"1","coins":900})", {900, 3400, 4, 2, 6}},
        {R"({"response":"user_reload","request_id":"1","experience":0,"inventory":{"booster_bomb":0}})",
         {120, 0, 4, 0, 6}},
        {R"({"response":"user_reload","request_id":"1","coins":"75","experience":10,)"
         R"("inventory":{"booster_hint":1,"booster_bomb":3,"booster_magic_note":2}})",
         {75, 10, 1, 3, 2}},
        {R"({"response":"user_reload","request_id":"1","inventory":[1,2]})", {120, 3400, 4, 2, 6}},
    };
    for (const auto& c : cases) {
        // Every case starts from the same balances, so a value left over from the previous reply
        // can't pass for one that was kept.
        Set({120, 3400, 4, 2, 6});
        // Raises the message event directly, with no server involved; the balances are read on the
        // next line, so the reply must be applied before Raise returns.
        WebSocketsManager::OnWebSocketMessageReceived.Raise(c.reply);
        EXPECT_EQ(Now(), c.after) << c.reply;
    }
    EXPECT_TRUE(ApiManager::UserAuthRegister()->IsPlayerDataUpdated());
}

TEST_F(UserAuthRegisterAPITest, AReloadTakesTheServersSettingsOnlyWhenItCarriesThem) {
    SettingsSO& settings = *DataManager::Settings();
    // The timer has to be on at first, or the check that a reply without settings keeps it would
    // prove nothing.
    ASSERT_TRUE(settings.UseTimer());
    WebSocketsManager::OnWebSocketMessageReceived.Raise(R"({"response":"user_reload","request_id":"1"})");
    EXPECT_TRUE(settings.UseTimer()) << "no settings object: the local ones stay";
    WebSocketsManager::OnWebSocketMessageReceived.Raise(
        R"({"response":"user_reload","request_id":"1","settings":{"show_time":0}})");
    EXPECT_FALSE(settings.UseTimer());
}

}  // namespace
}  // namespace gridlark
