// The game as it ships against a local game server that keeps its world in a database file: what the
// player earns and spends, online or offline first, is what the next reload gives back, also from a
// server restarted on the same file; a deleted file makes the game register anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "OnlineGameFixture.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/WssRequest.h"
#include "support/LogCapture.h"

namespace gridlark {
namespace {

struct Balances {
    int32_t coins, experience, hints, bombs, magicNotes;
    bool operator==(const Balances&) const = default;
};

std::ostream& operator<<(std::ostream& p_out, const Balances& p_b) {
    return p_out << p_b.coins << " coins, " << p_b.experience << " experience, " << p_b.hints << " hints, "
                 << p_b.bombs << " bombs, " << p_b.magicNotes << " magic notes";
}

class PersistentServerTest : public testing::OnlineGameFixture {
  protected:
    std::string WorldFile() const { return (Root() / "world.db").string(); }

    static Balances Held() {
        const UserInventorySO& inventory = *DataManager::UserInventory();
        return {inventory.Coins(), inventory.Experience(), inventory.Hints(), inventory.Bombs(),
                inventory.MagicNotes()};
    }
    // A board won with one hint taken from the stock.
    void WinABoardWithAHint() {
        StartNewGame();
        const platform::Vector2Int cell = FirstEmptyCell();
        TapCell(cell.x, cell.y);
        TapAction("Hint");
        ASSERT_EQ(DataManager::UserInventory()->Hints(), 4);
        SolveByTaps();
        app().Advance(2);
    }
    // An online start on the world file, then a board won with a hint, every report answered.
    void PlayOnline() {
        StartServer(WorldFile());
        StartOnlineAllAnswered();
        WinABoardWithAHint();
        ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    }
    // The server stopped and started again on its database file and its port.
    void RestartServer() {
        const uint16_t port = server->Port();
        server->Stop();
        server.reset();
        StartServer(WorldFile(), port);
    }
    std::optional<testserver::Account> ServerAccount() const {
        return server->FindAccount(DataManager::UserData()->userId);
    }
    testing::LogCapture log;
};

TEST_F(PersistentServerTest, TwoStartsAgainstARestartedServerKeepWhatThePlayerEarnedAndSpent) {
    PlayOnline();
    const Balances played = Held();
    ASSERT_GT(played.experience, 0);
    ASSERT_EQ(played.hints, 4);

    RestartServer();
    RecreateAppLater();
    StartOnlineAllAnswered();
    EXPECT_EQ(Held(), played) << "the reload from the restarted server gives back the same balances";
    const std::optional<testserver::Account> account = ServerAccount();
    ASSERT_TRUE(account);
    EXPECT_EQ(account->gamesWon[0], 1) << "the won game is kept";
    EXPECT_TRUE(server->Violations().empty());

    app().Pause();
    app().Resume();
    app().RunFrames(2);
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_reload") == 2u && AllProcessed(); }));
    EXPECT_EQ(Held(), played) << "a return from the background keeps them too";
}

TEST_F(PersistentServerTest, AServerRestartedWhileTheGameRunsGivesBackTheSameBalancesAtTheNextReload) {
    PlayOnline();
    const Balances played = Held();

    RestartServer();
    ASSERT_TRUE(NetworkUntil([] { return !WebSocketsManager::IsConnected(); }));
    // The game's reconnection waits in game time; the reload follows a return from the background.
    const auto reloaded = [this] { return Received("user_reload") == 1u && AllProcessed(); };
    for (int second = 0; second < 70 && !WebSocketsManager::IsConnected(); ++second) {
        app().Advance(1);
        testing::FramesUntil(
            app().engine(), app().clock(), [] { return WebSocketsManager::IsConnected(); },
            std::chrono::milliseconds(200));
    }
    app().Pause();
    app().Resume();
    app().RunFrames(2);
    ASSERT_TRUE(NetworkUntil(reloaded)) << ::testing::PrintToString(ServerEndPoints());
    EXPECT_EQ(ServerEndPoints().front(), "user_auth")
        << "the stored account is known to the restarted server";
    EXPECT_EQ(Held(), played);
}

TEST_F(PersistentServerTest, AnOfflineStartThenAnOnlineStartKeepTheOfflineProgress) {
    StartApp();  // nothing listens: an offline start
    ASSERT_FALSE(DataManager::UserData()->IsPlayerRegistered());
    WinABoardWithAHint();
    const Balances offline = Held();
    ASSERT_GT(offline.experience, 0);

    StartServer(WorldFile());
    RecreateAppLater();
    StartOnlineAllAnswered();
    EXPECT_EQ(ServerEndPoints().back(), "user_reload") << "the queue is replayed before the reload";
    EXPECT_EQ(Held(), offline) << "the reload after the replay gives back the offline balances";
    EXPECT_TRUE(server->Violations().empty());
}

TEST_F(PersistentServerTest, ADeletedDatabaseFileForgetsTheAccountAndTheGameRegistersAnew) {
    StartServer(WorldFile());
    StartOnlineAllAnswered();
    server->Stop();
    server.reset();
    std::filesystem::remove(WorldFile());
    std::filesystem::remove(WorldFile() + "-wal");
    std::filesystem::remove(WorldFile() + "-shm");

    StartServer(WorldFile());
    RecreateAppLater();
    const size_t lines = log.Lines().size();
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil([this] { return log.Count("rejected the stored account") == 1; }))
        << ::testing::PrintToString(ServerEndPoints());
    // The game restarts its loading a moment later (game time) and registers.
    app().Advance(UserAuthRegisterAPI::REJECTED_ACCOUNT_RESTART_DELAY + 0.1);
    const bool reloaded = NetworkUntil(PlayerDataUpdated);
    const std::vector<std::string> sent = ServerEndPoints();
    ASSERT_TRUE(reloaded) << "the new account's reload arrives; sent: " << ::testing::PrintToString(sent);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent[0], "user_auth") << "the stored account is tried first";
    EXPECT_EQ(sent[1], "user_register") << "then the game registers anew";
    EXPECT_TRUE(DataManager::UserData()->IsPlayerRegistered());
    EXPECT_TRUE(ServerAccount().has_value());
    std::string said;
    const std::vector<std::string> written = log.Lines();
    for (size_t i = lines; i < written.size(); ++i) said += written[i] + "\n";
    EXPECT_NE(said.find("The server rejected the stored account; a new account is registered"),
              std::string::npos)
        << said;
}

}  // namespace
}  // namespace gridlark
