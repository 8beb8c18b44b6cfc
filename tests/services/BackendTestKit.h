#pragma once
// The backend client as the game holds it, in a temporary data folder on a manual clock: the data
// registry, the request hub with its modules, backend settings pointing where the test says, and a
// module that opens the hub's send modes to the test. The real network is polled in bounded loops.
#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "GameServer.h"
#include "app/DataRegistry.h"
#include "app/RequestHub.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "services/ApiManager.h"
#include "services/ApiModule.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/RequestAutoId.h"
#include "services/UserDataSO.h"
#include "services/WebSocketsManager.h"
#include "support/NetworkFrames.h"
#include "support/TempDataDir.h"

namespace gridlark::testing {

// A module with the base's send modes in reach of the test.
class ProbeModule : public ApiModule {
  public:
    using ApiModule::QueueApiRequest;
    using ApiModule::RegisterAPIListener;
    using ApiModule::SendAPIRequest;
    using ApiModule::SendDirectAPIRequest;
    using ApiModule::SendInternetRequiredAPIRequest;
    using ApiModule::SendTimedOutAPIRequest;
};

inline std::string RawSha1Hex(const std::string& p_bytes) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(p_bytes.data()), p_bytes.size(), digest);
    static const char* kDigits = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest) {
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

class BackendFixture : public TempDataDir {
  protected:
    BackendFixture() {
        RequestAutoId::Reset();
        AppSettings::SetEnvironment(E_GameEnvironment::Development);
    }
    ~BackendFixture() override {
        WebSocketsManager::Shutdown();
        platform::MainThreadQueue::Shared().Clear();
        AppSettings::Reload();
        RequestAutoId::Reset();
    }

    // The in-process game server, started, with the backend settings pointing at it; its world in
    // memory, or kept in the given file.
    std::unique_ptr<testserver::GameServer> StartServer(const std::string& p_databaseFile = {}) {
        const std::string caFile = (Root() / "testserver-ca.pem").string();
        testserver::GameServerOptions options;
        options.caFile = caFile;
        options.databaseFile = p_databaseFile;
        auto server = std::make_unique<testserver::GameServer>(options);
        server->Start();
        AppSettings::SetBackend({"127.0.0.1", "unused.invalid", server->Port(), caFile});
        return server;
    }

    // A start of the game: the registry loads the stores, the hub and its modules start.
    void StartGame() {
        BuildDataRegistry(E_GameEnvironment::Development);
        BuildRequestHub();
        probe = platform::GameObject::Create("Probe")->AddComponent<ProbeModule>();
        engine().Frame();
    }
    // Everything but the files goes: the next StartGame is a restart of the app. Like a real one it
    // takes wall time, so the next run's requests, whose ids count from 1 again, never repeat the id
    // and the second of an earlier one: the server would take such a twin for a replay.
    void QuitGame() {
        platform::MainThreadQueue::Shared().Clear();
        for (const char* name : {"DataManager", "ApiManager", "Probe"}) {
            if (auto* object = engine().scenes().Find(name)) platform::Destroy(object);
        }
        engine().Frame();
        platform::EventBase::ResetAll();
        RequestAutoId::Reset();
        clock().AdvanceWall(platform::TimeSpan::FromSeconds(kRestartSeconds));
    }

    bool FramesUntil(const std::function<bool()>& p_done,
                     std::chrono::milliseconds p_limit = std::chrono::seconds(15)) {
        return testing::FramesUntil(engine(), clock(), p_done, p_limit);
    }
    // Game time passes (the frames of p_seconds at 60 per second).
    void Advance(double p_seconds) { engine().RunFrames(static_cast<int>(p_seconds * 60 + 0.5)); }

    OfflineRequestsQueueSO& Queue() { return *DataManager::OfflineRequestsQueue(); }
    UserDataSO& User() { return *DataManager::UserData(); }

    static constexpr double kRestartSeconds = 2.0;

    LogCapture log;
    ProbeModule* probe = nullptr;
};

}  // namespace gridlark::testing
