// The win-streak screens in the game as it ships (offline: the event's request times out and the tower
// is drawn from the store): the second chance after a lost tower game, giving up and the fall, the
// intro, a climb to a gift and its claim, and an empty tower.
#include <gtest/gtest.h>

#include "board/WinStreakEventScreenController.h"
#include "board/WinStreakLevelCellview.h"
#include "board/WinStreakRewardScreenController.h"
#include "events/WinStreakEventSO.h"
#include "foundation/DataManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using platform::Json;

// The tests write wins straight into the event's store with LevelWon, without playing a board, and
// let OpenTower bring the screen up to date. They read CurrentStreaklevel once the tower has
// played its behaviour, while NextStreaklevel tells a result as soon as it is recorded, as after a
// lost game.
class WinStreakScreensTest : public testing::GameScreenFixture {
  protected:
    void SetUp() override {
        StartApp();
        // No interstitial stands between the tower and its games in these tests.
        DataManager::UserData()->Set48hSessionTrigger(true);
    }
    // Looked up on each call and not kept, so a test that restarts the app reads the store that is
    // current then.
    static WinStreakEventSO& Event() { return *DataManager::WinStreakEvent(); }
    static ScreensManager& Screens() { return *ScreensManager::Instance; }
    WinStreakEventScreenController* Tower() {
        return Screens().GetScreen<WinStreakEventScreenController>(E_ScreenName::WinStreakEvent);
    }
    static std::string Path(const std::string& p_rest) { return "MasterCanvas/SafeArea/Screens/" + p_rest; }
    // A running event (three days left) with a tower of ten levels, coins at 2, 5 and 10, entered once
    // (its intro seen).
    static void EnterTower() {
        Event().UpdateUserReloadData({{"event_starts", 0}, {"event_ends", 3 * 86400}});
        Json rewards = Json::array();
        // A gift is worth ten coins a level: 20 at level 2, 50 at level 5 and 100 at level 10. The
        // coin counts in the tests below rest on this.
        for (int level : {2, 5, 10})
            rewards.push_back(
                {{"position", level}, {"rewards", {{{"item", "coins"}, {"amount", 10 * level}}}}});
        Event().ProcessEventData({{"tree_height", 10}, {"rewards", rewards}, {"claimed", Json::array()}});
        Event().SetTowerAnimWatched();
    }
    // Opens the tower and waits for the event's request to time out (offline, the reconnect's own
    // failure ends it, which takes a varying time) and for its behaviour to play.
    void OpenTower() {
        // A wait that runs out ends only this helper: the test is marked as failed but goes on
        // with its next line.
        Screens().ShowScreen(E_ScreenName::WinStreakEvent);
        ASSERT_TRUE(RunUntil([this] { return Tower()->HasDrawnTower(); }, 30));
        // A climb that reaches a gift brings up the reward screen, so that screen ends the wait as
        // well, even if the behaviour is still playing. A caller that expects a gift has to check
        // for the screen itself.
        ASSERT_TRUE(RunUntil(
            [this] {
                return !Tower()->IsPlayingBehaviour() ||
                       Screens().IsPlayerAtScreen(E_ScreenName::WinStreakReward);
            },
            10));
    }
    platform::GameObject* PlayButton() {
        return Find(Path("WinStreakEventScreen/Content/Buttons/Slide/Play"));
    }
    // Plays the level above the height reached, level 4 from a height of 3, so the tower must have
    // been opened first for CurrentStreaklevel to count the wins. Three mistakes lose the game,
    // and the two frames after them let the next screen come up.
    void LoseATowerGame() {
        game()->CreateWinStreakSudokuBoard(Event().CurrentStreaklevel() + 1);
        Screens().ShowScreen(E_ScreenName::Game);
        WaitForBoard();
        MakeMistakes(3);
        app().RunFrames(2);
    }
};

TEST_F(WinStreakScreensTest, ALostTowerGameOffersASecondChanceThatKeepsTheHeight) {
    EnterTower();
    for (int i = 0; i < 3; ++i) Event().LevelWon();
    OpenTower();
    ASSERT_EQ(Event().CurrentStreaklevel(), 3);
    LoseATowerGame();
    ASSERT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakContinue));
    EXPECT_EQ(Event().NextStreaklevel(), 0) << "the loss is recorded before the choice";

    // A known purse makes the price visible: 150 coins before and 50 after mean the second chance
    // costs 100.
    DataManager::UserInventory()->SetCoinsValue(150);
    ASSERT_TRUE(app().Click(Find(Path("WinStreakContinueScreen/Content/Card/CoinsContinue"))));
    app().RunFrames(2);
    EXPECT_FALSE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakContinue));
    // The loss had set this to 0; paying puts back the 3 from before the game. With the mistakes
    // at 0 as well, the same board can be played on.
    EXPECT_EQ(Event().NextStreaklevel(), 3);
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 50);
    EXPECT_EQ(game()->MistakesMade(), 0);
}

TEST_F(WinStreakScreensTest, GivingUpShowsTheTowerFallingToItsFoot) {
    EnterTower();
    for (int i = 0; i < 6; ++i) Event().LevelWon();
    OpenTower();
    LoseATowerGame();
    ASSERT_TRUE(app().Click(Find(Path("WinStreakContinueScreen/Content/Card/GiveUp"))));
    app().RunFrames(2);
    ASSERT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakEvent));
    // Two frames after giving up, the fall is still to be played. Once the tower has been drawn
    // and has finished playing, the behaviour reads none and the height is 0.
    EXPECT_EQ(Event().CurrentEventBehaviour(), E_EventBehaviour::levelfailed);
    ASSERT_TRUE(RunUntil([this] { return Tower()->HasDrawnTower(); }, 30));
    ASSERT_TRUE(RunUntil([this] { return !Tower()->IsPlayingBehaviour(); }, 10));
    EXPECT_EQ(Event().CurrentStreaklevel(), 0);
    EXPECT_EQ(Event().CurrentEventBehaviour(), E_EventBehaviour::none);
    const float tagY = Find(Path("WinStreakEventScreen/Content/Tower/Content/ProgressTag"))
                           ->rectTransform()
                           .anchoredPosition()
                           .y;
    // The checkpoints run from the top down, so the last one is the foot. An empty list must stop
    // the test before back() is called on it.
    ASSERT_FALSE(Tower()->Checkpoints().empty());
    EXPECT_FLOAT_EQ(tagY, Tower()->Checkpoints().back().position) << "the tag rests on the foot's checkpoint";
    EXPECT_TRUE(PlayButton()->activeInHierarchy());
}

TEST_F(WinStreakScreensTest, TheFirstEntryPlaysTheIntroAndTheTowerHasItsGeometry) {
    // A tower not entered yet.
    Event().ProcessEventData({{"tree_height", 10}, {"rewards", Json::array()}});
    Screens().ShowScreen(E_ScreenName::WinStreakEvent);
    ASSERT_TRUE(RunUntil([this] { return Tower()->HasDrawnTower(); }, 30));
    // The two pauses bracket the intro: it still plays two seconds after the tower is drawn and is
    // over after four.
    app().Advance(2);
    EXPECT_EQ(Event().CurrentEventBehaviour(), E_EventBehaviour::firstTimeEnter);
    EXPECT_FALSE(PlayButton()->activeInHierarchy()) << "no button while the intro plays";
    app().Advance(2);
    EXPECT_TRUE(Event().IntroAnimWatched());
    EXPECT_TRUE(PlayButton()->activeInHierarchy());
    // The label names the level to play next, one above the height: 1 at the foot, and 3 after two
    // wins in the gift test.
    EXPECT_EQ(PlayButton()->Find("Label")->GetComponent<platform::Text>()->text(), "Play level 1/10");
    // Eleven cells of 285 each, for levels 0 to 10, make 3135, and the whole comes to 3995. The
    // positions below agree: from -425 at level 10 to -3275 at level 0 is 2850, ten steps of 285.
    EXPECT_FLOAT_EQ(Tower()->TowerGeneratedHeight(), 710 + 11 * 285 + 150);
    ASSERT_NE(Tower()->CellOfLevel(10), nullptr);
    EXPECT_FLOAT_EQ(Tower()->CellOfLevel(10)->gameObject()->rectTransform().anchoredPosition().y, -425);
    EXPECT_FLOAT_EQ(Tower()->CellOfLevel(0)->gameObject()->rectTransform().anchoredPosition().y, -3275);
    std::vector<int32_t> levels;
    for (const auto& checkpoint : Tower()->Checkpoints()) levels.push_back(checkpoint.level);
    // The rewards were sent empty, yet levels 10, 5 and 2 are checkpoints all the same, so the
    // list does not depend on the gifts. Level 0 closes it as the foot.
    EXPECT_EQ(levels, (std::vector<int32_t>{10, 5, 2, 0}));
}

TEST_F(WinStreakScreensTest, AClimbToAGiftOpensItsScreenWhichPaysOnce) {
    EnterTower();
    // One win stays below the first gift at level 2, so this opening is a plain climb and the
    // second win is the one that reaches the gift.
    Event().LevelWon();
    OpenTower();
    ASSERT_EQ(Event().CurrentStreaklevel(), 1);
    Screens().CloseAllScreens();
    Event().LevelWon();
    // Read before the tower opens, because the gift is paid when its screen comes up and not when
    // Claim is tapped.
    const int32_t coins = DataManager::UserInventory()->Coins();
    OpenTower();
    ASSERT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakReward));
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 20) << "claimed as the screen opens";
    auto* reward = Screens().GetScreen<WinStreakRewardScreenController>(E_ScreenName::WinStreakReward);
    ASSERT_EQ(reward->ClaimedItems().size(), 1u);
    app().Advance(6);
    platform::GameObject* claim = Find(Path("WinStreakRewardScreen/Content/Buttons/Claim"));
    ASSERT_TRUE(app().Click(claim));
    // A single frame keeps the first claim still playing when the second tap comes. That tap's
    // result is left unchecked: whether it lands does not matter, only that the coins stay the
    // same.
    app().RunFrames(1);
    app().Click(claim);  // a second tap while the claim plays
    app().Advance(3);
    EXPECT_FALSE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakReward));
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakEvent));
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 20);
    // The index is the level itself, as the foot takes index 0.
    EXPECT_TRUE(Event().TowerLevels()[2].rewardClaimed);
    app().Advance(1.5);
    EXPECT_TRUE(PlayButton()->activeInHierarchy());
    EXPECT_EQ(PlayButton()->Find("Label")->GetComponent<platform::Text>()->text(), "Play level 3/10");

    // Opening the gift screen again (a stale request) pays nothing and shows no item.
    Screens().ShowScreen(E_ScreenName::WinStreakReward);
    app().RunFrames(2);
    EXPECT_TRUE(reward->ClaimedItems().empty());
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 20);
}

TEST_F(WinStreakScreensTest, TheTopGiftEndsTheRunAndLeadsToTheEventsCard) {
    EnterTower();
    // Stops one short of the top, so that the tenth win alone reaches the last gift.
    for (int i = 0; i < 9; ++i) Event().LevelWon();
    OpenTower();
    Screens().CloseAllScreens();
    Event().LevelWon();
    OpenTower();
    ASSERT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakReward));
    app().Advance(6);
    ASSERT_TRUE(app().Click(Find(Path("WinStreakRewardScreen/Content/Buttons/Claim"))));
    app().Advance(3);
    // After the gift at level 2 the claim leads back to the tower; after the top one it leads to
    // the event's card instead.
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakInfo));
    EXPECT_TRUE(Find(Path("WinStreakInfoScreen/Content/Card/Start"))->activeInHierarchy()) << "start again";
    EXPECT_TRUE(Event().HasEventFinished());
    // A block left on by the claim would keep the player from tapping the card.
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked());
}

TEST_F(WinStreakScreensTest, TheDashboardsButtonShowsAfterThreeGamesAndLeadsToTheEventsCard) {
    const std::string button = "MasterCanvas/SafeArea/DashboardCenter/EventsSidebar/WinStreakSidebar/Button";
    EnterTower();
    // The reset also undoes the intro mark set by EnterTower, and the event's dates are given
    // again after it.
    Event().ResetData();  // a running event not entered yet
    Event().UpdateUserReloadData({{"event_starts", 0}, {"event_ends", 3 * 86400}});
    // The wins add up across the restarts: the button stays hidden after the first and second and
    // shows after the third, when won is 2.
    for (int won = 0; won < 3; ++won) {
        DataManager::UserProgress()->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 10);
        RestartApp();
        EXPECT_EQ(Find(button)->activeInHierarchy(), won == 2) << won + 1 << " games";
    }
    EXPECT_TRUE(Find(button + "/New")->activeInHierarchy());
    ASSERT_TRUE(app().Click(Find(button)));
    app().RunFrames(2);
    ASSERT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakInfo));
}

TEST_F(WinStreakScreensTest, AnEmptyTowerShowsNoPlayButton) {
    // With the intro marked as seen, the hidden button can only come from the missing levels.
    // EnterTower is left out on purpose, and the tower must still report itself drawn, or
    // OpenTower would run out of time.
    Event().SetTowerAnimWatched();
    OpenTower();
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::WinStreakEvent));
    EXPECT_FALSE(PlayButton()->activeInHierarchy());
    // Without levels not even the foot has a cell, so callers of CellOfLevel must expect null.
    EXPECT_EQ(Tower()->CellOfLevel(0), nullptr);
    EXPECT_FALSE(Tower()->IsPlayingBehaviour());
}

}  // namespace
}  // namespace gridlark
