// The roadmap event in the game as it ships, against the local server: the event found in the reload,
// its screen with the server's players and rank, a level won along the path, a chest opened once, a
// medal claimed into the awards, the event's end, and the event's pictures from the content host with a
// damaged cache replaced.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServerClock.h"
#include "board/RoadmapEventsCellview.h"
#include "board/RoadmapEventsScreenController.h"
#include "board/RoadmapEventsScroller.h"
#include "board/RoadmapMedalScreenController.h"
#include "board/RoadmapRewardScreenController.h"
#include "events/RoadmapDatabaseSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/LocalizationManager.h"
#include "foundation/RoadmapEventNames.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/sdk/AdsService.h"
#include "platform/storage/AtomicFile.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using platform::Json;
using T = E_RoadmapLevelType;

// Plays the event through the running game and checks each step from several sides: the data
// objects, the texts on screen and the requests the server received. SetUp starts the server
// before the game goes online, then opens the roadmap and points its picture downloads at the
// server. A typical test moves the path with WalkTo, opens it with OpenRoadmap, and taps objects
// found by their place in the scene. Waits that need the server's answers go through NetworkUntil,
// while animations and countdowns run on game time. The tests and the game share the same
// DataManager objects, so a change made by a test is what the screens show next.
class RoadmapEventTest : public testing::OnlineGameFixture {
  protected:
    void SetUp() override {
        StartServer();
        StartOnlineAllAnswered();
        // The art lies on the local content host; the roadmap is open from the fourth game on; no
        // interstitial stands between the path and its games.
        DataManager::RoadmapDatabase()->SetContentHost(
            fmt::format("http://127.0.0.1:{}/", server->HttpPort()));
        DataManager::UserProgress()->OverwriteFromJson({{"_totalCompletedGames", 4}});
        platform::AdsService::Shared().outcomes.interstitialReady = false;
    }
    // These are looked up on each call and not kept, so a call made after the app was recreated
    // reaches the current object.
    static RoadmapEventsSO& Events() { return *DataManager::RoadmapEvents(); }
    static RoadmapLevelsSO& Levels() { return *DataManager::RoadmapLevels(); }
    static ScreensManager& Screens() { return *ScreensManager::Instance; }
    static std::string Path(const std::string& p_rest) { return "MasterCanvas/SafeArea/Screens/" + p_rest; }
    RoadmapEventsScreenController* Roadmap() {
        return Screens().GetScreen<RoadmapEventsScreenController>(E_ScreenName::RoadmapEvent);
    }
    // The path has to name an existing object that carries a Text, since both results are used
    // directly.
    std::string TextAt(const std::string& p_path) {
        return Find(p_path)->GetComponent<platform::Text>()->text();
    }
    std::string PlayText() { return TextAt(Path("RoadmapEventScreen/Content/Footer/PlaySlot/Play/Label")); }
    // Opens the path and waits for the server's roadmap_event reply to reach the screen.
    void OpenRoadmap() {
        // Counted before the screen shows, so a request sent at once is not missed. The wait asks
        // for exactly one more, and for the queue to be answered, because the request's arrival
        // alone does not mean that the reply is back.
        const size_t asked = Received("roadmap_event");
        Screens().ShowScreen(E_ScreenName::RoadmapEvent);
        ASSERT_TRUE(NetworkUntil([&] { return Received("roadmap_event") == asked + 1 && AllProcessed(); }));
        // A few frames let the screen take up the reply before a test reads its texts.
        app().RunFrames(3);
    }
    // Completes the path's rows up to the first of the type, as won games and taken prizes would.
    static void WalkTo(T p_type) {
        // The bound of 200 ends the walk when the path holds no row of the type; the assertion
        // below then reports it. An assertion in a helper leaves only the helper, so the calling
        // test runs on.
        for (int i = 0; i < 200 && Levels().CurrentLevelData().levelType != p_type; ++i) {
            // Read before CompleteLevel, which moves CurrentLevelData on to the next row. The
            // event counts levels but not prizes, so a chest or medal row moves the path alone.
            const bool level = Levels().CurrentLevelData().IsLevel();
            Levels().CompleteLevel();
            if (level) Events().CompleteLevel();
        }
        ASSERT_EQ(Levels().CurrentLevelData().levelType, p_type);
    }
    // The last request of the end point the server received.
    Json LastReceived(const std::string& p_endPoint) const {
        Json last;
        // Later matches replace earlier ones. With no match the result holds no object, so callers
        // first wait until Received has counted the request.
        for (const std::string& text : server->ReceivedTexts()) {
            Json request = Json::parse(text);
            if (request.value("request", "") == p_endPoint) last = request;
        }
        return last;
    }
    // The player's amount of the chest's item.
    static int32_t AmountOf(E_ItemType p_type) {
        const UserInventorySO& inventory = *DataManager::UserInventory();
        // Whatever is neither coins nor hint is counted as bombs, so a chest with another kind of
        // item would need a branch of its own.
        return p_type == E_ItemType::coins  ? inventory.Coins()
               : p_type == E_ItemType::hint ? inventory.Hints()
                                            : inventory.Bombs();
    }
    // The height on screen of a row of the path that is in view.
    float RowTop(int p_row) {
        // The list has active cells only for the rows in view, so a row scrolled away has no
        // position to read; that fails the test and gives 0.
        for (platform::CellView* cell : Roadmap()->_scroller->scroller->activeCells())
            if (cell->dataIndex == p_row) return cell->rectTransform().position().y;
        ADD_FAILURE() << "row " << p_row << " is not in view";
        return 0;
    }
    // The tap that starts the video comes first. 1.2 seconds outlast the countdown of one second
    // that the calling test sets, so the video can be closed as watched to its end. The close
    // button belongs to the video's own object and not to the game's canvas.
    void WatchVideo() {
        ASSERT_TRUE(platform::AdsService::Shared().IsShowing());
        app().Advance(1.2);
        ASSERT_TRUE(app().Click(platform::AdsService::Shared().ShowingObject()->Find("Close")));
        app().Advance(0.5);
    }
    // As a member it exists before SetUp runs, so it also holds the lines logged while the game
    // starts.
    testing::LogCapture log;
};

TEST_F(RoadmapEventTest, TheReloadFindsTheEventAndAWonLevelMovesThePathAndTheServersRank) {
    const RoadmapEventData event = Events().EventData();
    // The expected week is worked out from the real time plus the server's own offset, so the test
    // holds in whichever week it runs.
    const Json times = testserver::RoadmapEventTimes(
        server->ClockOffset().count() +
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    EXPECT_EQ(event.serverEventWeek, times["event_week"].get<std::string>());
    EXPECT_NE(event.currentEvent, E_RoadmapEvent::none);
    EXPECT_TRUE(Events().IsEventActive());
    ASSERT_EQ(Levels().CurrentLevelData().levelIndex, 1) << "the event's path was built";

    OpenRoadmap();
    EXPECT_EQ(PlayText(), "Play level 1");
    // The screen groups thousands with a space, so the server's 1500 reads "1 500".
    EXPECT_EQ(TextAt(Path("RoadmapEventScreen/Content/Header/Players/Value")), "1 500");
    EXPECT_EQ(TextAt(Path("RoadmapEventScreen/Content/Header/Rank/Value")), "N/A")
        << "no rank before a level";

    ASSERT_TRUE(app().Click(Find(Path("RoadmapEventScreen/Content/Footer/PlaySlot/Play"))));
    WaitForBoard();
    EXPECT_EQ(game()->SudokuType(), E_SudokuType::roadmap_event);
    SolveByTaps();
    ASSERT_TRUE(NetworkUntil([this] { return Received("level_complete") == 1 && AllProcessed(); }));
    EXPECT_EQ(LastReceived("level_complete").value("event_week", ""), event.serverEventWeek);
    // The path and the event each keep a level of their own, and a won game has to move both from
    // 1 to 2.
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 2);
    EXPECT_EQ(Events().EventData().currentLevel, 2);
    EXPECT_EQ(Events().EventData().rankPosition, 1500 - 12) << "the server's rank after one level";

    // Opening the path again sends a new roadmap_event, whose reply redraws the header: 1500 - 12
    // = 1488, shown as "1 488".
    Screens().CloseAllScreens();
    OpenRoadmap();
    EXPECT_EQ(PlayText(), "Play level 2");
    EXPECT_EQ(TextAt(Path("RoadmapEventScreen/Content/Header/Rank/Value")), "1 488");
}

TEST_F(RoadmapEventTest, AChestOpensOnceAndPaysItsReward) {
    WalkTo(T::reward);
    // A chest carries the index of the level before it. If it stands after level 3, the row that
    // follows it is level 4, which is the chestAfter + 1 expected below.
    const int32_t chestAfter = Levels().CurrentLevelData().levelIndex;
    OpenRoadmap();
    // The chest's screen comes up by itself, without a tap, once the path opens with a chest as
    // its current row.
    ASSERT_TRUE(RunUntil([this] { return Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward); }, 3));
    auto* chest = Screens().GetScreen<RoadmapRewardScreenController>(E_ScreenName::RoadmapReward);
    // The path moves on when the chest opens and not when it is claimed, so the checks from here
    // on concern the payment alone.
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, chestAfter + 1)
        << "the chest left the path as it opened";
    app().PressBack();
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward)) << "the back key does not close it";
    // The reward is read and claimed only after the opening animation has ended.
    ASSERT_TRUE(RunUntil([&] { return !chest->IsAnimating(); }, 8));

    const DailyReward reward = chest->CachedReward().currentReward;
    // The amount held before the chest is kept with the cached reward. With 5 hints and a chest of
    // 2, both the cached value and the inventory have to end at 7.
    const int32_t before = chest->CachedReward().previousRewardValue;
    ASSERT_TRUE(app().Click(Find(Path("RoadmapRewardScreen/Content/Buttons/Claim"))));
    ASSERT_TRUE(RunUntil([this] { return !Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward); }, 4));
    EXPECT_EQ(chest->CachedReward().currentRewardValue, before + reward.amount);
    UserInventorySO& inventory = *DataManager::UserInventory();
    const int32_t now = reward.rewardType == E_ItemType::coins  ? inventory.Coins()
                        : reward.rewardType == E_ItemType::hint ? inventory.Hints()
                                                                : inventory.Bombs();
    EXPECT_EQ(now, before + reward.amount);
    ASSERT_TRUE(NetworkUntil([this] { return Received("roadmap_reward_claim") == 1 && AllProcessed(); }));
    EXPECT_EQ(LastReceived("roadmap_reward_claim").value("amount", 0), reward.amount);

    const std::string next = "Play level " + std::to_string(chestAfter + 1);
    EXPECT_TRUE(RunUntil([&] { return PlayText() == next; }, 3)) << "the path moves on: " << PlayText();
    Screens().CloseAllScreens();
    OpenRoadmap();
    // The first chest had three seconds to come up, so the same time is given here before its
    // absence counts.
    app().Advance(3);
    EXPECT_FALSE(Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward)) << "a chest opens once";
}

// The chest's row closes its gap while the chest screen shows, the rows below staying in place; a video
// that pays nothing leaves the choice open, and one that pays credits the chest three times.
TEST_F(RoadmapEventTest, AChestsRowClosesItsGapAndAVideoTriplesTheChest) {
    // WatchVideo advances 1.2 seconds, so the countdown has to stay shorter than that.
    platform::AdsService::Shared().outcomes.countdownSeconds = 1;
    WalkTo(T::reward);
    const int32_t chestAfter = Levels().CurrentLevelData().levelIndex;
    OpenRoadmap();
    ASSERT_TRUE(RunUntil([this] { return Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward); }, 3));
    // The list on screen still holds the chest's row although the path has already moved past it.
    // The row is found by type and index together, because the level before the chest has the same
    // index.
    const std::vector<RoadmapLevelData>& rows = Roadmap()->_scroller->LevelsList();
    const auto chestRow = std::find_if(rows.begin(), rows.end(), [&](const RoadmapLevelData& p_row) {
        return p_row.levelType == T::reward && p_row.levelIndex == chestAfter;
    });
    ASSERT_NE(chestRow, rows.end());
    const int chest = static_cast<int>(chestRow - rows.begin());
    // Measured while the chest's row still has its full height. The rows above and below it are
    // two row heights apart; once the chest's row has shrunk to 0 they are one apart, hence the
    // gap / 2 expected later.
    const float below = RowTop(chest + 1), gap = RowTop(chest - 1) - below;
    EXPECT_EQ(Roadmap()->_scroller->RowHeight(chest), RoadmapEventsCellview::kHeight);
    auto* screen = Screens().GetScreen<RoadmapRewardScreenController>(E_ScreenName::RoadmapReward);
    ASSERT_TRUE(RunUntil([&] { return !screen->IsAnimating(); }, 8));
    // One more second lets the row finish closing after the chest's own animation.
    app().Advance(1);
    EXPECT_EQ(Roadmap()->_scroller->RowHeight(chest), 0.0f) << "the chest's row is closed";
    EXPECT_NEAR(RowTop(chest + 1), below, 0.5f) << "the rows below stay where they were";
    EXPECT_NEAR(RowTop(chest - 1) - RowTop(chest + 1), gap / 2, 0.5f) << "the rows above came down";

    const DailyReward reward = screen->CachedReward().currentReward;
    const int32_t before = AmountOf(reward.rewardType);
    const std::string triple = Path("RoadmapRewardScreen/Content/Buttons/Triple");
    // The button already shows the tripled amount: a chest of 20 reads "x60".
    EXPECT_EQ(TextAt(triple + "/Amount"), "x" + std::to_string(3 * reward.amount));
    // The first video is closed without earning its reward. The screen has to stay, with its
    // buttons taking taps again, or the second tap on the same button could not start another
    // video.
    platform::AdsService::Shared().outcomes.rewardEarned = false;
    ASSERT_TRUE(app().Click(Find(triple)));
    WatchVideo();
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward));
    EXPECT_EQ(AmountOf(reward.rewardType), before) << "a video that pays nothing credits nothing";
    EXPECT_TRUE(Find(Path("RoadmapRewardScreen/Content/Buttons"))
                    ->GetComponent<platform::CanvasGroup>()
                    ->blocksRaycasts())
        << "and the buttons take taps again";

    platform::AdsService::Shared().outcomes.rewardEarned = true;
    ASSERT_TRUE(app().Click(Find(triple)));
    WatchVideo();
    EXPECT_EQ(TextAt(Path("RoadmapRewardScreen/Content/Main/RewardItem/Amount")),
              "x" + std::to_string(3 * reward.amount));
    // The handler is called directly and not through a tap, so it has to refuse the second claim
    // itself, whatever state its button is in.
    screen->ButtonSingleRewardFreeClaim();  // a claim while the items fly pays nothing more
    ASSERT_TRUE(RunUntil([this] { return !Screens().IsPlayerAtScreen(E_ScreenName::RoadmapReward); }, 4));
    // With 10 held and a chest of 20 the result is 70; if the extra claim had paid as well, it
    // would be 90.
    EXPECT_EQ(AmountOf(reward.rewardType), before + 3 * reward.amount) << "paid three times, once";
    EXPECT_EQ(screen->CachedReward().currentRewardValue, before + 3 * reward.amount);
    // A tripled chest is reported by two requests, a claim and a triple. Both carry the single
    // amount, 20 for a chest of 20, and not the 60 that was credited.
    ASSERT_TRUE(NetworkUntil([this] {
        return Received("roadmap_reward_claim") == 1 && Received("roadmap_reward_triple") == 1 &&
               AllProcessed();
    }));
    EXPECT_EQ(LastReceived("roadmap_reward_triple").value("amount", 0), reward.amount);
    EXPECT_EQ(LastReceived("roadmap_reward_claim").value("amount", 0), reward.amount);
}

TEST_F(RoadmapEventTest, AClaimedMedalJoinsTheAwardsAndIsReported) {
    // Two games a day on the first day of play.
    DataManager::UserProfile()->OverwriteFromJson(
        {{"_playingSinceDate", DateTimeUtils::DateToString(platform::Time::UtcNow())}});
    DataManager::UserProgress()->OverwriteFromJson({{"_totalCompletedGames", 2}});
    // The path built at the start came from the earlier profile, so it is built again after the
    // two changes. The position of the medals depends on this: the bronze one then comes after
    // level 6.
    Levels().CreateEventLevels();
    WalkTo(T::bronze_medal);
    // The medal must be missing at first, or the check after the claim would prove nothing.
    ASSERT_FALSE(DataManager::UserProgress()->HasAnyRoadmapMedal());
    OpenRoadmap();
    ASSERT_TRUE(RunUntil([this] { return Screens().IsPlayerAtScreen(E_ScreenName::RoadmapMedal); }, 3));
    auto* medal = Screens().GetScreen<RoadmapMedalScreenController>(E_ScreenName::RoadmapMedal);
    EXPECT_EQ(TextAt(Path("RoadmapMedalScreen/Content/MedalInfo/Obtained")), "You earned the bronze medal!");
    ASSERT_TRUE(RunUntil([&] { return !medal->IsAnimating(); }, 6));
    ASSERT_TRUE(app().Click(Find(Path("RoadmapMedalScreen/Content/Claim"))));
    // Two frames are enough for the medal screen to close while the flight is still under way,
    // which the next checks rely on.
    app().RunFrames(2);
    EXPECT_FALSE(Screens().IsPlayerAtScreen(E_ScreenName::RoadmapMedal));
    // The medal flies from where its screen showed it into the awards button, shown for it.
    platform::GameObject* flying = Find(Path("RoadmapEventScreen/Content/FlyingMedal/Medal"));
    EXPECT_TRUE(flying->activeSelf());
    EXPECT_TRUE(Find(Path("RoadmapEventScreen/Content/Header/Awards"))->activeSelf());
    // The target as the flight starts: the button grows as the medal lands.
    const platform::Vector2 target = Roadmap()->_flyingMedalTargetRT->position();
    // 0.6 seconds outlast the flight. The position can still be read afterwards, because the
    // object is hidden and keeps the place where it landed.
    app().Advance(0.6);
    const platform::Vector2 landed = flying->rectTransform().position();
    EXPECT_NEAR(landed.x, target.x, 1.0f);
    EXPECT_NEAR(landed.y, target.y, 1.0f);
    EXPECT_FALSE(flying->activeSelf()) << "and is gone once it landed";
    EXPECT_TRUE(DataManager::UserProgress()->HasAnyRoadmapMedal());
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 7) << "the medal after level 6 left the path";
    ASSERT_TRUE(NetworkUntil([this] { return Received("roadmap_medal_claim") == 1 && AllProcessed(); }));
    // The request names the medal in short form, "bronze", and carries the event's week as the
    // server gave it.
    const Json claim = LastReceived("roadmap_medal_claim");
    EXPECT_EQ(claim.value("medal", ""), "bronze");
    EXPECT_EQ(claim.value("event_week", ""), Events().EventData().serverEventWeek);
}

TEST_F(RoadmapEventTest, TheEventsEndStopsTheCountdownAndTheNextEventIsAskedFor) {
    // The server's clock moves to five seconds before the event's end.
    const int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The value is used as an offset, so it counts the seconds left and is not a point in time.
    // With 7200 seconds left the offset becomes 7195, and five seconds remain on the server's
    // clock.
    const int64_t ends = testserver::RoadmapEventTimes(now)["event_ends"].get<int64_t>();
    server->SetClockOffset(std::chrono::seconds(ends - 5));
    // Opened after the clock was moved, so the reply brings the new time left. The bound is at
    // most 5, since some time may already have passed.
    OpenRoadmap();
    EXPECT_LE(Roadmap()->SecondsLeft(), 5);
    const std::string timer = Path("RoadmapEventScreen/Content/Header/TimeLeft/Value");
    EXPECT_NE(TextAt(timer), "FINISHED");
    app().Advance(6);
    EXPECT_EQ(TextAt(timer), "FINISHED");
    EXPECT_FALSE(Find(Path("RoadmapEventScreen/Content/Footer/PlaySlot/Play"))->activeSelf());

    app().Advance(1);
    EXPECT_FALSE(Events().IsEventActive());
    // Meanwhile the server has moved on to the next event.
    const E_RoadmapEvent ended = Events().EventData().currentEvent;
    // The game's own clock has run only a few seconds past the end, while the server's now stands
    // a minute past it, well inside the next event.
    server->SetClockOffset(std::chrono::seconds(ends + 60));
    // Counted before the screen closes, because the closing itself sends the reload.
    const size_t reloads = Received("user_reload");
    Screens().CloseCurrentScreen();
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_reload") == reloads + 1 && AllProcessed(); }))
        << "closing after the end asks for the next event";
    EXPECT_TRUE(Events().IsEventActive()) << "the next event runs";
    EXPECT_NE(Events().EventData().currentEvent, ended);
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 1) << "on a path of its own";
}

TEST_F(RoadmapEventTest, TheEventsPicturesAreDownloadedOnceAndADamagedCacheIsFetchedAgain) {
    RoadmapDatabaseSO& art = *DataManager::RoadmapDatabase();
    const E_RoadmapEvent event = Events().EventData().currentEvent;
    const std::string name = RoadmapDatabaseSO::GetFileName(event);
    const std::filesystem::path background = RoadmapDatabaseSO::LocalBackgroundsPath() / (name + ".jpg");
    const std::filesystem::path medal = RoadmapDatabaseSO::LocalMedalsPath() / (name + ".png");

    // The host answers 404 for now: a log line, no picture, no file.
    server->SetContentMissing(true);
    int delivered = 0;
    // Only real pictures are counted, so the zero below holds whether the callback gets a null
    // picture or is not called.
    art.LoadLocalMedal(event, [&](auto p_sprite) { delivered += p_sprite != nullptr; });
    const std::string host =
        fmt::format("127.0.0.1:{}/Event_Roadmap/Medals/{}.png was not downloaded", server->HttpPort(), name);
    // The log line is the sign that the failed download has ended; checking for the missing file
    // earlier would pass too soon.
    ASSERT_TRUE(NetworkUntil([&] { return log.Contains(host); })) << log.Joined();
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(std::filesystem::exists(medal));
    EXPECT_FALSE(art.HaveLoadedEventImages(event));

    server->SetContentMissing(false);
    // The call reports false and also starts the downloads, so it is made after the host has its
    // pictures back; the wait below depends on it.
    EXPECT_FALSE(art.HaveLoadedEventImages(event)) << "the next ask fetches both";
    ASSERT_TRUE(NetworkUntil([&] { return art.AreEventImagesLoaded(event); }));
    EXPECT_TRUE(art.HaveLoadedEventImages(event)) << "and has them at once";
    EXPECT_TRUE(std::filesystem::exists(background));
    EXPECT_TRUE(std::filesystem::exists(medal));

    // The next run finds a damaged background in its cache: it is dropped and fetched again.
    ASSERT_TRUE(platform::AtomicFile::Write(background, "not a picture"));
    RecreateAppLater();
    StartOnlineAllAnswered();
    // No picture has been asked for since the restart, so the game checks its cached files while
    // it starts.
    EXPECT_TRUE(log.Contains("cannot be read; it is downloaded again")) << log.Joined();
    EXPECT_FALSE(std::filesystem::exists(background)) << "the damaged copy is gone";
    // The earlier reference belongs to the app that was replaced, so the database is fetched anew
    // and its content host set again, as SetUp did for the first one.
    RoadmapDatabaseSO& again = *DataManager::RoadmapDatabase();
    again.SetContentHost(fmt::format("http://127.0.0.1:{}/", server->HttpPort()));
    std::shared_ptr<const platform::Sprite> shown;
    again.LoadLocalBackground(event, [&](auto p_sprite) { shown = p_sprite; });
    ASSERT_TRUE(NetworkUntil([&] { return shown != nullptr; }));
    const std::optional<std::string> bytes = platform::AtomicFile::Read(background);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_NE(*bytes, "not a picture") << "the cache holds the downloaded picture";
}

TEST_F(RoadmapEventTest, TheDashboardsBoxShowsTheRunningEventAndOpensItsPath) {
    const std::string box = "MasterCanvas/SafeArea/DashboardCenter/RoadmapBox/Box";
    // The result is ignored: the call is made to start the downloads, and the box stays hidden
    // until they are in.
    DataManager::RoadmapDatabase()->HaveLoadedEventImages(Events().EventData().currentEvent);
    ASSERT_TRUE(NetworkUntil([&] { return Find(box)->activeSelf(); }))
        << "the box comes up once the pictures are in";
    EXPECT_EQ(TextAt(box + "/Frame/NameBand/Name"),
              LocalizationManager::GetKeyValue(
                  fmt::format("event_{}", RoadmapEventName(Events().EventData().currentEvent))));
    // The time left depends on when the test runs, so the timer is only checked for not being
    // empty.
    EXPECT_NE(TextAt(box + "/Frame/NameBand/Timer/Value"), "");
    ASSERT_TRUE(app().Click(Find(box)));
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::RoadmapEvent));
}

// A player below the fourth game sees neither event on the dashboard; the developer panel's fake wins
// past it bring up the tower's button at once and the roadmap box as soon as its pictures are in, with
// no restart.
TEST_F(RoadmapEventTest, FakeWinsPastTheThirdGameBringUpBothEventsOnTheDashboardAtOnce) {
    const std::string box = "MasterCanvas/SafeArea/DashboardCenter/RoadmapBox/Box";
    const std::string tower = "MasterCanvas/SafeArea/DashboardCenter/EventsSidebar/WinStreakSidebar/Button";
    const std::string wins = "MasterCanvas/SafeArea/DevTools/Panel/Card/Scroll/Content/Wins/";
    // SetUp recorded four games, which would already open both events, so the count goes back to
    // 0.
    DataManager::UserProgress()->OverwriteFromJson({{"_totalCompletedGames", 0}});
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/DashboardCenter/DevToolsButton")));
    // The checks come before each recording, so both events are still absent at 0 and at 2 games.
    // The second pair of wins goes from 2 to 4, past both thresholds in one step.
    for (int games : {2, 4}) {
        SCOPED_TRACE(games);
        EXPECT_FALSE(Find(tower)->activeInHierarchy());
        EXPECT_FALSE(Find(box)->activeSelf());
        Find(wins + "GamesInput")->GetComponent<platform::InputField>()->SetText("2");
        ASSERT_TRUE(app().Click(Find(wins + "RecordWins")));
        ASSERT_EQ(DataManager::UserProgress()->TotalCompletedGames(), games);
    }
    // Read straight after the tap, without further waiting, whereas the box below has to wait for
    // its downloads.
    EXPECT_TRUE(Find(tower)->activeInHierarchy()) << "the tower's button opens from the third game";
    EXPECT_TRUE(Find(tower + "/New")->activeInHierarchy());
    EXPECT_TRUE(NetworkUntil([&] { return Find(box)->activeSelf(); }))
        << "the roadmap box opens from the fourth game, once its pictures are downloaded";
}

}  // namespace
}  // namespace gridlark
