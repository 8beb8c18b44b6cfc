// The connectivity probe as the game builds it, against the local server's probe address, and the
// device address lookup over a table of interface lists.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "GameServer.h"
#include "foundation/AppSettings.h"
#include "foundation/IPManager.h"
#include "foundation/InternetCheck.h"
#include "platform/core/GameObject.h"
#include "support/NetworkFrames.h"
#include "support/TempFolder.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

class InternetCheckTest : public testing::GameScreenFixture {
  protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        testserver::GameServerOptions options;
        options.caFile = folder.File("ca.pem");
        server = std::make_unique<testserver::GameServer>(options);
        server->Start();
        StartApp();
        ASSERT_NE(InternetCheck::Instance, nullptr) << "the game builds the probe";
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    }

    // Runs frames until the probe has answered, within a real-time bound for the server's thread; the
    // frames take no game time, so the probe's own time-out cannot end the wait.
    void Probe() {
        InternetCheck::Instance->InternetRequiredAction(
            E_CheckURI::Google, [this] { ++successes; }, [this] { ++failures; });
        const int answered = successes + failures;
        testing::FramesUntil(
            app().engine(), app().clock(), [&] { return successes + failures != answered; },
            std::chrono::seconds(15));
        app().RunFrames(3);
    }

    testing::TempFolder folder;
    std::unique_ptr<testserver::GameServer> server;
    int successes = 0, failures = 0;
};

TEST_F(InternetCheckTest, AReachableProbeRunsTheSuccessActionOnce) {
    Probe();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
}

TEST_F(InternetCheckTest, AnErrorStatusOrARefusedConnectionRunsTheFailureActionOnce) {
    server->SetProbeMode(testserver::E_ProbeMode::Fail);
    Probe();
    EXPECT_EQ(failures, 1);
    InternetCheck::Instance->probeUrl = "http://127.0.0.1:1/probe";  // nothing listens there
    Probe();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(successes, 0);
}

TEST_F(InternetCheckTest, AProbeWhoseObjectIsDeactivatedRunsNeitherAction) {
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google, [this] { ++successes; }, [this] { ++failures; });
    InternetCheck::Instance->gameObject()->SetActive(false);
    InternetCheck::Instance->gameObject()->SetActive(true);
    // A second probe sent after it: by its answer the first one's has come back too.
    Probe();
    EXPECT_EQ(successes, 1) << "only the second probe's action ran";
    EXPECT_EQ(failures, 0);
}

TEST_F(InternetCheckTest, AProbeWithoutAnAnswerFailsOnceAfterTenSecondsOfGameTime) {
    server->SetHttpStalled(true);
    InternetCheck::Instance->InternetRequiredAction(
        E_CheckURI::Google, [this] { ++successes; }, [this] { ++failures; });
    app().Advance(InternetCheck::PROBE_TIME_OUT - 0.5);
    EXPECT_EQ(failures, 0) << "the answer is still awaited";
    app().Advance(1);
    EXPECT_EQ(failures, 1);
    app().Advance(InternetCheck::PROBE_TIME_OUT);
    EXPECT_EQ(failures, 1) << "the late answer runs nothing";
    EXPECT_EQ(successes, 0);
}

TEST_F(InternetCheckTest, AHostWhoseCertificateIsNotTrustedFails) {
    // The content host's certificate comes from the server's own test CA, which the probe does not trust.
    InternetCheck::Instance->probeUrl = fmt::format("https://127.0.0.1:{}/probe", server->HttpsPort());
    Probe();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(successes, 0);
}

// A game pointed at a server asks that server, trusting the CA it was given for it.
TEST_F(InternetCheckTest, TheProbeFollowsTheServerTheGameIsPointedAt) {
    ASSERT_TRUE(AppSettings::SetServer(fmt::format("wss://127.0.0.1:{}", server->Port())));
    BackendSettings backend = AppSettings::Backend();
    backend.addedCaFile = folder.File("ca.pem");
    AppSettings::SetBackend(backend);
    RestartApp();
    EXPECT_EQ(InternetCheck::Instance->probeUrl, fmt::format("https://127.0.0.1:{}/", server->Port()));
    Probe();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    AppSettings::Reload();
}

TEST(IPManagerTest, TheLastAddressOfTheFamilyInTheSystemsOrderWins) {
    using platform::AddressFamily;
    const platform::NetworkInterface loopback{"lo", true, true, {{AddressFamily::IPv4, "127.0.0.1"}}};
    const platform::NetworkInterface wifi{
        "wlan0", false, false, {{AddressFamily::IPv6, "fe80::1"}, {AddressFamily::IPv4, "192.168.1.20"}}};
    struct Case {
        std::vector<platform::NetworkInterface> interfaces;
        ADDRESSFAM family;
        bool ipv6;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {{loopback, wifi}, ADDRESSFAM::IPv4, true, "192.168.1.20"},
        {{wifi, loopback}, ADDRESSFAM::IPv4, true, "127.0.0.1"},
        {{loopback, wifi}, ADDRESSFAM::IPv6, true, "fe80::1"},
        {{loopback, wifi}, ADDRESSFAM::IPv6, false, std::nullopt},
        {{loopback}, ADDRESSFAM::IPv6, true, ""},
        {{}, ADDRESSFAM::IPv4, true, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(IPManager::GetIP(cases[i].family, cases[i].interfaces, cases[i].ipv6), cases[i].expected);
    }
}

}  // namespace
}  // namespace gridlark
