// The consent step after an authentication that asks for it, against the local server: what the
// consent service answers decides when the ad services start and what the analytics and attribution
// services are told.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "BackendTestKit.h"
#include "foundation/AppSettings.h"
#include "platform/sdk/AdsService.h"
#include "services/ApiManager.h"
#include "services/ConsentManager.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"

namespace gridlark {
namespace {

using platform::Json;

// Each case pairs scripted consent outcomes with the ad start, player state and last service
// records they must lead to. The fixture starts the server, and the test hands the outcomes over
// before the game starts, lets the authentication reply set off the consent step, and then moves
// time to either side of the expected ad start. What the services were told is read back from the
// log in the store folder, so the checks see the calls that were recorded and not the services'
// own state.
struct ConsentCase {
    const char* name;
    Json consent;                // the stand-in's outcomes
    bool adsAtOnce;              // the ad services start in the frame of the authentication
    // Read only when adsAtOnce is false; the test looks 0.2 s before and 0.2 s after it.
    double adsAfter;             // else the seconds after which they have started
    // Compared with what Last returns, so a case that expects no call at all holds the value Last
    // gives for a missing record.
    const char* analytics;       // the consent given to the analytics service, last
    const char* limitedSharing;  // the attribution service's data-sharing limit, last
    bool europe;                 // the player is marked as in the consent region
    ConsentUserInteraction stored;
};

class ConsentFlowTest : public testing::BackendFixture, public ::testing::WithParamInterface<ConsentCase> {
  protected:
    // The server must exist before the test body, which sets its authentication reply ahead of
    // StartGame.
    ConsentFlowTest() { server = StartServer(); }
    ~ConsentFlowTest() override {
        server->Stop();
        // The ad service is shared by the whole process, so a start left over from one case would
        // make the next case's "not before its time" check fail.
        platform::AdsService::Shared().Reset();
    }
    std::string SdkRecord() const { return testing::ReadText(StoreFolder() / "sdk-log.jsonl"); }
    // The detail of the last record of the call, or "" when there is none.
    std::string Last(const std::string& p_service, const std::string& p_call) const {
        // Later matches overwrite earlier ones: records of granted and then denied give denied,
        // which is the state the service was left in.
        std::string last;
        std::istringstream lines(SdkRecord());
        // The log holds one JSON object per line, so each line is parsed by itself.
        for (std::string line; std::getline(lines, line);) {
            const Json record = Json::parse(line);
            if (record.value("service", "") == p_service && record.value("call", "") == p_call)
                last = record.value("detail", "");
        }
        return last;
    }

    std::unique_ptr<testserver::GameServer> server;
};

TEST_P(ConsentFlowTest, TheServiceAnswerDecidesWhenTheAdsStartAndWhatTheServicesAreTold) {
    const ConsentCase& c = GetParam();
    // The outcomes must be in place before the authentication reply, because that reply is what
    // leads to the consent step.
    AppSettings::SetStandInOutcomes({{"consent", c.consent}});
    platform::AdsService::Shared().Reset();
    // This reply has to ask for the consent; the MustShowCMP check below confirms that it did.
    server->SetAuthReply(0, 1, std::nullopt);
    StartGame();
    bool authed = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { authed = true; });
    // Frames stop as soon as the player is authenticated, so the ad check that follows sees that
    // moment and not the end of the consent delay.
    ASSERT_TRUE(FramesUntil([&] { return User().IsUserAuthed; }));
    EXPECT_TRUE(User().MustShowCMP);
    EXPECT_EQ(platform::AdsService::Shared().IsStarted(), c.adsAtOnce) << "the action waits for the consent";
    if (!c.adsAtOnce) {
        // The two steps bracket the expected time: with adsAfter at 1.0 the ads must still be off
        // at 0.8 s and on at 1.2 s. Checking only the later point would let a start without
        // consent pass.
        Advance(c.adsAfter - 0.2);
        EXPECT_FALSE(platform::AdsService::Shared().IsStarted()) << "not before its time";
        Advance(0.4);
        EXPECT_TRUE(platform::AdsService::Shared().IsStarted());
    }
    // Consent data is required unless the service failed or stayed silent. The condition says
    // nothing about the flag in those two cases.
    EXPECT_TRUE(User().HasPlayerGaveConsentData() || c.consent.value("error", "") != "" ||
                c.consent.value("silent", false));
    EXPECT_EQ(User().IsEuropeUser(), c.europe);
    EXPECT_EQ(User().consentUserInteraction, c.stored);
    EXPECT_EQ(Last("analytics", "consent"), c.analytics);
    EXPECT_EQ(Last("attribution", "limited_data_sharing"), c.limitedSharing);
}

// An error is scripted at 0.5 s, yet the ads are expected only at kReadyTimeOut, the same limit as
// for a service that stays silent. The two differ in what is recorded: after an error analytics
// still ends as granted. A denied consent goes together with a data-sharing limit of true, and the
// granular answer counts as denied too. The name field becomes the last part of the test's name,
// as in AskedDenyAll, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ConsentFlowTest,
    ::testing::Values(ConsentCase{"NotSupported",
                                  {{"supported", false}},
                                  true,
                                  0,
                                  "",
                                  "",
                                  false,
                                  ConsentUserInteraction::AcceptAll},
                      ConsentCase{"ReadyWithoutAsking",
                                  {{"readySeconds", 1.0}},
                                  false,
                                  1.0,
                                  "granted",
                                  "false",
                                  false,
                                  ConsentUserInteraction::AcceptAll},
                      ConsentCase{"AskedAcceptAll",
                                  {{"readySeconds", 1.0}, {"mustCollect", true}, {"dismissal", 0}},
                                  false,
                                  1.0,
                                  "granted",
                                  "false",
                                  true,
                                  ConsentUserInteraction::AcceptAll},
                      ConsentCase{"AskedDenyAll",
                                  {{"readySeconds", 1.0}, {"mustCollect", true}, {"dismissal", 1}},
                                  false,
                                  1.0,
                                  "denied",
                                  "true",
                                  true,
                                  ConsentUserInteraction::DenyAll},
                      ConsentCase{"AskedGranular",
                                  {{"readySeconds", 2.0}, {"mustCollect", true}, {"dismissal", 2}},
                                  false,
                                  2.0,
                                  "denied",
                                  "true",
                                  true,
                                  ConsentUserInteraction::Granular},
                      ConsentCase{"AskedNoInteraction",
                                  {{"readySeconds", 1.0}, {"mustCollect", true}, {"dismissal", 3}},
                                  false,
                                  1.0,
                                  "granted",
                                  "false",
                                  true,
                                  ConsentUserInteraction::NoInteraction},
                      ConsentCase{"Error",
                                  {{"readySeconds", 0.5}, {"error", "no network"}},
                                  false,
                                  ConsentManager::kReadyTimeOut,
                                  "granted",
                                  "false",
                                  false,
                                  ConsentUserInteraction::AcceptAll},
                      ConsentCase{"Silent",
                                  {{"silent", true}},
                                  false,
                                  ConsentManager::kReadyTimeOut,
                                  "",
                                  "",
                                  false,
                                  ConsentUserInteraction::AcceptAll}),
    [](const ::testing::TestParamInfo<ConsentCase>& p_info) { return std::string(p_info.param.name); });

}  // namespace
}  // namespace gridlark
