// GET against the local server's content host: status and body, 404, verified TLS, time-out, and
// completions that run only on the main thread and never after the client is gone.
#include <SDL_image.h>

#include <fstream>
#include <iterator>

#include "GameServer.h"
#include "NetTestKit.h"
#include "ShippedAssetsDir.h"
#include "platform/net/HttpClient.h"

namespace gridlark::platform {
namespace {

using namespace nettest;

// Gives each test its own running server. Fetch makes the asynchronous client look synchronous by
// draining the main-thread queue until the completion has run.
class HttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The queue is shared by the whole process, so a completion left by an earlier test would
        // otherwise run during this test's first drain.
        MainThreadQueue::Shared().Clear();
        testserver::GameServerOptions options;
        options.caFile = folder.File("ca.pem");
        server = std::make_unique<testserver::GameServer>(options);
        server->Start();
    }

    std::string Http(const std::string& p_path) const {
        return fmt::format("http://127.0.0.1:{}{}", server->HttpPort(), p_path);
    }
    std::string Https(const std::string& p_host, const std::string& p_path) const {
        return fmt::format("https://{}:{}{}", p_host, server->HttpsPort(), p_path);
    }

    // The completion runs inside PumpUntil on this same thread, so it can write to the locals
    // without a lock. The thread ids are compared to prove that.
    HttpResponse Fetch(HttpClient& p_client, const std::string& p_url) {
        std::optional<HttpResponse> result;
        bool offThread = false;
        std::thread::id main = std::this_thread::get_id();
        p_client.Get(p_url, [&](const HttpResponse& r) {
            offThread = std::this_thread::get_id() != main;
            result = r;
        });
        EXPECT_TRUE(PumpUntil([&] { return result.has_value(); }));
        EXPECT_FALSE(offThread);
        // When the wait runs out, the caller gets status 0 and an error text, so its own checks
        // fail with a message instead of reading an empty optional.
        return result.value_or(HttpResponse{0, {}, "no completion"});
    }

    // Declared before the server so that it is destroyed after it: the server's CA file path lies
    // in this folder.
    TempFolder folder;
    std::unique_ptr<testserver::GameServer> server;
};

TEST_F(HttpClientTest, ProbeAnswersOkOrFailsOnDemand) {
    HttpClient client;
    HttpResponse ok = Fetch(client, Http("/probe"));
    EXPECT_TRUE(ok.Succeeded()) << ok.error;
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "ok");

    server->SetProbeMode(testserver::E_ProbeMode::Fail);
    HttpResponse failed = Fetch(client, Http("/probe"));
    EXPECT_EQ(failed.status, 503);
    // A 503 is still a complete HTTP answer, so the error text stays empty. Callers need
    // Succeeded() to tell it from a good one.
    EXPECT_TRUE(failed.error.empty());
    EXPECT_FALSE(failed.Succeeded());
}

TEST_F(HttpClientTest, ContentOverVerifiedTlsKeepsBinaryBodiesWhole) {
    // The length is given because the bytes contain NULs. Without it the string would stop after
    // the first 8 of its 16 bytes.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    server->SetContent("/Event_Roadmap/Medals/01_new_year.png", png);
    server->SetContent("/json/gridlark/de", R"({"score_value":"Punkte"})");
    HttpOptions options;
    // Trusting the test server's own CA is what lets the HTTPS requests below pass verification.
    options.caFile = server->CaFile();
    HttpClient client(options);

    // The certificate has to be valid for the host name as well as for the bare address.
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        HttpResponse art = Fetch(client, Https(host, "/Event_Roadmap/Medals/01_new_year.png"));
        EXPECT_EQ(art.status, 200) << art.error;
        EXPECT_EQ(art.body, png);
    }
    HttpResponse translation = Fetch(client, Http("/json/gridlark/de"));
    EXPECT_EQ(translation.body, R"({"score_value":"Punkte"})");

    // The path answered a moment ago, so the 404 comes from this switch and not from a wrong
    // address.
    server->SetContentMissing(true);
    HttpResponse missing = Fetch(client, Http("/json/gridlark/de"));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_EQ(Fetch(client, Http("/json/gridlark/../../etc/passwd")).status, 404);
}

TEST_F(HttpClientTest, TheTranslationPathServesTheProjectsOwnTables) {
    HttpClient client;
    std::ifstream file(std::string(GRIDLARK_ASSETS_DIR) + "/Languages/English.json", std::ios::binary);
    const std::string english((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that fails to open also reads as empty, so this stops the test before it compares
    // against nothing.
    ASSERT_FALSE(english.empty());
    HttpResponse table = Fetch(client, Http("/json/gridlark/en"));
    EXPECT_EQ(table.status, 200);
    EXPECT_EQ(table.body, english) << "the packaged table, as a refresh would store it";
    for (const char* path : {"/json/gridlark/xx", "/json/gridlark/EN"})
        EXPECT_EQ(Fetch(client, Http(path)).status, 404) << path << ": no language of the game";
    server->SetContent("/json/gridlark/en", R"({"ok":"OK"})");
    EXPECT_EQ(Fetch(client, Http("/json/gridlark/en")).body, R"({"ok":"OK"})") << "set content wins";
}

TEST_F(HttpClientTest, EventArtWithoutAFileIsADecodableStandIn) {
    HttpClient client;
    struct Case {
        const char* path;
        int width;
    } cases[] = {{"/Event_Roadmap/Backgrounds/03_valentines_day.jpg", 540},
                 {"/Event_Roadmap/Medals/03_valentines_day.png", 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpResponse art = Fetch(client, Http(c.path));
        ASSERT_EQ(art.status, 200);
        // The surface is decoded straight from art.body, which must stay alive during the call.
        // The final 1 makes SDL_image close the stream, also when loading fails.
        SDL_Surface* image =
            IMG_Load_RW(SDL_RWFromConstMem(art.body.data(), static_cast<int>(art.body.size())), 1);
        ASSERT_NE(image, nullptr) << IMG_GetError();
        EXPECT_EQ(image->w, c.width);
        SDL_FreeSurface(image);
    }
    EXPECT_EQ(Fetch(client, Http("/Event_Roadmap/Medals/3_short.png")).status, 404);
}

TEST_F(HttpClientTest, AnUnverifiedPeerIsAnErrorNotAnAnswer) {
    HttpClient systemTrust;  // the test CA is not in the system store
    HttpResponse untrusted = Fetch(systemTrust, Https("localhost", "/probe"));
    // Status 0 means that no HTTP answer was accepted; the reason is in the error text.
    EXPECT_EQ(untrusted.status, 0);
    EXPECT_FALSE(untrusted.error.empty());

    HttpClient notHttp;
    // A file URL must end in an error with no body, so the client cannot be used to read local
    // files.
    HttpResponse refusedScheme = Fetch(notHttp, "file:///etc/hostname");
    EXPECT_FALSE(refusedScheme.error.empty());
    EXPECT_TRUE(refusedScheme.body.empty());
}

TEST_F(HttpClientTest, AStalledHostTimesOut) {
    server->SetHttpStalled(true);
    HttpOptions options;
    // Far below the 15 seconds Fetch waits, so the client's own time-out ends the request.
    options.timeout = std::chrono::milliseconds(300);
    HttpClient client(options);
    HttpResponse stalled = Fetch(client, Http("/probe"));
    EXPECT_EQ(stalled.status, 0);
    EXPECT_FALSE(stalled.error.empty());
}

TEST_F(HttpClientTest, NoCompletionRunsAfterTheClientIsDestroyed) {
    server->SetHttpStalled(true);
    // Lives outside the block below, so a completion that ran too late would still write to a
    // valid variable and be noticed.
    bool called = false;
    {
        HttpOptions shortWait;
        shortWait.timeout = std::chrono::milliseconds(100);
        HttpClient finished(shortWait);
        HttpClient inFlight;
        inFlight.Get(Http("/probe"), [&](const HttpResponse&) { called = true; });
        finished.Get(Http("/probe"), [&](const HttpResponse&) { called = true; });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        // Waits without draining. PumpUntil would run the timed-out completion here, while its
        // client still exists, and set the flag.
        while (MainThreadQueue::Shared().IsEmpty() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
        ASSERT_FALSE(MainThreadQueue::Shared().IsEmpty());  // the time-out result waits in the queue
    }  // one result is queued, one request is abandoned mid-flight; both workers are joined
    // Runs whatever is still queued now that both clients are gone; neither callback may fire.
    MainThreadQueue::Shared().Drain();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace gridlark::platform
