// The game as it ships goes online by itself at start: against the in-process game server on the
// loopback address it registers a new player, authenticates a known one, replays what was reported
// offline and reloads the player's data; a socket lost on the way ends the wait and the game goes on
// offline. Game time comes from the manual clock; the real network is polled in bounded loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "OnlineGameFixture.h"
#include "foundation/SettingsSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/WssRequest.h"
#include "support/LogCapture.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::Json;

class OnlineStartTest : public testing::OnlineGameFixture {
  protected:
    Json AccountFile() { return Json::parse(testing::ReadText(StoreFolder() / "UserDataSO.zqgl.dev")); }
    void ExpectNoViolations() {
        for (const auto& violation : server->Violations())
            ADD_FAILURE() << violation.detail << ": " << violation.text;
    }
    static bool Reconnecting() { return ApiManager::UserAuthRegister()->IsReconnecting(); }
    testing::LogCapture log;
};

TEST_F(OnlineStartTest, AFirstStartRegistersAndAuthenticatesAndALaterStartAuthenticatesWithTheStoredAccount) {
    StartServer();
    StartOnlineAllAnswered();
    const std::vector<std::string> first = ServerEndPoints();
    ASSERT_GE(first.size(), 3u);
    EXPECT_EQ(first[0], "user_register");
    EXPECT_EQ(first[1], "user_auth");
    EXPECT_EQ(first.back(), "user_reload") << "the reload follows the replay of the queue";
    const Json account = AccountFile();
    const std::optional<testserver::Account> known = server->FindAccount(account.value("userId", 0));
    ASSERT_TRUE(known.has_value()) << account.dump();
    EXPECT_FALSE(known->accessToken.empty());
    EXPECT_EQ(account.value("userAuthToken", ""), known->accessToken) << "the account file holds the token";
    EXPECT_EQ(DataManager::UserInventory()->Coins(), known->coins) << "the reload took the server's balance";

    const size_t sentBefore = server->ReceivedCount();
    RecreateAppLater();
    StartOnlineAllAnswered();
    const std::vector<std::string> second = ServerEndPoints(sentBefore);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), "user_auth") << "a known player is not registered again";
    EXPECT_EQ(std::count(second.begin(), second.end(), "user_register"), 0);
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
    EXPECT_TRUE(NetworkUntil([this] { return Received("user_reload") == 2u && AllProcessed(); }));
    EXPECT_EQ(Received("user_auth"), 1u) << "the open socket is used as it is";

    server->CloseConnections(1000, "bye");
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
    std::vector<std::string> queued;
    for (const WssRequest& request : DataManager::OfflineRequestsQueue()->requestList)
        queued.push_back(request.requestMessage);
    ASSERT_GE(queued.size(), 3u);

    StartServer();
    RecreateAppLater();
    StartOnlineAllAnswered();
    const std::vector<std::string> received = server->ReceivedTexts();
    std::vector<size_t> at;
    for (const std::string& text : queued) {
        EXPECT_EQ(std::count(received.begin(), received.end(), text), 1) << "sent once: " << text;
        at.push_back(std::find(received.begin(), received.end(), text) - received.begin());
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "in the order they were made";
    EXPECT_EQ(ServerEndPoints().back(), "user_reload");
    const std::vector<Json> applied = server->FindAccount(DataManager::UserData()->userId)->reports;
    EXPECT_EQ(std::count_if(applied.begin(), applied.end(),
                            [](const Json& p_r) { return p_r.value("request", "") == "settings_update"; }),
              3)
        << "the server applied each switch once";
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, ASocketDroppedDuringTheRegistrationEndsTheWaitAndTheGameGoesOnOffline) {
    StartServer();
    server->SwallowNextReply("user_register");
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil([this] { return server->ReceivedCount() >= 1; }));
    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return !WebSocketsManager::IsConnected(); }));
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
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_reload") == 2; })) << "the return reloads at once";
    app().Advance(WebSocketsManager::RESPONSE_TIME_OUT + 0.1);
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }))
        << "the answer time-out gives up on the socket";
    EXPECT_TRUE(DataManager::OfflineRequestsQueue()->HasUnprocessedRequests());
    EXPECT_EQ(Scene(), "Scene_Dashboard");

    app().Advance(UserAuthRegisterAPI::ReestablishDelay(0) + 0.1);
    EXPECT_TRUE(log.Contains("[UserAuthRegisterAPI] Connecting again after 0 failed attempts"))
        << log.Joined();
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_reload") == 4 && AllProcessed(); }))
        << "a new connection replays the lost reload and reloads again: "
        << ::testing::PrintToString(ServerEndPoints());
    EXPECT_EQ(Received("user_auth"), 2u);
    ExpectNoViolations();
}

TEST_F(OnlineStartTest, ALostConnectionWithReportsWaitingIsBroughtUpAgainAfterLongerPausesEachTime) {
    StartServer();
    StartOnline();
    const BackendSettings reachable = AppSettings::Backend();
    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    AppSettings::SetBackend({"127.0.0.1", "", 1, ""});  // the server is gone: connects are refused
    DataManager::Settings()->SwitchUseTimer();          // its send tries at once, and fails
    ASSERT_TRUE(NetworkUntil([] { return !Reconnecting(); }));
    ASSERT_TRUE(DataManager::OfflineRequestsQueue()->HasUnprocessedRequests());

    const auto attempts = [this] { return log.Count("[UserAuthRegisterAPI] Connecting again"); };
    for (int32_t failed = 1; failed <= 3; ++failed) {
        const double delay = UserAuthRegisterAPI::ReestablishDelay(failed);
        EXPECT_EQ(delay, 1 << failed);
        const size_t before = attempts();
        app().Advance(delay - 0.2);
        EXPECT_EQ(attempts(), before) << "not before the pause after " << failed << " failures";
        app().Advance(0.3);
        EXPECT_EQ(attempts(), before + 1) << "once the pause after " << failed << " failures is over";
        ASSERT_TRUE(NetworkUntil([] { return !Reconnecting(); }));
    }
    EXPECT_EQ(UserAuthRegisterAPI::ReestablishDelay(20), 60.0) << "never more than a minute";

    AppSettings::SetBackend(reachable);  // and back
    app().Advance(UserAuthRegisterAPI::ReestablishDelay(4) + 0.1);
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::IsConnected() && AllProcessed(); }))
        << "the switch reaches the server once it is back";
    EXPECT_EQ(Received("settings_update"), 1u);

    // A success starts the count afresh: the next loss is tried again after the shortest pause.
    server->DropConnections();
    ASSERT_TRUE(NetworkUntil([] { return WebSocketsManager::WebSocketStatus() == 4; }));
    const size_t before = attempts();
    DataManager::Settings()->SwitchUseTimer();
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); })) << "a send still reconnects at once";
    EXPECT_EQ(attempts(), before);
    app().Advance(10);
    EXPECT_EQ(attempts(), before) << "nothing waits, so nothing reconnects";
    ExpectNoViolations();
}

}  // namespace
}  // namespace gridlark
