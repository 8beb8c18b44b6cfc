// The win-streak tower's rules as the game's store keeps them: the tower drawn from the server's reply,
// the climb and the fall, the second chance, gifts paid once, the end of a run and a clamped file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/WinStreakEventSO.h"
#include "services/UserInventorySO.h"
#include "support/LogCapture.h"
#include "tests/engine/StoresFixture.h"

namespace gridlark {
namespace {

using platform::Json;

// Each accessor asks DataManager again instead of keeping a reference, so the tests can call
// Start() a second time and still reach the store of the current start.
class WinStreakEventSOTest : public testing::StoresFixture {
  protected:
    void SetUp() override { Start(); }
    static WinStreakEventSO& Event() { return *DataManager::WinStreakEvent(); }
    static UserInventorySO& Inventory() { return *DataManager::UserInventory(); }

    // A tower of the height with coins at 2, and coins, bombs and hints at the top.
    static Json Tower(int p_height, Json p_claimed = Json::array()) {
        // A height of 10 gives gifts at 2 and 10. With a height below 2 the coins entry lies
        // outside the tower, and with 0 the top gift sits on the foot.
        Json rewards = Json::array();
        rewards.push_back({{"position", 2}, {"rewards", {{{"item", "coins"}, {"amount", 40}}}}});
        rewards.push_back({{"position", p_height},
                           {"rewards",
                            {{{"item", "coins"}, {"amount", 100}},
                             {{"item", "booster_bomb"}, {"amount", 2}},
                             {{"item", "booster_hint"}, {"amount", 3}}}}});
        return {{"tree_height", p_height}, {"rewards", rewards}, {"claimed", p_claimed}};
    }
    // The tower screen opens on a win and climbs to the gift (the claim applies the climb).
    static void ClimbOnTower() { Event().UpdateCurrentScreenbehaviour(); }
};

// The looks come from the height and not from the reply's gift list: level 5 of a tower of 10 has
// a normal shelf and a bronze gift although Tower() pays nothing there. With height 0 the foot is
// also the top, hence grand and gold.
TEST_F(WinStreakEventSOTest, TheTowerIsDrawnWithShelvesAndGiftLooksByHeight) {
    struct Case {
        int height;
        int level;
        E_ShelfType shelf;
        E_GiftType gift;
    };
    using S = E_ShelfType;
    using T = E_GiftType;
    for (const Case& c :
         {Case{10, 0, S::none, T::none}, Case{10, 2, S::normal, T::bronze}, Case{10, 5, S::normal, T::bronze},
          Case{10, 7, S::none, T::none}, Case{10, 10, S::grand, T::gold}, Case{20, 10, S::normal, T::bronze},
          Case{20, 15, S::normal, T::silver}, Case{20, 20, S::grand, T::gold},
          Case{0, 0, S::grand, T::gold}}) {
        SCOPED_TRACE(::testing::Message() << "height " << c.height << " level " << c.level);
        // Each case replaces the tower of the one before. This works because no level is won here,
        // so no waiting gift holds the new reply back.
        Event().ProcessEventData(Tower(c.height));
        // The foot counts as level 0, so a height of 10 makes 11 entries. It has to be an ASSERT,
        // since the next lines index the vector by level.
        ASSERT_EQ(Event().TowerLevels().size(), static_cast<size_t>(c.height + 1));
        EXPECT_EQ(Event().TowerLevels()[c.level].shelfType, c.shelf);
        EXPECT_EQ(Event().TowerLevels()[c.level].giftType, c.gift);
    }
}

TEST_F(WinStreakEventSOTest, ClaimedLevelsOutsideTheTowerAreSkippedAndItemsReadAsTheyAreNamed) {
    // In a tower of 20, 2 and 5 are valid claims, 40 lies above the top and "x" is no number. Only
    // the last one causes the log line checked at the end.
    Json reply = Tower(20, Json::array({2, 5, 40, "x"}));
    // Position 7 is appended after position 20, so the lookup must not rely on the reply listing
    // its gifts in ascending order.
    reply["rewards"].push_back({{"position", 7},
                                {"rewards",
                                 {{{"item", "booster_magic_note"}, {"amount", 1}},
                                  {{"item", "booster_unknown"}, {"amount", 9}},
                                  {{"item", 5}, {"amount", 1}}}}});
    testing::LogCapture log;
    Event().ProcessEventData(reply);
    EXPECT_TRUE(Event().TowerLevels()[2].rewardClaimed);
    // Level 5 has no gift in this reply, yet its claim is still recorded.
    EXPECT_TRUE(Event().TowerLevels()[5].rewardClaimed);
    EXPECT_FALSE(Event().TowerLevels()[3].rewardClaimed);
    const std::vector<WinStreakReward> gift = Event().GetLevelReward(7);
    // Items that can't be read are kept as coins and not dropped, so all three entries remain in
    // the gift.
    ASSERT_EQ(gift.size(), 3u);
    EXPECT_EQ(gift[0].itemType, E_ItemType::magic_note);
    EXPECT_EQ(gift[1].itemType, E_ItemType::coins) << "an unknown booster reads as coins";
    EXPECT_EQ(gift[2].itemType, E_ItemType::coins) << "an item that is no text reads as coins";
    EXPECT_EQ(Event().GetLevelReward(3).size(), 0u);
    EXPECT_TRUE(log.Contains("[WinStreakEvent] A claimed level is no whole number"));
}

TEST_F(WinStreakEventSOTest, WinsClimbALossDropsToTheFootAndASecondChanceKeepsTheHeight) {
    Event().ProcessEventData(Tower(10));
    Event().SetTowerAnimWatched();
    // Wins move only the next level. The current level stays behind until the screen's behaviour
    // is finished, which is why 6 shows up there only after FinishCurrentBehaviour().
    for (int i = 0; i < 6; ++i) Event().LevelWon();
    EXPECT_EQ(Event().NextStreaklevel(), 6);
    EXPECT_TRUE(Event().PlayerMadeProgress());
    EXPECT_TRUE(Event().HasUnseenActivity());
    Event().UpdateCurrentScreenbehaviour();
    EXPECT_EQ(Event().CurrentEventBehaviour(), E_EventBehaviour::levelWin);
    Event().FinishCurrentBehaviour();
    EXPECT_EQ(Event().CurrentStreaklevel(), 6);

    Event().LevelFailed();
    EXPECT_EQ(Event().NextStreaklevel(), 0);
    Event().SecondChanceUsed();
    EXPECT_EQ(Event().NextStreaklevel(), 6) << "the second chance takes the loss back";

    // This loss is not taken back, so the screen picks the fall, and finishing it brings the
    // current level down to 0 as well.
    Event().LevelFailed();
    Event().UpdateCurrentScreenbehaviour();
    EXPECT_EQ(Event().CurrentEventBehaviour(), E_EventBehaviour::levelfailed);
    Event().FinishCurrentBehaviour();
    EXPECT_EQ(Event().CurrentStreaklevel(), 0);
    EXPECT_EQ(Event().NextStreaklevel(), 0);

    // Fifteen wins from the foot of a tower of 10 must stop at 10, because the next level is also
    // an index into the tower's levels.
    for (int i = 0; i < 15; ++i) Event().LevelWon();
    EXPECT_EQ(Event().NextStreaklevel(), 10) << "never past the top";

    // The progress outlives a restart.
    Start();
    EXPECT_EQ(Event().NextStreaklevel(), 10);
    EXPECT_EQ(Event().TowerHeight(), 10);
}

TEST_F(WinStreakEventSOTest, AGiftIsPaidOnceAndAReplyWhileItWaitsKeepsTheTower) {
    Event().ProcessEventData(Tower(10));
    Event().SetTowerAnimWatched();
    Event().LevelWon();
    std::vector<WinStreakCachedReward> items;
    EXPECT_FALSE(Event().CanClaimReward(items)) << "level 1 carries no gift";
    Event().LevelWon();
    // The gift waits from the moment of the second win, before the tower screen has opened.
    ASSERT_TRUE(Event().HasRewardToClaim());

    // A new tower arriving now would move the waiting gift: it is not applied.
    int processed = 0;
    platform::Subscription counting = Event().OnEventDataProcessed.Subscribe([&] { ++processed; });
    Event().ProcessEventData(Tower(30));
    // Listeners are told about the reply even when it is not applied, so a screen waiting for the
    // event does not hang on a held-back tower.
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(Event().TowerHeight(), 10);

    const int32_t coins = Inventory().Coins();
    ClimbOnTower();
    // Despite its name the call pays: it fills the list, adds the 40 coins to the inventory, marks
    // level 2 as claimed and moves the current level up to 2.
    ASSERT_TRUE(Event().CanClaimReward(items));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].previousAmount, coins);
    EXPECT_EQ(items[0].EarnedAmount(), 40);
    EXPECT_EQ(Inventory().Coins(), coins + 40);
    EXPECT_EQ(Event().CurrentStreaklevel(), 2) << "the climb is applied with the claim";
    EXPECT_TRUE(Event().TowerLevels()[2].rewardClaimed);

    // The list still holds the first claim's item here. A refused claim must empty it, or the
    // caller would show the same gift again.
    EXPECT_FALSE(Event().CanClaimReward(items)) << "a second tap claims nothing";
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(Inventory().Coins(), coins + 40);
}

TEST_F(WinStreakEventSOTest, TheTopGiftEndsTheRun) {
    Event().ProcessEventData(Tower(4));
    Event().SetTowerAnimWatched();
    for (int i = 0; i < 4; ++i) Event().LevelWon();
    // The stock is read before the claim, so the checks compare differences and do not depend on
    // what a new player starts with.
    const int32_t bombs = Inventory().Bombs();
    const int32_t hints = Inventory().Hints();
    std::vector<WinStreakCachedReward> items;
    ClimbOnTower();
    ASSERT_TRUE(Event().CanClaimReward(items));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(Inventory().Bombs(), bombs + 2);
    EXPECT_EQ(Inventory().Hints(), hints + 3);
    // The claim of the top gift resets the run by itself: the height returns to 0, the intro
    // counts as unwatched and no tower data is left, so a further claim finds nothing.
    EXPECT_TRUE(Event().HasEventFinished());
    EXPECT_FALSE(Event().IntroAnimWatched());
    EXPECT_EQ(Event().TowerHeight(), 0);
    EXPECT_FALSE(Event().HasTowerGeneratedData());
    EXPECT_FALSE(Event().HasRewardToClaim());
    EXPECT_FALSE(Event().CanClaimReward(items)) << "nothing is left to claim";
}

TEST_F(WinStreakEventSOTest, AFileBeyondItsTowerIsClampedAndSaved) {
    // SetUp() has already started the stores once, so the file is written first and then read by a
    // second Start().
    WriteStoreFile(
        "WinStreakEventSO",
        R"({"_towerHeight":20,"_introAnimWatched":true,"_currentStreakLevel":22,"_nextStreakLevel":25,)"
        R"("_rewardsClaimed":[5,21,40]})");
    Start();
    EXPECT_EQ(Event().NextStreaklevel(), 20);
    EXPECT_EQ(Event().CurrentStreaklevel(), 20);
    // Nothing but the start has run since the file was written, so these values prove that loading
    // saves its corrections. Of the claims 5, 21 and 40 only 5 fits a tower of 20.
    const Json saved = StoreJson("WinStreakEventSO");
    EXPECT_EQ(saved["_nextStreakLevel"], 20);
    EXPECT_EQ(saved["_rewardsClaimed"], Json::array({5}));
}

TEST_F(WinStreakEventSOTest, AnEmptyTowerHasNoGiftAndDividesNothing) {
    EXPECT_FALSE(Event().HasRewardToClaim());
    EXPECT_FALSE(Event().IsEventComplete());
    EXPECT_EQ(Event().GetLevelGiftType(0), E_GiftType::none);
    // With a height of 0 the top is the foot, so a win has nowhere to climb.
    Event().LevelWon();
    EXPECT_EQ(Event().NextStreaklevel(), 0);
    // A negative height is read as 0, and the reply may lack both the gifts and the claims. The
    // foot then gets the top's gold look, while before any reply it had none.
    Event().ProcessEventData(Json{{"tree_height", -3}});
    EXPECT_EQ(Event().TowerHeight(), 0);
    ASSERT_EQ(Event().TowerLevels().size(), 1u) << "the foot alone";
    EXPECT_EQ(Event().TowerLevels()[0].giftType, E_GiftType::gold);
}

TEST_F(WinStreakEventSOTest, LevelDifficultiesRepeatEveryEightLevels) {
    using D = E_SudokuDifficulty;
    // Levels 2 and 10 match, as do 7 and 15, being eight apart. Level 16 starts a round as easy,
    // and a negative level still gives a valid difficulty.
    for (auto [level, difficulty] :
         {std::pair{1, D::easy}, std::pair{2, D::medium}, std::pair{7, D::hard}, std::pair{10, D::medium},
          std::pair{15, D::hard}, std::pair{16, D::easy}, std::pair{-3, D::hard}})
        EXPECT_EQ(Event().GetLevelDifficulty(level), difficulty) << level;
}

}  // namespace
}  // namespace gridlark
