#pragma once
// The game as it ships against the in-process game server on the loopback address. Game time comes
// from the manual clock; the real network is polled in bounded loops whose frames take no game time.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "foundation/AppSettings.h"
#include "services/ApiManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/WebSocketsManager.h"
#include "services/WssRequest.h"
#include "support/NetworkFrames.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {

class OnlineGameFixture : public GameScreenFixture {
  protected:
    using GameScreenFixture::GameScreenFixture;  // an offscreen game for screenshots
    ~OnlineGameFixture() override {
        WebSocketsManager::Shutdown();
        if (server) server->Stop();
    }

    // The server's world in memory, or in the database file given (which outlives the server); a port
    // of 0 is any free one.
    void StartServer(const std::string& p_databaseFile = {}, uint16_t p_port = 0) {
        testserver::GameServerOptions options;
        options.port = p_port;
        options.caFile = (Root() / "testserver-ca.pem").string();
        options.databaseFile = p_databaseFile;
        server = std::make_unique<testserver::GameServer>(options);
        server->Start();
        AppSettings::SetBackend({"127.0.0.1", "unused.invalid", server->Port(), options.caFile});
    }

    bool NetworkUntil(const std::function<bool()>& p_done) {
        return FramesUntil(app().engine(), app().clock(), p_done, std::chrono::seconds(5));
    }
    static bool PlayerDataUpdated() { return ApiManager::UserAuthRegister()->IsPlayerDataUpdated(); }

    // From the first scene through the connection to the dashboard.
    void StartOnline() {
        app().engine().scenes().LoadScene("Scene_Init");
        ASSERT_TRUE(NetworkUntil(PlayerDataUpdated)) << "the user_reload reply arrives";
        ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    }
    // The online start, and every request it queued answered.
    void StartOnlineAllAnswered() {
        StartOnline();
        ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); })) << "every queued request is answered";
    }
    static bool AllProcessed() {
        const std::vector<WssRequest>& list = DataManager::OfflineRequestsQueue()->requestList;
        return std::all_of(list.begin(), list.end(), [](const WssRequest& p_r) { return p_r.isProcessed; });
    }
    // A new process a minute later: its request texts never repeat an earlier run's.
    void RecreateAppLater() {
        const platform::DateTime now = app().clock().UtcNow();
        WebSocketsManager::Shutdown();
        RecreateApp();
        app().clock().SetUtcNow(now + platform::TimeSpan::FromMinutes(1));
    }

    // The end point of every request the server received, in arrival order, from the given one on.
    std::vector<std::string> ServerEndPoints(size_t p_from = 0) const {
        std::vector<std::string> names;
        const std::vector<std::string> texts = server->ReceivedTexts();
        for (size_t i = p_from; i < texts.size(); ++i)
            names.push_back(platform::Json::parse(texts[i]).value("request", ""));
        return names;
    }
    size_t Received(const std::string& p_endPoint) const {
        const std::vector<std::string> names = ServerEndPoints();
        return static_cast<size_t>(std::count(names.begin(), names.end(), p_endPoint));
    }

    std::unique_ptr<testserver::GameServer> server;
};

}  // namespace gridlark::testing
