// The outside services as the shipped game starts them: analytics and crash reporting with its keys,
// the push token, attribution, the game-services core and the advertising identifier, each recorded
// by its local stand-in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/GameManager.h"
#include "foundation/ScreensManager.h"
#include "foundation/SettingsSO.h"
#include "platform/device/Device.h"
#include "services/AdsDataSO.h"
#include "services/AnalyticsManager.h"
#include "services/GameServicesManager.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using platform::Json;

class OutsideServicesTest : public testing::OnlineGameFixture {
  protected:
    ~OutsideServicesTest() override {
        platform::Device::SetPlatform(platform::PlatformKind::Desktop);
        AppSettings::Reload();
    }
    std::string Record() const { return testing::ReadText(StoreFolder() / "sdk-log.jsonl"); }
    bool Recorded(const std::string& p_service, const std::string& p_call,
                  const std::string& p_detail) const {
        std::istringstream lines(Record());
        for (std::string line; std::getline(lines, line);) {
            const Json entry = Json::parse(line);
            if (entry.value("service", "") == p_service && entry.value("call", "") == p_call &&
                entry.value("detail", "") == p_detail)
                return true;
        }
        return false;
    }
    GameServicesManager& GameServices() {
        return *GameManager::Instance->GetComponent<GameServicesManager>();
    }
};

TEST_F(OutsideServicesTest, AStartChecksTheDependenciesAndEveryOpenedScreenBecomesACrashKey) {
    StartServer();
    StartOnlineAllAnswered();
    EXPECT_TRUE(AnalyticsManager::IsInitialized());
    EXPECT_TRUE(Recorded("analytics", "check_dependencies", "available"));
    EXPECT_TRUE(Recorded("attribution", "start", ""));
    EXPECT_TRUE(Recorded("game_services", "initialize", "development"));
    EXPECT_TRUE(GameServices().IsInitialized);
    ScreensManager::Instance->ShowScreen(E_ScreenName::PrivacyOptions);
    EXPECT_TRUE(Recorded("analytics", "crash_key", "ScreenOpen=PrivacyOptions"));
    EXPECT_TRUE(DataManager::AdsData()->HasIdfa());
    ASSERT_TRUE(NetworkUntil([&] { return Received("user_identifier") == 1; }))
        << "the identifier is reported";
}

// A start that fails is no start: the failure is announced and a later start may succeed.
TEST_F(OutsideServicesTest, AGameServicesStartThatFailsIsReportedAsAFailure) {
    for (const char* outcome : {"fail", "throw"}) {
        SCOPED_TRACE(outcome);
        AppSettings::SetStandInOutcomes({{"gameServices", {{"start", outcome}, {"seconds", 0.5}}}});
        RecreateApp();
        std::string failure;
        bool succeeded = false;
        StartApp();
        GameServicesManager& services = GameServices();
        auto failed = services.OnInitFailed.Subscribe([&](const std::string& p_error) { failure = p_error; });
        auto success = services.OnInitSuccess.Subscribe([&] { succeeded = true; });
        services.Initialize();
        app().Advance(1);
        EXPECT_FALSE(services.IsInitialized);
        EXPECT_FALSE(services.IsProcessing);
        EXPECT_FALSE(succeeded);
        EXPECT_FALSE(failure.empty());
        services.Core().start = "ok";
        services.Initialize();
        app().Advance(1);
        EXPECT_TRUE(succeeded);
        EXPECT_TRUE(services.IsInitialized);
    }
}

TEST_F(OutsideServicesTest, AndroidStoresANewPushTokenOnceAndKeepsItOutOfTheRecord) {
    platform::Device::SetPlatform(platform::PlatformKind::Android);
    AppSettings::SetStandInOutcomes({{"analytics", {{"pushToken", "push-token-secret-1"}}}});
    StartApp();
    app().RunFrames(2);
    EXPECT_EQ(DataManager::Settings()->PushToken(), "push-token-secret-1");
    AnalyticsManager::TokenReceivedHandler("push-token-secret-1");
    EXPECT_EQ(Record().find("push-token-secret-1"), std::string::npos);
}

// A push message is logged by sender and id and nothing else happens. The handler listens on Android,
// and on iOS only once a push token is stored; a malformed message in the script is skipped with a line.
TEST_F(OutsideServicesTest, APushMessageIsLoggedWhereTheHandlerListens) {
    const Json messages = Json::array({{{"from", "sender-7"}, {"id", "message-1"}},
                                       {{"from", "sender-7"}},
                                       {{"id", "message-2"}},
                                       "not a message"});
    AppSettings::SetStandInOutcomes({{"analytics", {{"pushToken", "push-token-9"}, {"messages", messages}}}});
    struct Case {
        const char* name;
        platform::PlatformKind platform;
        bool delivered;
    };
    // In this order: the iOS start stores no token, so only the second iOS start listens.
    const Case cases[] = {{"iOS without a stored token", platform::PlatformKind::IOS, false},
                          {"iOS with a stored token", platform::PlatformKind::IOS, true},
                          {"Android", platform::PlatformKind::Android, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Device::SetPlatform(c.platform);
        RecreateApp();
        testing::LogCapture log;
        StartApp();
        app().RunFrames(3);
        const size_t once = c.delivered ? 1 : 0;
        EXPECT_EQ(log.Count("[PUSH] From: sender-7"), once);
        EXPECT_EQ(log.Count("[PUSH] From: "), 2 * once) << "the message without a sender has an empty one";
        EXPECT_EQ(log.Count("[PUSH] Message ID: message-1"), once);
        EXPECT_EQ(log.Count("[PUSH] Message ID: message-2"), once);
        EXPECT_EQ(log.Count("A push message without a text \"id\" is skipped"), 2 * once);
        DataManager::Settings()->UpdatePushToken("stored-token");
    }
    EXPECT_TRUE(Recorded("analytics", "push_message", "message-2"));
}

}  // namespace
}  // namespace gridlark
