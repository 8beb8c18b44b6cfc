/*
 * Checks the player's stock of experience, coins, hints, bombs and magic notes by comparing up to
 * three views of a change: the getter, the saved JSON and the announcements sent out. The fixture
 * starts the stores, fetches the inventory and subscribes to its five events, whose handlers
 * append to one ordered list. Setters announce as well, so tests that set up amounts clear the
 * list before the step they look at. A quiet coin change holds later coin announcements back until
 * the delayed update has run, so the order of those calls matters.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "StoresFixture.h"
#include "services/UserInventorySO.h"

namespace gridlark {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Every announcement of the five amounts, in order, as "coins 1500".
class UserInventoryTest : public testing::StoresFixture {
  protected:
    void SetUp() override {
        // The stores must be running before the inventory is fetched. Listening comes last, so
        // anything announced during the start is not in the list.
        Start();
        inventory = DataManager::UserInventory();
        Listen(UserInventorySO::OnExperienceModified, "experience");
        Listen(UserInventorySO::OnCoinsModified, "coins");
        Listen(UserInventorySO::OnHintsModified, "hints");
        Listen(UserInventorySO::OnBombsModified, "bombs");
        Listen(UserInventorySO::OnMagicNotesModified, "magic notes");
    }
    void Listen(platform::Event<int32_t>& p_event, std::string p_name) {
        // The handler copies the name, because the parameter is gone by the time the event fires,
        // and it writes into this fixture. The returned subscription is therefore kept in the same
        // fixture.
        _subscriptions.push_back(p_event.Subscribe([this, p_name](int32_t p_amount) {
            announced.push_back(p_name + " " + std::to_string(p_amount));
        }));
    }
    platform::Json File() const { return StoreJson("UserInventorySO"); }
    // Runs frames until the seconds have passed.
    void Wait(double p_seconds) { engine().RunFrames(static_cast<int>(p_seconds * 60) + 1); }

    UserInventorySO* inventory = nullptr;
    std::vector<std::string> announced;

  private:
    std::vector<platform::Subscription> _subscriptions;
};

TEST_F(UserInventoryTest, ANewPlayersStock) {
    EXPECT_EQ(inventory->Experience(), 0);
    EXPECT_EQ(inventory->Coins(), 1000);
    EXPECT_EQ(inventory->Hints(), 5);
    EXPECT_EQ(inventory->Bombs(), 3);
    EXPECT_EQ(inventory->MagicNotes(), 5);
}

TEST_F(UserInventoryTest, AmountsStayBetweenZeroAndTheLargestValueAndEveryChangeIsWritten) {
    // A row applies `change` to the default stock, then compares the number saved under `key` and
    // the exact announcements. An empty list means that nothing may be announced, although the
    // amount is still limited and saved: 3 bombs less 7 give 0.
    struct Case {
        const char* what;
        std::function<void(UserInventorySO&)> change;
        const char* key;
        int32_t amount;
        std::vector<std::string> announced;
    };
    const Case cases[] = {
        {"coins below zero",
         [](UserInventorySO& i) {
             // 30 - 50 would be -20 and is cut to 0. The setter and the modifier announce one line
             // each.
             i.SetCoinsValue(30);
             i.ModifyCoinsValue(-50, true);
         },
         "_coins",
         0,
         {"coins 30", "coins 0"}},
        {"set negative", [](UserInventorySO& i) { i.SetHintsValue(-4); }, "_hints", 0, {"hints 0"}},
        {"coins saturate",
         [](UserInventorySO& i) {
             // The sum would pass the largest value by 40 and has to stop at 2147483647 instead of
             // wrapping to a negative amount.
             i.SetCoinsValue(kMax - 10);
             i.ModifyCoinsValue(50, true);
         },
         "_coins",
         kMax,
         {"coins 2147483637", "coins 2147483647"}},
        {"experience saturates",
         [](UserInventorySO& i) {
             // The second call changes nothing, as the amount is already the largest, yet it is
             // announced again.
             i.SetExperienceValue(kMax);
             i.ModifyExperienceValue(kMax);
         },
         "_experience",
         kMax,
         {"experience 2147483647", "experience 2147483647"}},
        {"experience never negative",
         [](UserInventorySO& i) { i.ModifyExperienceValue(std::numeric_limits<int32_t>::min()); },
         "_experience",
         0,
         {"experience 0"}},
        {"bombs quietly", [](UserInventorySO& i) { i.ModifyBombsValue(-7, false); }, "_bombs", 0, {}},
        {"hints quietly", [](UserInventorySO& i) { i.ModifyHintsValue(kMax, false); }, "_hints", kMax, {}},
        {"magic notes",
         [](UserInventorySO& i) { i.ModifyMagicNotesValue(-2); },
         "_magicNotes",
         3,
         {"magic notes 3"}},
        {"second chance with 60 coins",
         [](UserInventorySO& i) {
             i.SetCoinsValue(60);
             i.ConsumeSecondChance();
         },
         "_coins",
         0,
         {"coins 60", "coins 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory->DeleteData();
        announced.clear();
        c.change(*inventory);
        EXPECT_EQ(File()[c.key], c.amount);
        EXPECT_EQ(announced, c.announced);
    }
}

TEST_F(UserInventoryTest, BoostersComeFromTheStockOrAreBought) {
    struct Case {
        const char* what;
        int32_t coins, stock;
        E_ItemType booster;
        int32_t coinsAfter, stockAfter;
        std::vector<std::string> announced;
    };
    // The rows fix the prices at 100 for a hint and 300 for a bomb: 350 coins leave 50, and 299
    // buy nothing. A bought booster is used at once, so the stock stays 0 and is still announced,
    // after the coins. Magic notes that cannot be paid for announce their unchanged stock, unlike
    // hints and bombs.
    const Case cases[] = {
        {"hint from the stock", 500, 2, E_ItemType::hint, 500, 1, {"hints 1"}},
        {"hint bought", 100, 0, E_ItemType::hint, 0, 0, {"coins 0", "hints 0"}},
        {"hint not affordable", 99, 0, E_ItemType::hint, 99, 0, {}},
        {"bomb bought", 350, 0, E_ItemType::bomb, 50, 0, {"coins 50", "bombs 0"}},
        {"bomb not affordable", 299, 0, E_ItemType::bomb, 299, 0, {}},
        {"magic notes bought", 300, 0, E_ItemType::magic_note, 0, 0, {"coins 0", "magic notes 0"}},
        {"magic notes not affordable", 10, 0, E_ItemType::magic_note, 10, 0, {"magic notes 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inventory->SetCoinsValue(c.coins);
        inventory->SetHintsValue(c.stock);
        inventory->SetBombsValue(c.stock);
        inventory->SetMagicNotesValue(c.stock);
        announced.clear();
        if (c.booster == E_ItemType::hint) inventory->ConsumeHint();
        if (c.booster == E_ItemType::bomb) inventory->ConsumeBomb();
        if (c.booster == E_ItemType::magic_note) inventory->ConsumeMagicNotes();
        EXPECT_EQ(inventory->Coins(), c.coinsAfter);
        EXPECT_EQ(File()["_coins"], c.coinsAfter);
        EXPECT_EQ(announced, c.announced);
    }
    EXPECT_EQ(inventory->Hints(), 0);
}

TEST_F(UserInventoryTest, AHeldCoinChangeIsAnnouncedWhenTheIconsArrive) {
    inventory->SetCoinsValue(1000);
    announced.clear();
    // Passing false saves 1200 without an announcement and starts the hold; the next call sets the
    // announcement for 0.8 seconds later.
    inventory->ModifyCoinsValue(200, false);
    inventory->RunDelayedCoinsUpdate(0.8f);
    inventory->SetCoinsValue(1500);  // a server value in between: stored and saved, not announced
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(File()["_coins"], 1500);
    // Counting 60 frames to the second, this runs 43 frames and the next wait 13 more: the first
    // stays short of the 48 frames of the delay, the second passes them.
    Wait(0.7);
    EXPECT_TRUE(announced.empty());
    Wait(0.2);
    EXPECT_EQ(announced, (std::vector<std::string>{"coins 1500"})) << "the amount as it stands then";
    inventory->SetCoinsValue(1600);
    EXPECT_EQ(announced.back(), "coins 1600") << "the hold has ended";

    // With nothing in between, the delayed announcement itself ends the hold: the next server value is
    // not swallowed.
    inventory->ModifyCoinsValue(200, false);
    inventory->RunDelayedCoinsUpdate(0.8f);
    Wait(0.9);
    EXPECT_EQ(announced.back(), "coins 1800");
    inventory->SetCoinsValue(610);
    EXPECT_EQ(announced.back(), "coins 610") << "announced, not held";
}

TEST_F(UserInventoryTest, DelayedAnnouncementsOfHintsAndBombs) {
    inventory->ModifyHintsValue(2, false);
    inventory->ModifyBombsValue(1, false);
    inventory->RunDelayedHintsUpdate(0.6f);
    inventory->RunDelayedBombsUpdate(0);
    EXPECT_EQ(announced, (std::vector<std::string>{"bombs 4"})) << "a delay of 0 announces at once";
    // Raised from 7 to 8 while the announcement is pending: a single line goes out, with the
    // amount at that time.
    inventory->ModifyHintsValue(1, false);
    Wait(0.6);
    EXPECT_EQ(announced, (std::vector<std::string>{"bombs 4", "hints 8"}));
}

TEST_F(UserInventoryTest, TheStockSurvivesARestartAndADeleteRestoresTheDefaults) {
    inventory->SetCoinsValue(42);
    inventory->ModifyExperienceValue(1234);
    Start();
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 42);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), 1234);
    DataManager::UserInventory()->DeleteData();
    EXPECT_FALSE(HasStoreFile("UserInventorySO"));
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 1000);
}

TEST_F(UserInventoryTest, AmountsBeyondTheRangeInAFileAreKeptAtTheirValueWithALogLine) {
    testing::LogCapture log;
    // 4294967296 is 2 to the power of 32 and would become 0 if merely cut to 32 bits. It and the
    // text leave the defaults in place, while the valid 9 beside them is taken.
    WriteStoreFile("UserInventorySO", R"({"_coins":4294967296,"_hints":"many","_bombs":9})");
    Start();
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 1000);
    EXPECT_EQ(DataManager::UserInventory()->Hints(), 5);
    EXPECT_EQ(DataManager::UserInventory()->Bombs(), 9);
    EXPECT_GE(log.Count("UserInventorySO"), 2u) << log.Joined();
}

}  // namespace
}  // namespace gridlark
