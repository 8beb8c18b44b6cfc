// The connection under seeded chaos: the local server loses, drops, swallows, delays and closes at
// random while the game's own hub and queue send mixed reports across many restarts from the same data
// folder. Every report must take effect on the server exactly once, in the order it was made, and the
// client must end with nothing waiting: 200 reports, or 2,000 with GRIDLARK_LONG_TESTS=1 (scripts/test
// --long). The figure line goes to the output and to chaos-figure.txt in the build tree.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "foundation/E_ItemType.h"
#include "foundation/E_SudokuType.h"
#include "foundation/SettingsSO.h"
#include "services/InventoryAPI.h"
#include "services/LevelStatusAPI.h"
#include "services/RaForBoostersAPI.h"
#include "services/SettingsAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataAPI.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Json;

bool LongRun() {
    const char* longRun = std::getenv("GRIDLARK_LONG_TESTS");
    return longRun != nullptr && std::string(longRun) == "1";
}

class ConnectionChaosTest : public testing::BackendFixture {
  protected:
    ConnectionChaosTest() : server(StartServer()), random(20261226) {}
    ~ConnectionChaosTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }

    int Draw(int p_low, int p_high) { return std::uniform_int_distribution<int>(p_low, p_high)(random); }

    // One report of the kinds the game makes, through the modules' own calls.
    void SendReport() {
        switch (Draw(0, 5)) {
            case 0:
                LevelStatusAPI::LevelStart(E_SudokuType::normal, E_SudokuDifficulty::medium, Draw(1, 500),
                                           platform::DateTime::MinValue());
                break;
            case 1:
                LevelStatusAPI::LevelComplete(E_SudokuType::normal, E_SudokuDifficulty::hard, Draw(60, 900),
                                              Draw(10, 90), Draw(0, 3), platform::DateTime::MinValue(), 0, "",
                                              false);
                break;
            case 2:
                InventoryAPI::BoosterUse(Draw(0, 1) ? E_ItemType::hint : E_ItemType::bomb, Draw(0, 1) == 1);
                break;
            case 3:
                SettingsAPI::ChangeSettingsOption(static_cast<E_SettingsOption>(Draw(0, 5)), Draw(0, 1) == 1);
                break;
            case 4:
                RaForBoostersAPI::CollectHints(Draw(1, 3), Draw(0, 200));
                break;
            default:
                UserDataAPI::StatisticsReset(static_cast<E_SudokuDifficulty>(Draw(0, 3)));
                break;
        }
        sent.push_back(Queue().requestList.back().requestSignature);
    }

    bool NothingWaits() {
        for (const WssRequest& request : Queue().requestList) {
            if (!request.isProcessed) return false;
        }
        return true;
    }

    // A run of the game: a burst of reports with a few frames between them, then either an abrupt quit
    // or frames until the queue settles; a stall (a swallowed reply) ends with the answer time-out.
    void PlayOneRun(int p_reports) {
        StartGame();
        for (int i = 0; i < p_reports; ++i) {
            SendReport();
            FramesUntil([] { return false; }, std::chrono::milliseconds(Draw(0, 3)));
        }
        if (Draw(0, 3) == 0) {
            FramesUntil([] { return false; }, std::chrono::milliseconds(Draw(0, 30)));
        } else if (!FramesUntil([&] { return NothingWaits(); }, std::chrono::milliseconds(1500))) {
            Advance(WebSocketsManager::RESPONSE_TIME_OUT + 0.5);
        }
        QuitGame();
    }

    std::unique_ptr<testserver::GameServer> server;
    std::mt19937 random;
    std::vector<std::string> sent;  // the signatures of the reports, in the order they were made
};

TEST_F(ConnectionChaosTest, EveryReportTakesEffectOnceAndInOrderAcrossRestarts) {
    const int total = LongRun() ? 2000 : 200;
    testserver::ChaosOptions chaos;
    chaos.seed = 7;
    chaos.lose = 3;
    chaos.drop = 3;
    chaos.swallow = 4;
    chaos.delay = 10;
    chaos.close = 3;
    server->SetChaos(chaos);
    int restarts = 0;
    while (static_cast<int>(sent.size()) < total) {
        PlayOneRun(std::min(Draw(1, 30), total - static_cast<int>(sent.size())));
        ++restarts;
    }

    // The last start, on a quiet server, sends whatever still waits.
    server->SetChaos(std::nullopt);
    StartGame();
    bool reconnected = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { reconnected = true; });
    ASSERT_TRUE(FramesUntil([&] { return reconnected && NothingWaits(); }, std::chrono::seconds(60)));

    const auto account = server->FindAccount(User().userId);
    ASSERT_TRUE(account);
    std::map<std::string, int> applied;
    std::vector<std::string> order;
    for (const Json& report : account->reports) {
        const std::string signature = report.value("request_signature", "");
        if (applied[signature]++ == 0) order.push_back(signature);
    }
    int lost = 0, doubled = 0;
    for (const std::string& signature : sent) {
        lost += applied.count(signature) == 0;
        doubled += applied.count(signature) != 0 && applied[signature] > 1;
    }
    const std::string figure = fmt::format("chaos: {} requests, {} lost, {} doubled, {} restarts",
                                           sent.size(), lost, doubled, restarts);
    std::cout << figure << std::endl;
    if (const char* bin = std::getenv("GRIDLARK_TEST_BIN"))
        std::ofstream(fmt::format("{}/chaos-figure.txt", bin)) << figure << "\n";

    EXPECT_EQ(std::set<std::string>(sent.begin(), sent.end()).size(), sent.size())
        << "every report has its own signature, or the server takes it for a replay";
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(order, sent) << "reports take effect in the order they were made";
    EXPECT_EQ(account->accessToken, User().userAuthToken) << "one account throughout";
    EXPECT_TRUE(NothingWaits());
    for (const auto& violation : server->Violations())
        ADD_FAILURE() << violation.detail << ": " << violation.text;
}

}  // namespace
}  // namespace gridlark
