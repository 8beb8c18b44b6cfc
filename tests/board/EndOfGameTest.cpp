// The end of a game as the shipped game plays it: a board solved by taps closes with its rings and
// message and opens the result screen with the figures the engine recorded; the chapter reward and its
// double by video; a board lost by mistakes opens the game-over screen and its ways back or out.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "board/GameOverScreenController.h"
#include "board/GameResultScreenController.h"
#include "board/GameScreenFixture.h"
#include "board/PostGameMessageController.h"
#include "board/PreGameMessageController.h"
#include "engine/GameResultSO.h"
#include "engine/NewGameSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "foundation/FlyingItemsManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/Pool.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"
#include "support/DailyStreakPart.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

// A test brings a game to its end with SolveByTaps or MakeMistakes, then inspects the screen that
// follows through Result() or GameOver() and through scene paths built on the two prefixes below.
class EndOfGameTest : public testing::GameScreenFixture {
  protected:
    // Both prefixes end in a slash, so a test appends a path relative to the screen's content.
    inline static const std::string kResult =
        "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/Result/";
    inline static const std::string kGameOver = "MasterCanvas/SafeArea/Screens/GameOverScreen/Content/Card/";

    EndOfGameTest() {
        // No interstitial between the board and the result, so the result's timing is the board's.
        platform::AdsService::Shared().outcomes.interstitialReady = false;
    }
    GameResultScreenController* Result() {
        return ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    }
    GameOverScreenController* GameOver() {
        return ScreensManager::Instance->GetScreen<GameOverScreenController>(E_ScreenName::GameOver);
    }
    bool ResultOpen() { return ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::GameResult); }
    // Waits in two stages, first for the screen to open and then for its reveal to end, with a
    // short pause after that. The return type must stay void because ASSERT_TRUE leaves the
    // function with a plain return, and that return ends this helper, not the test that called it.
    void WaitForTheRevealsEnd() {
        ASSERT_TRUE(RunUntil([this] { return ResultOpen(); }, 6)) << "the result screen opens";
        // The condition calls ContinuePastDailyStreak at each poll, and the reveal's flag is read
        // only once that call has returned true.
        ASSERT_TRUE(RunUntil(
            [this] { return testing::ContinuePastDailyStreak(Result()) && Result()->HasFinishedAnimFlow(); },
            12))
            << "the reveal ends";
        app().Advance(1.2);
    }
    // The path must name an object that carries a Text component, since neither lookup is checked
    // for null.
    std::string TextOf(const std::string& p_path) {
        return Find(p_path)->GetComponent<platform::Text>()->text();
    }
    // The count covers the whole list of played clips, so a caller takes it before and after an
    // action and compares the difference.
    size_t CoinClinks() {
        const std::vector<std::string> clips = audio().playedClips();
        return static_cast<size_t>(std::count(clips.begin(), clips.end(), "sfx_coin_hit_ui"));
    }
    // Tests unpack this with structured bindings as [before, reward], so the order of the two
    // fields matters.
    struct ChapterGame {
        int32_t coinsBefore = 0, reward = 0;
    };
    // From a started app: a board that completes the chapter, solved by taps.
    ChapterGame SolveTheChapterGame() {
        // Progress is set before the game starts, so that this very board is the one that
        // completes the chapter. The coins are read before solving, because the balance may hold
        // the reward before any collect button is tapped; the reward is read after solving, once
        // the result data is filled.
        OneGameShortOfTheChapter();
        ChapterGame game{DataManager::UserInventory()->Coins(), 0};
        StartNewGame();
        SolveByTaps();
        game.reward = DataManager::GameResultData()->completedSudokusRewardValue;
        return game;
    }
    // The next solved board completes the chapter.
    void OneGameShortOfTheChapter() {
        UserProgressSO* progress = DataManager::UserProgress();
        // The target must be at least 1. With a target of 10, nine games are recorded along with
        // nine experience entries of 100, so the count and the list agree; with 0, the cast below
        // would turn -1 into a huge size.
        const int32_t target = progress->ChapterProgressRewardTarget();
        progress->completedSudokus = target - 1;
        progress->completedSudokusExperienceList.assign(static_cast<size_t>(target - 1), 100.0f);
    }
};

// Follows one won game along its timeline: the locked board, the message, the result's figures and
// the way out through Proceed. The checks before the result depend on the exact time advanced, so
// a changed wait moves what they see.
TEST_F(EndOfGameTest, ASolvedBoardClosesWithInputLockedAndEndsOnTheResultWithTheRecordedFigures) {
    StartApp();
    StartNewGame();
    SolveByTaps();
    app().RunFrames(1);
    EXPECT_TRUE(MasterCanvasManager::Instance->IsInteractionBlocked()) << "the rings lock every touch";
    app().PressBack();
    app().Advance(0.5);
    EXPECT_TRUE(screen()->IsScreenOpen()) << "the back key does nothing once the board is solved";
    EXPECT_FALSE(DataManager::SudokuSavedData()->IsSavedGameInProgress())
        << "the solved board is not saved again";
    // With the 0.5 s above, about 1.7 s have passed since the last number: late enough for the
    // message due after 1 s, yet early enough that the result must still be closed.
    app().Advance(1.2);
    EXPECT_TRUE(
        Find("MasterCanvas/SafeArea/Screens/GameScreen/Content/SafeArea/BoardGroup/Board/PostGameMessage")
            ->activeSelf())
        << "the post-game message shows 1 s after the rings";
    EXPECT_FALSE(ResultOpen());

    const GameResultSO* result = DataManager::GameResultData();
    // The figures are copied before the reveal because currentExperience is expected to hold the
    // new total afterwards. With 200 held and 50 earned the label should read 250; adding 50 to
    // the live field after the reveal would give 300.
    const struct {
        int32_t currentExperience, earnedExperience, playedTime, currentCoins;
    } recorded{result->currentExperience, result->earnedExperience, result->playedTime, result->currentCoins};
    WaitForTheRevealsEnd();
    EXPECT_FALSE(screen()->IsScreenOpen());
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked());
    EXPECT_GT(recorded.earnedExperience, 0);
    EXPECT_EQ(TextOf(kResult + "ExperienceSun/Value"),
              Notation::SpacedNumber(recorded.currentExperience + recorded.earnedExperience));
    EXPECT_EQ(TextOf(kResult + "Statistics/Experience/Value/Text"),
              std::to_string(recorded.earnedExperience));
    EXPECT_EQ(TextOf(kResult + "Statistics/Time/Value/Text"), Notation::DigitalClock(recorded.playedTime));
    EXPECT_EQ(TextOf(kResult + "Coins/Value"), Notation::SpacedNumber(recorded.currentCoins));
    EXPECT_EQ(DataManager::GameResultData()->currentExperience, DataManager::UserInventory()->Experience())
        << "the rolled experience is the player's new total";
    // The first win makes the daily challenge introduction due: the proceed button alone leads on.
    EXPECT_TRUE(Find(kResult + "ButtonsSlot/Buttons/Proceed")->activeSelf());
    EXPECT_FALSE(Find(kResult + "ButtonsSlot/Buttons/NewGame")->activeSelf());
    EXPECT_FALSE(Find(kResult + "BottomSlot/MainButton")->activeSelf());

    app().PressBack();
    app().Advance(0.5);
    EXPECT_TRUE(ResultOpen()) << "the back key never closes the result";
    ASSERT_TRUE(app().Click(Find(kResult + "ButtonsSlot/Buttons/Proceed/Button")));
    // Gives the result time to close before the dashboard is checked.
    app().Advance(0.8);
    EXPECT_FALSE(ResultOpen());
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    EXPECT_TRUE(DataManager::Tutorial()->IsCompleted(TutorialSO::kResultProceedId));
}

// Taps the same button three times, twice at once and again 0.3 s later, and checks that the
// sound, the pool, the balance and the label each show a single payment.
TEST_F(EndOfGameTest, AChapterRewardIsPaidOnceWhenCollectIsTappedTwice) {
    // Set before the app starts, so that no video is on offer when the result chooses its buttons
    // and the plain Collect is shown.
    platform::AdsService::Shared().outcomes.rewardedReady = false;
    StartApp();
    const auto [before, reward] = SolveTheChapterGame();
    ASSERT_TRUE(DataManager::GameResultData()->hasCompletedChapterProgressGames);
    ASSERT_GT(reward, 0);
    WaitForTheRevealsEnd();
    EXPECT_EQ(TextOf(kResult + "GamesCompleted/RewardCoins/Value"), "x" + std::to_string(reward));
    EXPECT_FALSE(Find(kResult + "ButtonsSlot/Buttons/CollectDouble")->activeSelf()) << "no video ready";
    // The button is looked up once and kept, so all three taps go to the same object.
    platform::GameObject* collect = Find(kResult + "ButtonsSlot/Buttons/Collect/Button");
    const size_t clinksBefore = CoinClinks();
    ASSERT_TRUE(app().Click(collect));
    // The return value of the repeated taps is not asserted: a tap may land or be refused, as long
    // as it pays nothing more.
    app().Click(collect);
    app().Advance(0.3);
    app().Click(collect);
    app().Advance(3);
    // Each coin clinks once on arrival, so three accepted taps would give 18 clinks instead of 6.
    EXPECT_EQ(CoinClinks() - clinksBefore, 6u) << "one burst of six coins flies to the counter";
    EXPECT_EQ(MasterCanvasManager::Instance->flyingItemsManager->flyingItemsPool->objects.size(), 6u)
        << "the coins are the pool's own copies";
    EXPECT_EQ(DataManager::UserInventory()->Coins(), before + reward);
    EXPECT_EQ(TextOf(kResult + "Coins/Value"), Notation::SpacedNumber(before + reward));
    EXPECT_FALSE(Find(kResult + "ButtonsSlot/Buttons/Collect")->activeSelf());
    EXPECT_LT(Find(kResult + "GamesCompleted")->GetComponent<platform::CanvasGroup>()->alpha(), 0.01f)
        << "the chapter's card, its bar and gift gone, leaves with the coins";
    EXPECT_TRUE(Find(kResult + "ButtonsSlot/Buttons/Proceed")->activeSelf())
        << "after the coins, the first win's introduction leads on";
    EXPECT_FALSE(Find(kResult + "ButtonsSlot/Buttons/NewGame")->activeSelf());
    // A single collect must leave no request for a doubled reward in the offline queue.
    EXPECT_TRUE(testing::QueuedRequests(E_WssEndPoint::level_reward_double).empty());
}

// The pre-game message's figure is drawn within its difficulty's range at every start, and both messages
// show it as a percentage.
TEST_F(EndOfGameTest, BothMessagesShowTheDrawnFigureAsAPercentage) {
    // Both ends of a range are allowed values.
    struct Range {
        E_SudokuDifficulty difficulty;
        float from, to;
    };
    for (const Range& r : {Range{E_SudokuDifficulty::easy, 5, 34}, Range{E_SudokuDifficulty::medium, 15, 50},
                           Range{E_SudokuDifficulty::hard, 30, 70}, Range{E_SudokuDifficulty::expert, 35, 92},
                           Range{E_SudokuDifficulty::simple, 0, 25}}) {
        // The figure is random, so each of the five difficulties is drawn 40 times, 200 draws in
        // all, to make a value outside its range likely to show.
        for (int draw = 0; draw < 40; ++draw) {
            const float figure = PreGameMessageController::SetMessageData(r.difficulty).value;
            EXPECT_GE(figure, r.from);
            EXPECT_LE(figure, r.to);
        }
    }

    StartApp();
    StartNewGame();
    // The figure is taken from the running game and then looked for in both messages, which shows
    // that they use the same draw. The pattern must match the whole string: "7.05" and "34.50"
    // pass, while "7.5" and "100.00" do not.
    const std::string figure = game()->PlayersCompletedPercentage();
    ASSERT_TRUE(std::regex_match(figure, std::regex("[0-9]{1,2}\\.[0-9]{2}")))
        << figure;  // "d.dd" or "dd.dd"
    PreGameMessageController* pre = screen()->_preGameMessage;
    EXPECT_NE(pre->_messageText->text().find(figure + "%"), std::string::npos) << pre->_messageText->text();
    app().Advance(5);
    // Variant 0 is requested directly, because the message shown after the win may be one without
    // the figure.
    EXPECT_EQ(PostGameMessageController::MessageText(0, figure),
              "Only " + figure + "% of players completed this level!");
    SolveByTaps();
    app().Advance(1.6);
    const std::string post = screen()->_postGameMessage->_messageText->text();
    ASSERT_FALSE(post.empty());
    // A message without the figure passes. Otherwise the substring is one character longer than
    // the figure: in "Only 7.05% of players" the figure is found at 5, and five characters from
    // there give "7.05%".
    if (const size_t at = post.find(figure); at != std::string::npos)
        EXPECT_EQ(post.substr(at, figure.size() + 1), figure + "%");
}

// Coins that reach the player between the last number and the result (a server's value, here set as
// its reply would) are on the result's label: the balance as it stands, not as the board left it.
TEST_F(EndOfGameTest, TheResultShowsTheBalanceAsItStandsWhenItOpens) {
    StartApp();
    StartNewGame();
    SolveByTaps();
    // The new balance has to arrive after the board has finished and before the result opens; the
    // assertion below guards that window.
    app().Advance(1);
    ASSERT_FALSE(ResultOpen());
    DataManager::UserInventory()->SetCoinsValue(610);
    WaitForTheRevealsEnd();
    EXPECT_EQ(TextOf(kResult + "Coins/Value"), Notation::SpacedNumber(610));
}

// The label starts at the balance less the uncollected reward and reaches the full balance when
// the coins land. With a reward of 50 the balance is set to 660, so the label reads 610 and then
// 660.
TEST_F(EndOfGameTest, AChaptersCoinsArriveOnTheBalanceAsItStandsWhenTheResultOpens) {
    platform::AdsService::Shared().outcomes.rewardedReady = false;
    StartApp();
    const int32_t reward = SolveTheChapterGame().reward;
    ASSERT_GT(reward, 0);
    const int32_t balance = 610 + reward;  // the server's balance holds the chapter's coins
    DataManager::UserInventory()->SetCoinsValue(balance);
    WaitForTheRevealsEnd();
    EXPECT_EQ(TextOf(kResult + "Coins/Value"), Notation::SpacedNumber(610)) << "before the coins fly in";
    ASSERT_TRUE(app().Click(Find(kResult + "ButtonsSlot/Buttons/Collect/Button")));
    app().Advance(3);
    EXPECT_EQ(TextOf(kResult + "Coins/Value"), Notation::SpacedNumber(balance));
}

// Each video outcome in a game of its own: a first win leaves the daily challenge introduction due at the
// next start, and the offline queue outlives a restart.
class DoubleByVideoTest : public EndOfGameTest, public ::testing::WithParamInterface<bool> {};

// Runs once for each value of the parameter, which decides whether closing the video earns the
// reward. Both runs are the same up to the tap on Close, and the branches then compare the
// balance, the labels and the queue.
TEST_P(DoubleByVideoTest, TheDoubleByVideoPaysTwiceOnlyWhenTheVideoPays) {
    const bool rewardEarned = GetParam();
    // A video is ready in both runs, so the double button is on offer and only the outcome of
    // watching differs.
    platform::AdsService::Shared().outcomes.rewardedReady = true;
    platform::AdsService::Shared().outcomes.rewardEarned = rewardEarned;
    StartApp();
    const auto [before, reward] = SolveTheChapterGame();
    WaitForTheRevealsEnd();
    platform::GameObject* twice = Find(kResult + "ButtonsSlot/Buttons/CollectDouble/Double");
    ASSERT_TRUE(twice->activeInHierarchy());
    ASSERT_TRUE(app().Click(twice));
    ASSERT_TRUE(platform::AdsService::Shared().IsShowing());
    app().Advance(1.2);
    ASSERT_TRUE(app().Click(platform::AdsService::Shared().ShowingObject()->Find("Close")));
    app().Advance(3);
    const std::vector<platform::Json> doubled = testing::QueuedRequests(E_WssEndPoint::level_reward_double);
    if (rewardEarned) {
        // Starting from 100 coins with a reward of 50, the balance ends at 200.
        EXPECT_EQ(DataManager::UserInventory()->Coins(), before + 2 * reward);
        EXPECT_EQ(TextOf(kResult + "GamesCompleted/RewardCoins/Value"), "x" + std::to_string(2 * reward));
        EXPECT_EQ(TextOf(kResult + "Coins/Value"), Notation::SpacedNumber(before + 2 * reward));
        ASSERT_EQ(doubled.size(), 1u);
        // The request carries the single reward, the part added by the doubling, and carries it as
        // a string.
        EXPECT_EQ(doubled[0]["amount"], std::to_string(reward));
        EXPECT_FALSE(Find(kResult + "ButtonsSlot/Buttons/CollectDouble")->activeSelf());
    } else {
        // No collect button has paid out yet, but the single reward is already expected on the
        // balance; a later collect brings it to the label.
        EXPECT_EQ(DataManager::UserInventory()->Coins(), before + reward) << "the single reward only";
        EXPECT_TRUE(doubled.empty());
        EXPECT_TRUE(twice->activeInHierarchy()) << "the double button stays";
        // The buttons still take taps: the single collect works.
        ASSERT_TRUE(app().Click(Find(kResult + "ButtonsSlot/Buttons/CollectDouble/Single")));
        app().Advance(2.5);
        EXPECT_TRUE(Find(kResult + "ButtonsSlot/Buttons/Proceed")->activeSelf());
    }
}

// Bool() supplies false and true. The generated names must be unique and limited to letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(VideoOutcomes, DoubleByVideoTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p_info) {
                             return p_info.param ? "AVideoThatPays" : "AVideoClosedWithoutItsReward";
                         });

// Each row loses a new game and buys it back in its own way, then checks that the board, the
// mistakes, the coins, the clock and the queued report agree with that way of paying.
TEST_F(EndOfGameTest, ThreeMistakesOpenTheGameOverAndASecondChanceContinuesTheSameBoard) {
    struct Case {
        const char* name;
        const char* button;
        int32_t coins, coinsAfter;
        const char* currency;
    };
    // A second chance costs 100 coins, so the first row ends at exactly 0. The second row has no
    // coins at all, which shows that the video alone pays.
    for (const Case& c : {Case{"paid with coins", "CoinsChance", 100, 0, "coins"},
                          Case{"paid with a video", "AdChance", 0, 0, "ad"}}) {
        SCOPED_TRACE(c.name);
        platform::AdsService::Shared().outcomes.rewardedReady = true;
        platform::AdsService::Shared().outcomes.rewardEarned = true;
        // Each row starts from a restarted app, and its coins are set after that so they apply to
        // the running inventory.
        RestartApp();
        DataManager::UserInventory()->SetCoinsValue(c.coins);
        // The queue outlives the restart: only this round's reports count.
        const size_t reportedBefore = testing::QueuedRequests(E_WssEndPoint::second_chance).size();
        StartNewGame();
        // Remembered so that the continued game can be told from a newly dealt one.
        const int32_t level = game()->BaseLevelData().levelIndex;
        MakeMistakes(3);
        ASSERT_TRUE(GameOver()->IsScreenOpen());
        // Read once the game is lost; it serves both as the value the clock must hold now and as
        // the one it must pass after the second chance.
        const int32_t time = game()->GameTime();
        app().Advance(2);
        EXPECT_EQ(game()->GameTime(), time) << "the clock stands while the game is lost";
        app().PressBack();
        app().RunFrames(1);
        EXPECT_TRUE(GameOver()->IsScreenOpen()) << "the back key never closes it";
        ASSERT_TRUE(app().Click(Find(kGameOver + c.button)));
        // Only the video row has an ad to sit through and close before the game can go on.
        if (std::string(c.button) == "AdChance") {
            ASSERT_TRUE(platform::AdsService::Shared().IsShowing());
            app().Advance(1.2);
            ASSERT_TRUE(app().Click(platform::AdsService::Shared().ShowingObject()->Find("Close")));
        }
        app().Advance(0.5);
        EXPECT_FALSE(GameOver()->IsScreenOpen());
        EXPECT_TRUE(screen()->IsScreenOpen());
        // The second chance takes back one of the three mistakes, so the next one would lose the
        // game again.
        EXPECT_EQ(game()->MistakesMade(), 2);
        EXPECT_EQ(game()->BaseLevelData().levelIndex, level) << "the same board";
        EXPECT_EQ(DataManager::UserInventory()->Coins(), c.coinsAfter);
        std::vector<platform::Json> sent = testing::QueuedRequests(E_WssEndPoint::second_chance);
        // Drops the reports queued before this round. If one was there and two are now, the first
        // is erased and one remains. This holds only while the queue grows at its end; had it
        // shrunk, the erase would run past the end.
        sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(reportedBefore));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["currency"], c.currency);
        app().Advance(2);
        EXPECT_GT(game()->GameTime(), time) << "the clock runs again";
    }
}

// Walks through the game over when neither payment is possible: the notice about the missing
// video, the detour to the shop and finally a new game, with the coins unchanged throughout.
TEST_F(EndOfGameTest, AGameOverWithoutCoinsOrVideoOffersTheNoticeAndANewGame) {
    platform::AdsService::Shared().outcomes.rewardedReady = false;
    platform::AdsService::Shared().outcomes.interstitialReady = false;
    StartApp();
    // One coin short of the price of 100, the nearest balance that must still be refused.
    DataManager::UserInventory()->SetCoinsValue(99);
    StartNewGame();
    MakeMistakes(3);
    ASSERT_TRUE(GameOver()->IsScreenOpen());
    EXPECT_FALSE(Find(kGameOver + "NoVideo")->activeSelf());
    // Just past the ten seconds after which the notice is due; the check above shows it is not
    // there from the start.
    app().Advance(10.1);
    EXPECT_TRUE(Find(kGameOver + "NoVideo")->activeSelf()) << "no video within ten seconds";
    ASSERT_TRUE(app().Click(Find(kGameOver + "NoVideo/Ok")));
    EXPECT_FALSE(Find(kGameOver + "NoVideo")->activeSelf());
    // Dismissing the notice does not end the search for a video.
    EXPECT_TRUE(GameOver()->IsPollingAd());
    // Short of coins the coin button leads to the shop.
    EXPECT_TRUE(Find(kGameOver + "CoinsChance")->GetComponent<platform::Button>()->interactable());
    ASSERT_TRUE(app().Click(Find(kGameOver + "CoinsChance")));
    EXPECT_EQ(game()->MistakesMade(), 3) << "99 coins buy no second chance";
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 99);
    // The shop opens on top of the game over, which stays in the list beneath it, so closing the
    // shop leads back there.
    EXPECT_EQ(ScreensManager::Instance->OpenScreens(),
              (std::vector{E_ScreenName::Game, E_ScreenName::GameOver, E_ScreenName::Shop}));
    // The waits on both sides let the shop finish opening before it is closed, and finish closing
    // before the game over is used again.
    app().Advance(0.6);
    ScreensManager::Instance->CloseCurrentScreen();
    app().Advance(0.6);
    ASSERT_TRUE(GameOver()->IsScreenOpen());

    ASSERT_TRUE(app().Click(Find(kGameOver + "NewGame")));
    app().Advance(0.3);
    // NewGame only brings up the choice of difficulty; the new board starts once one is picked.
    ASSERT_TRUE(app().Click(Find(kDifficultyButtons + "easy")));
    WaitForBoard();
    EXPECT_FALSE(GameOver()->IsScreenOpen());
    EXPECT_EQ(game()->MistakesMade(), 0) << "a fresh board";
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 99);
    EXPECT_EQ(DataManager::NewGameSO()->CurrentPositionType(), E_NewGamePositionType::none)
        << "the new board spent the game over as its menu's opening place";
}

}  // namespace
}  // namespace gridlark
