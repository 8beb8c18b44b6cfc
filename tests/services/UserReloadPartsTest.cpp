// The parts of a user_reload reply that go to the event and invite stores and to analytics, against the
// local game server: a part the reply leaves out changes nothing, and a part that cannot be read is logged
// and skipped while the rest of the reply still applies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "events/RoadmapEventsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/DateTimeUtils.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserInventorySO.h"
#include "social/FriendsInviteSO.h"

namespace gridlark {
namespace {

using platform::Json;
using platform::TimeSpan;

class UserReloadPartsTest : public testing::BackendFixture {
  protected:
    // The server is started before the game that will connect to it. The destructor goes the other
    // way round and closes the client's sockets before it stops the server.
    UserReloadPartsTest() {
        server = StartServer();
        StartGame();
    }
    ~UserReloadPartsTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }

    // Signs in (the reconnect's own reload arrives), then reloads once more with the server's reply
    // changed by p_merge (a key given as null is left out).
    void Reload(const Json& p_merge) {
        // Signs in once per test, on the first call. Waiting for the queue to empty matters: the
        // sign-in brings a reload of its own, which must be finished before a reply is scripted,
        // or it could take the changed reply meant for the request below. A failed ASSERT leaves
        // only this helper, not the test that called it.
        if (!signedIn) {
            ApiManager::UserAuthRegister()->TryReconnectToServer([this] { signedIn = true; });
            ASSERT_TRUE(FramesUntil([this] { return signedIn && !Queue().HasUnprocessedRequests(); }));
        }
        server->ScriptReply("user_reload", p_merge);
        ApiManager::UserAuthRegister()->UserReload();
        ASSERT_TRUE(FramesUntil([this] { return !Queue().HasUnprocessedRequests(); }));
    }
    // Counts from the clock at the moment of the call, so it matches a stored date only while the
    // clock still stands where it stood at the reply.
    std::string In(TimeSpan p_span) { return DateTimeUtils::DateToString(clock().UtcNow() + p_span); }
    static std::string FileOf(const IDataContainer& p_store) { return DataManager::GetTextFromLoad(p_store); }
    static RoadmapEventsSO& Roadmap() { return *DataManager::RoadmapEvents(); }
    static WinStreakEventSO& WinStreak() { return *DataManager::WinStreakEvent(); }
    static Json RoadmapFile() { return Json::parse(FileOf(Roadmap())); }
    static Json WinStreakFile() { return Json::parse(FileOf(WinStreak())); }

    std::unique_ptr<testserver::GameServer> server;
    bool signedIn = false;
};

TEST_F(UserReloadPartsTest, TheServersReloadSetsTheRoadmapWeekAndBothEventsTimes) {
    // The roadmap event of week 51 runs three days into its two weeks, the win streak one day into its
    // week (the server's own times follow its clock).
    Reload(Json{
        {"roadmap_event",
         {{"event_week", "2026.51"},
          {"event_starts", 0},
          {"event_length", 14 * 86400},
          {"event_ends", 11 * 86400}}},
        {"win_streak_event", {{"event_starts", 0}, {"event_length", 7 * 86400}, {"event_ends", 6 * 86400}}}});
    const Json roadmap = RoadmapFile();
    // The times are seconds counted from the reply. For an event already running, the end comes
    // from event_ends, 11 days ahead; start plus length would give 14.
    EXPECT_EQ(roadmap["_startDate"], In(TimeSpan::Zero())) << "a started event starts at the reply";
    EXPECT_EQ(roadmap["_endDate"], In(TimeSpan::FromDays(11)));
    const RoadmapEventData event = Roadmap().EventData();
    // The text is kept as sent and also split at the dot into year and week. The theme follows
    // from the week: 51 belongs to the year's last pair of weeks, 51 and 52.
    EXPECT_EQ(event.serverEventWeek, "2026.51");
    EXPECT_EQ(event.currentYear, 2026);
    EXPECT_EQ(event.currentWeek, 51);
    EXPECT_EQ(event.currentEvent, E_RoadmapEvent::christmas);
    EXPECT_EQ(event.currentLevel, 1);
    EXPECT_EQ(event.secondsToEnd, 11 * 24 * 3600);
    EXPECT_EQ(roadmap["_eventData"]["currentEvent"], static_cast<int>(E_RoadmapEvent::christmas)) << "saved";
    EXPECT_TRUE(Roadmap().IsEventActive());
    EXPECT_EQ(WinStreakFile()["_startDate"], In(TimeSpan::Zero()));
    EXPECT_EQ(WinStreakFile()["_endDate"], In(TimeSpan::FromDays(6)));
    EXPECT_TRUE(WinStreak().IsEventActive());
}

TEST_F(UserReloadPartsTest, APartLeftOutOrUnreadableKeepsItsStoreAndTheRestOfTheReplyApplies) {
    struct Case {
        const char* name;
        Json merge;
        bool roadmapKept, winStreakKept;
        const char* logged;  // null: nothing is logged
    };
    // The two flags tell which store's file must stay as it was. In the last row event_ends is a
    // good number, yet the unreadable event_starts makes the store refuse the times together, so
    // the dates are never half updated.
    const Case cases[] = {
        {"no roadmap part", {{"roadmap_event", nullptr}}, true, false, nullptr},
        {"no win-streak part", {{"win_streak_event", nullptr}}, false, true, nullptr},
        {"neither", {{"roadmap_event", nullptr}, {"win_streak_event", nullptr}}, true, true, nullptr},
        {"a roadmap part that is no object",
         {{"roadmap_event", "2026.52"}},
         true,
         false,
         "\"roadmap_event\" is string instead of an object"},
        {"a win-streak part that is a list",
         {{"win_streak_event", Json::array({1, 2})}},
         false,
         true,
         "\"win_streak_event\" is array instead of an object"},
        {"win-streak times that are no numbers",
         {{"win_streak_event", {{"event_starts", "soon"}, {"event_ends", 60}}}},
         false,
         true,
         "[WinStreakEvent] The event's times are no whole seconds; its dates are kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reload with the server's unchanged reply gives each case a fresh baseline, whatever
        // the case before it left behind.
        Reload(Json::object());
        clock().AdvanceWall(TimeSpan::FromHours(1));  // a later reload moves both events' dates
        // Taken after the clock has moved and before the changed reload. A part that is applied
        // now gives dates an hour later than these, so equal text means the store was left alone.
        const std::string roadmapBefore = FileOf(Roadmap()), winStreakBefore = FileOf(WinStreak());
        Json merge = c.merge;
        merge["coins"] = 4321;
        // Cleared after the baseline reload, so a message found below comes from the changed
        // reply.
        log.Clear();
        Reload(merge);
        EXPECT_EQ(FileOf(Roadmap()) == roadmapBefore, c.roadmapKept);
        EXPECT_EQ(FileOf(WinStreak()) == winStreakBefore, c.winStreakKept);
        EXPECT_EQ(DataManager::UserInventory()->Coins(), 4321) << "the rest of the reply applies";
        if (c.logged) EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
    }
}

TEST_F(UserReloadPartsTest, ARoadmapWeekIsTakenWithinTheYearAndAnUnreadableOneKeepsTheWeekButTakesTheTimes) {
    struct Case {
        const char* week;
        int32_t year, taken;  // the week taken; for an unreadable text the one kept
        E_RoadmapEvent event;
    };
    // Readable weeks are held within 1 to 52: 53 becomes 52 and 0 becomes 1. The order of the rows
    // matters, since the last three texts cannot be read and keep week 1 of 2025 from the "2025.0"
    // row before them.
    const Case cases[] = {
        {"2024.15", 2024, 15, E_RoadmapEvent::spring},    {"2024.16", 2024, 16, E_RoadmapEvent::spring},
        {"2024.17", 2024, 17, E_RoadmapEvent::earth_day}, {"2024.53", 2024, 52, E_RoadmapEvent::christmas},
        {"2025.0", 2025, 1, E_RoadmapEvent::new_year},    {"2025", 2025, 1, E_RoadmapEvent::new_year},
        {"2025.x1", 2025, 1, E_RoadmapEvent::new_year},   {".7", 2025, 1, E_RoadmapEvent::new_year},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.week);
        log.Clear();
        Reload(
            {{"roadmap_event", {{"event_week", c.week}, {"event_starts", 3600}, {"event_length", 86400}}}});
        const RoadmapEventData event = Roadmap().EventData();
        EXPECT_EQ(event.currentYear, c.year);
        EXPECT_EQ(event.currentWeek, c.taken);
        EXPECT_EQ(event.currentEvent, c.event);
        // Both sides must agree: the complaint is logged exactly when the stored text is not the
        // one just sent.
        EXPECT_EQ(log.Contains("is no year.week; the week is kept"), event.serverEventWeek != c.week);
        const Json file = RoadmapFile();
        // For an event still to come, the end is its start plus its length: 3600 + 86400 = 90000
        // seconds, or 25 hours from the reply. These times are taken even in the rows whose week
        // is refused.
        EXPECT_EQ(file["_startDate"], In(TimeSpan::FromHours(1))) << "an event an hour ahead";
        EXPECT_EQ(file["_endDate"], In(TimeSpan::FromHours(25))) << "lasting a day from its start";
        EXPECT_FALSE(Roadmap().IsEventActive());
    }
}

TEST_F(UserReloadPartsTest, ANewRoadmapThemeStartsItsProgressAfreshAndTheSameThemeKeepsIt) {
    Reload({{"roadmap_event", {{"event_week", "2024.15"}}}});
    // Two completed levels take the progress from 1 to 3, a value that a fresh start could not
    // show by chance.
    Roadmap().CompleteLevel();
    Roadmap().CompleteLevel();
    Reload({{"roadmap_event", {{"event_week", "2024.16"}}}});
    EXPECT_EQ(Roadmap().EventData().currentLevel, 3) << "weeks 15 and 16 are one event";
    EXPECT_EQ(RoadmapFile()["_eventData"]["currentLevel"], 3);
    // Week 17 begins the next pair of weeks and so another theme, which sets the level back to 1
    // in memory and in the file. The change of theme decides this, not the change of week.
    Reload({{"roadmap_event", {{"event_week", "2024.17"}}}});
    EXPECT_EQ(Roadmap().EventData().currentLevel, 1);
    EXPECT_EQ(RoadmapFile()["_eventData"]["currentLevel"], 1);
}

TEST_F(UserReloadPartsTest, TheFriendsRewardsReplaceTheListAndARetentionEventIsLogged) {
    // Five entries cover the ways one can be formed. A numeric id is taken as text, so 8 becomes
    // "8". The entry without an id and the bare "9" are skipped. A reward that is not text keeps
    // its friend but counts as not available.
    Reload({{"friend_rewards", Json::array({{{"friend_id", "7"}, {"reward", "available"}},
                                            {{"friend_id", 8}, {"reward", "claimed"}},
                                            {{"reward", "available"}},
                                            "9",
                                            {{"friend_id", "10"}, {"reward", 1}}})},
            {"firebase_event", "day_3_retention"}});
    const FriendsInviteSO& friends = *DataManager::FriendsInvite();
    ASSERT_EQ(friends.inviteFriendsRewardList.size(), 3u) << "entries without a friend are skipped";
    EXPECT_EQ(friends.inviteFriendsRewardList[0].friendId, "7");
    EXPECT_TRUE(friends.inviteFriendsRewardList[0].isRewardAvailable);
    EXPECT_EQ(friends.inviteFriendsRewardList[1].friendId, "8");
    EXPECT_FALSE(friends.inviteFriendsRewardList[1].isRewardAvailable);
    EXPECT_FALSE(friends.inviteFriendsRewardList[2].isRewardAvailable);
    // One available reward in the list is enough, although the other two entries have none.
    EXPECT_TRUE(friends.CanClaimRewards());
    EXPECT_EQ(log.Count("names no friend: skipped"), 2u) << log.Joined();
    const std::string sdk = testing::ReadText(StoreFolder() / "sdk-log.jsonl");
    EXPECT_NE(sdk.find(R"({"call":"day_3_retention","service":"analytics"})"), std::string::npos) << sdk;

    Reload({{"firebase_event", nullptr}});  // the server's own list: nobody joined
    EXPECT_TRUE(friends.inviteFriendsRewardList.empty());
    EXPECT_FALSE(friends.CanClaimRewards());
    // Leaving the event out, as in the reload before, is silent, while an empty name is logged as
    // a problem. Neither may add an analytics call, which the search below checks.
    Reload({{"friend_rewards", nullptr}, {"firebase_event", ""}});
    EXPECT_TRUE(log.Contains("names an empty retention event"));
    const std::string again = testing::ReadText(StoreFolder() / "sdk-log.jsonl");
    // The inner find gives the first hit, which the earlier check on this log already proved to
    // exist. The outer one starts a character after it, so npos means that there is no second
    // call.
    EXPECT_EQ(again.find("day_3_retention", again.find("day_3_retention") + 1), std::string::npos)
        << "logged once: " << again;
}

}  // namespace
}  // namespace gridlark
