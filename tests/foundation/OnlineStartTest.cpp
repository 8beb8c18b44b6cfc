// The game as it ships goes online by itself at start: against the in-process game server on the
// loopback address it registers a new player, authenticates a known one, replays what was reported
// offline and reloads the player's data; a socket lost on the way ends the wait and the game goes on
// offline. Game time comes from the manual clock; the real network is polled in bounded loops.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OnlineGameFixture.h"
#include "foundation/SettingsSO.h"
#include "platform/device/Device.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/SettingsAPI.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "services/WssRequest.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::Json;

// Takes the game through its start, its return from the background and its reconnection over real
// sockets, and checks the outcome from both ends: the texts the server received, and the game's
// request queue, account data and log. StartServer points the backend settings at its own port, so
// it runs before the scene that connects is loaded. NetworkUntil polls the sockets without
// spending game time, so time-outs and reconnect pauses pass only where a test advances the game.
// Received counts over the server object's whole life, so expected numbers grow from step to step
// and survive a recreated app.
class OnlineStartTest : public testing::OnlineGameFixture {
  protected:
    // Parsed from disk at each call, so it shows what was really stored and not what the
    // DataManager holds in memory.
    Json AccountFile() { return Json::parse(testing::ReadText(StoreFolder() / "UserDataSO.zqgl.dev")); }
    // Adds one non-fatal failure per violation, so a run lists them all with the text concerned.
    // Called last, it covers the traffic of the whole test.
    void ExpectNoViolations() {
        for (const auto& violation : server->Violations())
            ADD_FAILURE() << violation.detail << ": " << violation.text;
    }
    // A wait for this to turn false marks the end of a connection attempt, whether it succeeded or
    // failed.
    static bool Reconnecting() { return ApiManager::UserAuthRegister()->IsReconnecting(); }
    // Belongs to the fixture and not to the app, so RecreateAppLater does not replace it. Tests
    // that need only the new lines compare with a count taken earlier.
    testing::LogCapture log;
};

TEST_F(OnlineStartTest, AFirstStartRegistersAndAuthenticatesAndALaterStartAuthenticatesWithTheStoredAccount) {
    StartServer();
    StartOnlineAllAnswered();
    const std::vector<std::string> first = ServerEndPoints();
    // Guards the indexed reads below. The bound is low on purpose: a new player's experiment
    // reports are sent too, between the authentication and the reload.
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "user_register");
    EXPECT_EQ(first[1], "user_auth");
    EXPECT_EQ(first.back(), "user_reload") << "the reload follows the replay of the queue";
    const Json account = AccountFile();
    // An account file without a userId makes the lookup use 0; if no account is found, the
    // assertion prints the whole file.
    const std::optional<testserver::Account> known = server->FindAccount(account.value("userId", 0));
    ASSERT_TRUE(known.has_value()) << account.dump();
    EXPECT_FALSE(known->accessToken.empty());
    EXPECT_EQ(account.value("userAuthToken", ""), known->accessToken) << "the account file holds the token";
    EXPECT_EQ(DataManager::UserInventory()->Coins(), known->coins) << "the reload took the server's balance";

    // The count doubles as the index of the next run's first text: after 24 texts, at 0 to 23, the
    // second run starts at 24. It has to be taken before the app is recreated and connects again.
    const size_t sentBefore = server->ReceivedCount();
    RecreateAppLater();
    StartOnlineAllAnswered();
    const std::vector<std::string> second = ServerEndPoints(sentBefore);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "user_auth") << "a known player is not registered again";
    EXPECT_EQ(std::count(second.begin(), second.end(), "user_register"), 0);
    // The same index as second.front(), read as the full text to compare the credentials sent with
    // those stored by the first run.
    const Json auth = Json::parse(server->ReceivedTexts()[sentBefore]);
    EXPECT_EQ(auth["user_id"], account["userId"]);
    EXPECT_EQ(auth["access_token"], account["userAuthToken"]);
    EXPECT_EQ(AccountFile()["userId"], account["userId"]);
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, AReturnFromTheBackgroundReloadsThePlayerDataAndReconnectsWhenTheSocketIsGone) {
    StartServer();
    StartOnlineAllAnswered();
    ASSERT_EQ(Received("user_reload"), 1u);
    app().Pause();
    app().Resume();
    app().RunFrames(2);
    // The server counts a reload on arrival, before the game has its reply. AllProcessed adds the
    // reply, so the connection is not closed below with the reload still open.
    EXPECT_TRUE(NetworkUntil([this] { return Received("user_reload") == 2u && AllProcessed(); }));
    EXPECT_EQ(Received("user_auth"), 1u) << "the open socket is used as it is";

    // 1000 is the WebSocket status code for a normal closure, so the game sees an orderly end here
    // and not a dropped line.
    server->CloseConnections(1000, "bye");
    // The game must have noticed the close before it is paused; otherwise the return could still
    // find the socket open and repeat the first case.
    ASSERT_TRUE(NetworkUntil([] { return !WebSocketsManager::IsConnected(); }));
    app().Pause();
    app().Resume();
    app().RunFrames(2);
    EXPECT_TRUE(NetworkUntil([this] { return Received("user_reload") == 3u && AllProcessed(); }));
    EXPECT_EQ(Received("user_auth"), 2u) << "a new socket authenticates first";
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, ReportsMadeOfflineReachTheServerOnceAndInOrderWhenItComesUp) {
    StartApp();  // nothing listens: an offline start
    EXPECT_FALSE(DataManager::UserData()->IsPlayerRegistered());
    for (int i = 0; i < 3; ++i) DataManager::Settings()->SwitchUseTimer();
    // Texts are copied out because the app, with its queue, is recreated before they are compared.
    // They identify the requests later, which works because the minute added by RecreateAppLater
    // keeps new texts different from these.
    std::vector<std::string> queued;
    for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList)
        queued.push_back(request.requestMessage);
    // A lower bound, since an offline first start also queues its experiment reports next to the
    // three switches.
    ASSERT_GE(queued.size(), 3u);

    StartServer();
    RecreateAppLater();
    StartOnlineAllAnswered();
    const std::vector<std::string> received = server->ReceivedTexts();
    std::vector<size_t> at;
    // Collects each text's position on the server: 2, 3, 5 is in order, 2, 5, 3 is not. A text
    // that never arrived gets received.size() as its position and is reported by the count.
    for (const std::string& text : queued) {
        EXPECT_EQ(std::count(received.begin(), received.end(), text), 1) << "sent once: " << text;
        at.push_back(std::find(received.begin(), received.end(), text) - received.begin());
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "in the order they were made";
    EXPECT_EQ(ServerEndPoints().back(), "user_reload");
    const std::vector<Json> applied = server->FindAccount(DataManager::UserData()->userId)->reports;
    // Counts what the server applied to the account, not what it received. Three toggles stay
    // three reports; they are not merged into the final state.
    EXPECT_EQ(std::count_if(applied.begin(), applied.end(),
                            [](const Json& p_r) { return p_r.value("request", "") == "settings_update"; }),
              3)
        << "the server applied each switch once";
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, ASocketDroppedDuringTheRegistrationEndsTheWaitAndTheGameGoesOnOffline) {
    StartServer();
    // Set before the scene loads, because the registration is the first request the start sends.
    server->SwallowNextReply("user_register");
    app().engine().scenes().LoadScene("Scene_Init");
    // From here the registration is with the server and its reply is withheld, so the socket is
    // cut while the start is really waiting.
    ASSERT_TRUE(NetworkUntil([this] { return server->ReceivedCount() >= 1; }));
    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return !WebSocketsManager::IsConnected(); }));
    // Stopped only after the loss was seen, so a further connection attempt finds nothing
    // listening and the start has to go on offline.
    server->Stop();
    // Well inside the answer time-out: the lost socket itself ends the wait.
    EXPECT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 2.5));
    EXPECT_FALSE(DataManager::UserData()->IsPlayerRegistered());
    EXPECT_FALSE(PlayerDataUpdated());
    StartNewGame();
    EXPECT_FALSE(testing::QueuedRequests(E_WssEndPoint::level_start).empty()) << "reports wait in the queue";
}

TEST_F(OnlineStartTest, AReturnAfterALongPauseReloadsAlsoWhenTheOldSocketNoLongerAnswers) {
    StartServer();
    StartOnline();
    ASSERT_EQ(Received("user_reload"), 1u);
    server->SwallowNextReply("user_reload");  // the socket looks open, but nothing comes back on it
    app().Pause();
    app().clock().AdvanceWall(platform::TimeSpan::FromMinutes(45));
    app().Resume();
    app().RunFrames(2);
    // Waits for the arrival only. AllProcessed would not come true here, as the reply to this
    // reload is swallowed.
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_reload") == 2; })) << "the return reloads at once";
    // Waiting for the arrival took no game time, so the time-out still lies ahead and has to be
    // passed by advancing the clock, with 0.1 s to spare.
    app().Advance(WebSocketsManager::RESPONSE_TIME_OUT + 0.1);
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }))
        << "the answer time-out gives up on the socket";
    // The unanswered reload stays in the queue; that is what lets the next connection replay it.
    EXPECT_TRUE(DataManager::OfflineRequestsQueue()->HasUnprocessedRequests());
    EXPECT_EQ(Scene(), "Scene_Dashboard");

    app().Advance(UserAuthRegisterAPI::ReestablishDelay(0) + 0.1);
    EXPECT_TRUE(log.Contains("[UserAuthRegisterAPI] Connecting again after 0 failed attempts"))
        << log.Joined();
    // Four reloads in all: the one at the start, the one whose reply was swallowed, its replay on
    // the new connection and the fresh reload that follows the replay.
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_reload") == 4 && AllProcessed(); }))
        << "a new connection replays the lost reload and reloads again: "
        << ::testing::PrintToString(ServerEndPoints());
    EXPECT_EQ(Received("user_auth"), 2u);
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, ALostConnectionWithReportsWaitingIsBroughtUpAgainAfterLongerPausesEachTime) {
    StartServer();
    StartOnline();
    // The server keeps running throughout. Only the settings are swapped to make it unreachable,
    // so restoring them brings back the same port, CA file and account.
    const BackendSettings reachable = AppSettings::Backend();
    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    AppSettings::SetBackend({"127.0.0.1", "", 1, ""});  // the server is gone: connects are refused
    DataManager::Settings()->SwitchUseTimer();          // its send tries at once, and fails
    // This immediate attempt is the first failure, which is why the loop below counts from 1. Its
    // end must be awaited, as the pause is measured from there.
    ASSERT_TRUE(NetworkUntil([] { return !Reconnecting(); }));
    ASSERT_TRUE(DataManager::OfflineRequestsQueue()->HasUnprocessedRequests());

    // Matches the line without its number of failures, so each scheduled attempt is counted
    // whatever number it reports.
    const auto attempts = [this] { return log.Count("[UserAuthRegisterAPI] Connecting again"); };
    for (int32_t failed = 1; failed <= 3; ++failed) {
        const double delay = UserAuthRegisterAPI::ReestablishDelay(failed);
        // The pause doubles with each failure: 2, 4 and 8 seconds for 1, 2 and 3.
        EXPECT_EQ(delay, 1 << failed);
        const size_t before = attempts();
        // The two steps bracket the end of the pause. For 2 seconds, nothing may have happened at
        // 1.8, and exactly one attempt must have started by 2.1.
        app().Advance(delay - 0.2);
        EXPECT_EQ(attempts(), before) << "not before the pause after " << failed << " failures";
        app().Advance(0.3);
        EXPECT_EQ(attempts(), before + 1) << "once the pause after " << failed << " failures is over";
        // The refused attempt has to finish before the next round, or the next pause would not
        // have begun when the clock moves on.
        ASSERT_TRUE(NetworkUntil([] { return !Reconnecting(); }));
    }
    // Doubling without a limit would give 1 << 20, or 1,048,576 seconds, here.
    EXPECT_EQ(UserAuthRegisterAPI::ReestablishDelay(20), 60.0) << "never more than a minute";

    AppSettings::SetBackend(reachable);  // and back
    // Four failures by now: the immediate send and the three attempts of the loop.
    app().Advance(UserAuthRegisterAPI::ReestablishDelay(4) + 0.1);
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::IsConnected() && AllProcessed(); }))
        << "the switch reaches the server once it is back";
    EXPECT_EQ(Received("settings_update"), 1u);

    // A success starts the count afresh: the next loss is tried again after the shortest pause.
    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    // Taken after the loss, so it isolates what follows. A send connects by its own path and does
    // not write the line counted here.
    const size_t before = attempts();
    DataManager::Settings()->SwitchUseTimer();
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); })) << "a send still reconnects at once";
    EXPECT_EQ(attempts(), before);
    // Longer than each of the pauses of 2, 4 and 8 seconds seen above, so a scheduled attempt
    // would have shown up.
    app().Advance(10);
    EXPECT_EQ(attempts(), before) << "nothing waits, so nothing reconnects";
    ExpectNoViolations();
}

// A reload that gets no answer in time ends the start's wait by its own time-out, whatever else the
// server answers after it was written: a new player's start replays the experiment reports right before
// it, and their answers arrive while the reload waits.

class UnansweredReloadTest : public OnlineStartTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UnansweredReloadTest, TheStartGoesOnOfflineOnceTheReloadsOwnTimeOutEnds) {
    const bool late = GetParam();
    StartServer();
    if (late) {
        // The server is not given the manual clock, so its delay is separate from the game time in
        // which the reload's time-out runs.
        server->DelayNextReply("user_reload", std::chrono::milliseconds(1500));
    } else {
        server->SwallowNextReply("user_reload");
    }
    app().engine().scenes().LoadScene("Scene_Init");
    // Looks at the experiment reports only, because the reload itself is meant to stay unanswered
    // and AllProcessed would wait for it.
    const auto reportsAnswered = [] {
        const std::vector<WssRequest>& list = DataManager::OfflineRequestsQueue()->requestList;
        return std::none_of(list.begin(), list.end(), [](const WssRequest& p_r) {
            return p_r.requestEndPoint == E_WssEndPoint::ab_test && !p_r.isProcessed;
        });
    };
    // The reload's arrival is part of the condition because none_of is also true for a queue that
    // holds no reports yet.
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_reload") == 1 && reportsAnswered(); }));
    EXPECT_EQ(Received("ab_test"), 21u);
    // The reports' answers have come in by now. The start must still be waiting 0.2 s before the
    // time-out, so those answers have not ended the reload's wait.
    app().Advance(WebSocketsManager::RESPONSE_TIME_OUT - 0.2);
    EXPECT_EQ(Scene(), "Scene_Loading") << "the reload still has time";
    EXPECT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    EXPECT_FALSE(PlayerDataUpdated());
    EXPECT_TRUE(log.Contains("[WSS] No answer to a user_reload request within its time-out"));
}

// Bool() runs the test with false and then true; the generator names these cases Never and
// TooLate.
INSTANTIATE_TEST_SUITE_P(Replies, UnansweredReloadTest, ::testing::Bool(),
                         [](const auto& p_info) { return std::string(p_info.param ? "TooLate" : "Never"); });

TEST_F(OnlineStartTest, TheExperimentReportsOfAnOfflineFirstStartAreSentOnce) {
    StartApp();  // nothing listens: an offline start
    const std::vector<Json> drawn = testing::QueuedRequests(E_WssEndPoint::ab_test);
    ASSERT_EQ(drawn.size(), 21u);

    StartServer();
    RecreateAppLater();
    StartOnlineAllAnswered();
    std::vector<std::string> tests;
    for (const std::string& text : server->ReceivedTexts()) {
        const Json request = Json::parse(text);
        if (request.value("request", "") == "ab_test") tests.push_back(request.value("test", ""));
    }
    // A second start that drew and reported its experiments anew would bring this to 42. The
    // assertion also keeps the indexed comparison below within range.
    ASSERT_EQ(tests.size(), 21u) << "each experiment once";
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(tests[i], drawn[i]["test"]);
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, ASocketAuthenticatesOnceAlsoWhenTheGameConnectsAgainOverIt) {
    StartServer();
    StartOnlineAllAnswered();
    ASSERT_EQ(Received("user_auth"), 1u);
    // An error the game cannot place makes it connect again; the open socket is authenticated already.
    server->Push(R"({"response":"error","error":"server_on_fire"})");
    // The second reload shows that the new connect has run its course, so an authentication count
    // still at 1 means the step was left out and not merely pending.
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_reload") == 2 && AllProcessed(); }));
    app().Advance(5);
    EXPECT_EQ(Received("user_auth"), 1u);
    ExpectNoViolations();

    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    DataManager::Settings()->SwitchUseTimer();  // the next report connects a new socket
    ASSERT_TRUE(NetworkUntil([this] { return Received("settings_update") == 1 && AllProcessed(); }));
    EXPECT_EQ(Received("user_auth"), 2u) << "a new socket authenticates first";
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, TheRegistrationCarriesTheLanguageTheGameShowsAndTheProfileKeepsIt) {
    // The destructor resets the override also when a failed ASSERT returns early, so the locale
    // does not leak into later tests. It is set before the game starts and picks its language.
    struct LocaleOverride {
        LocaleOverride() { platform::Device::SetLocaleOverride("xx", "XX"); }  // no game language: English
        ~LocaleOverride() { platform::Device::SetLocaleOverride("", ""); }
    } locale;
    StartServer();
    // Without a reply, the language found in the profile below cannot have come from the server.
    server->SwallowNextReply("user_register");
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_register") == 1; }));
    EXPECT_EQ(Json::parse(server->ReceivedTexts().front())["language"], "en");
    EXPECT_EQ(DataManager::UserProfile()->GameLanguageIsoCode(), "en") << "stored before it was sent";
}

// Replies settle only their own requests: a push naming a waiting report's id leaves it waiting, and
// the report reaches the server with the next replay.
TEST_F(OnlineStartTest, APushNamingAQueuedReportsIdLeavesItToBeSent) {
    StartServer();
    StartOnlineAllAnswered();
    SettingsAPI::UpdatePushToken("push-token");  // stored only: it leaves with the next replay
    // A copy, since its id and text are still needed after the replay has worked on the queue.
    const WssRequest waiting = DataManager::OfflineRequestsQueue()->requestList.back();
    ASSERT_EQ(waiting.requestEndPoint, E_WssEndPoint::settings_update);
    server->Push(
        fmt::format(R"({{"response":"club_activity","request_id":"{}","chat_id":7,"chat_type":"text"}})",
                    waiting.requestId));
    // The doubled braces are fmt's escape for literal ones: with id 57 the text is
    // {"response":"level_start","request_id":"57"}. The id matches the waiting report, but the
    // response names another end point than its settings_update.
    server->Push(fmt::format(R"({{"response":"level_start","request_id":"{}"}})", waiting.requestId));
    // A push that settles nothing changes no queue state to wait for, so the log line serves as
    // the sign. One socket delivers in order, so the club_activity push has arrived as well.
    ASSERT_TRUE(NetworkUntil(
        [this] { return log.Count("[WSS] MessageReceived : {\"response\":\"level_start") == 1; }));
    EXPECT_FALSE(DataManager::OfflineRequestsQueue()->requestList.back().isProcessed);

    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    DataManager::Settings()->SwitchUseTimer();  // a report that connects again, and the replay follows
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    const std::vector<std::string> texts = server->ReceivedTexts();
    // Compares the whole text, so the settings_update made by the switch above, which has the same
    // end point, is not counted.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), waiting.requestMessage), 1) << "the report was sent";
    ExpectNoViolations();
}

// An authentication failure that answers no authentication of ours is a log line and a reconnect: the
// account and the player's progress stay.
TEST_F(OnlineStartTest, AStrayAuthenticationFailureKeepsTheAccountAndTheProgress) {
    StartServer();
    StartOnlineAllAnswered();
    StartNewGame();
    SolveByTaps();
    // The win must be answered before the failure is pushed, so no report of it is still open when
    // the connection is renewed.
    ASSERT_TRUE(NetworkUntil([this] { return Received("level_complete") == 1 && AllProcessed(); }));
    const int32_t userId = DataManager::UserData()->userId;
    const int32_t wins = DataManager::UserProgress()->TotalCompletedGames();
    ASSERT_EQ(wins, 1);
    app().Advance(4);

    server->Push(R"({"response":"error","error":"authentication_failure","request_id":"-1"})");
    // Unlike an error the game cannot place, which leaves an open socket's authentication alone,
    // this one raises the count from 1 to 2.
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_auth") == 2 && AllProcessed(); }))
        << "the connection authenticates again";
    app().Advance(3);
    EXPECT_TRUE(log.Contains("[UserAuthRegisterAPI] The server refused a request as not authenticated"));
    // The two log lines tell the cases apart: a refused request only reconnects, while a rejected
    // stored account is given up and registered anew.
    EXPECT_FALSE(log.Contains("[UserAuthRegisterAPI] The server rejected the stored account"));
    EXPECT_EQ(DataManager::UserData()->userId, userId);
    EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), wins);
    EXPECT_EQ(Received("user_register"), 1u);
    EXPECT_EQ(Scene(), "Scene_Dashboard") << "no restart";
    ExpectNoViolations();
}

// The server has forgotten the account: the player's earned reports that it never received go to the new
// account; what belonged to the old account only is dropped, each with a log line.
TEST_F(OnlineStartTest, TheReportsOfARejectedAccountReachTheNewAccount) {
    StartServer();
    StartOnlineAllAnswered();
    const int32_t rejected = DataManager::UserData()->userId;
    const BackendSettings reachable = AppSettings::Backend();
    server->DeleteAccount(rejected);

    // Switched before the app is recreated, so the next run cannot learn from the server that its
    // account is gone and plays on with the stored one.
    AppSettings::SetBackend({"127.0.0.1", "", 1, ""});  // played offline
    RecreateAppLater();
    StartApp();
    StartNewGame();
    SolveByTaps();
    DataManager::Settings()->SwitchUseTimer();
    const std::vector<Json> earned = testing::QueuedRequests(E_WssEndPoint::level_complete);
    ASSERT_EQ(earned.size(), 1u);
    // The switch was the last report made, so it is at the back of the queue. Its id is kept to
    // find the log line that names it as dropped.
    const int32_t dropped = DataManager::OfflineRequestsQueue()->requestList.back().requestId;

    AppSettings::SetBackend(reachable);
    RecreateAppLater();
    // Leaves out the first run's texts, so the single user_register counted below is the new
    // account's and not the original one.
    const size_t before = server->ReceivedCount();
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil(
        [this] { return log.Contains("[UserAuthRegisterAPI] The server rejected the stored account"); }));
    // The old account is cleared as soon as it is rejected, before the delayed restart registers a
    // new one.
    EXPECT_FALSE(DataManager::UserData()->IsPlayerRegistered());
    EXPECT_TRUE(log.Contains(fmt::format(
        "[UserAuthRegisterAPI] The queued settings_update request {} belonged to the rejected account",
        dropped)));
    // The restart waits in game time, which NetworkUntil does not spend, so the delay has to be
    // advanced here.
    app().Advance(UserAuthRegisterAPI::REJECTED_ACCOUNT_RESTART_DELAY + 0.1);
    // AllProcessed speaks for the queue only and is true for an empty one; IsUserAuthed adds that
    // the new account is in use.
    ASSERT_TRUE(NetworkUntil([] { return DataManager::UserData()->IsUserAuthed && AllProcessed(); }));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));

    const int32_t renewed = DataManager::UserData()->userId;
    EXPECT_NE(renewed, rejected);
    const std::vector<std::string> after = ServerEndPoints(before);
    EXPECT_EQ(std::count(after.begin(), after.end(), "user_register"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "level_complete"), 1);
    EXPECT_EQ(std::count(after.begin(), after.end(), "settings_update"), 0);
    const std::optional<testserver::Account> account = server->FindAccount(renewed);
    ASSERT_TRUE(account);
    // Looks into the new account itself: the win was earned under the old one and must be applied
    // here, not just received.
    EXPECT_EQ(std::count_if(account->reports.begin(), account->reports.end(),
                            [](const Json& p_r) { return p_r.value("request", "") == "level_complete"; }),
              1)
        << "the new account got the win";
    ExpectNoViolations();
}

}  // namespace
}  // namespace gridlark
