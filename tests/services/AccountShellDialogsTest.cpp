// The dialog the game shows when the server says the account is played on another device, and the first
// start's terms dialog, in the game as it ships against the in-process game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/GoogleManager.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

constexpr const char* kDialog = "MasterCanvas/SafeArea/LoggedSomewhereElseDialog";

class LoggedSomewhereElseTest : public testing::OnlineGameFixture {
  protected:
    LoggedSomewhereElseTest() {
        platform::Device::SetPlatform(platform::PlatformKind::Android);
        AppSettings::SetStandInOutcomes(
            {{"signIn", {{"google", {{"accountId", "g-31"}, {"email", "al@example.com"}}}}},
             {"consent", {{"supported", false}}}});
    }
    ~LoggedSomewhereElseTest() override {
        platform::Device::SetPlatform(platform::PlatformKind::Desktop);
        AppSettings::Reload();
    }
    UserDataSO& User() { return *DataManager::UserData(); }
    ScreenBase* Dialog() { return Find(kDialog)->GetComponent<ScreenBase>(); }

    // A Google-linked account that the server then says is played elsewhere; the dialog opens and this
    // device registers a new account. Returns the linked account.
    int32_t LoggedInElsewhere() {
        StartServer();
        StartOnlineAllAnswered();
        const int32_t linked = User().userId;
        ApiManager::AccountConnect()->Google()->SignIn({});
        EXPECT_TRUE(NetworkUntil([&] { return User().IsGoogleConnected() && AllProcessed(); }));
        server->ScriptError("user_reload", "logged_somewhere_else");
        ApiManager::UserAuthRegister()->UserReload();
        EXPECT_TRUE(NetworkUntil([&] { return Dialog()->IsScreenOpen(); }));
        EXPECT_TRUE(NetworkUntil([&] {
            return User().IsUserAuthed && User().userId > 0 && User().userId != linked;
        })) << "a new account plays on this device";
        EXPECT_FALSE(User().IsGoogleConnected()) << "the device left its Google sign-in";
        EXPECT_TRUE(Find(std::string(kDialog) + "/Content/Card/Google")->activeInHierarchy());
        EXPECT_FALSE(Find(std::string(kDialog) + "/Content/Card/Apple")->activeSelf())
            << "Android offers Google";
        return linked;
    }

    // The restarted game's loading: game time for its own waits, real time for the server's answers.
    bool RestartReachesTheDashboard() {
        for (int i = 0; i < 40 && Scene() != "Scene_Dashboard"; ++i) {
            NetworkUntil([this] { return Scene() == "Scene_Dashboard" || PlayerDataUpdated(); });
            app().Advance(0.25);
        }
        return Scene() == "Scene_Dashboard";
    }

    testing::LogCapture log;
};

TEST_F(LoggedSomewhereElseTest, SigningInAgainRecoversTheLinkedAccount) {
    const int32_t linked = LoggedInElsewhere();
    ASSERT_TRUE(app().Click(Find(std::string(kDialog) + "/Content/Card/Google")));
    ASSERT_TRUE(NetworkUntil([&] { return User().userId == linked; }));
    EXPECT_EQ(Received("account_recover"), 1u);
    ASSERT_TRUE(RestartReachesTheDashboard());
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    EXPECT_EQ(User().userId, linked) << "the restarted game plays the linked account";
    EXPECT_FALSE(Dialog()->IsScreenOpen());
    EXPECT_FALSE(log.Contains("al@example.com"));
}

TEST_F(LoggedSomewhereElseTest, ANewAccountPlaysOnAfterTheRestart) {
    const int32_t linked = LoggedInElsewhere();
    const int32_t fresh = User().userId;
    ASSERT_TRUE(app().Click(Find(std::string(kDialog) + "/Content/Card/NewAccount")));
    ASSERT_TRUE(RestartReachesTheDashboard());
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    EXPECT_EQ(User().userId, fresh);
    EXPECT_NE(User().userId, linked);
    EXPECT_FALSE(Dialog()->IsScreenOpen());
}

// The word can come as the answer to the authentication while the game loads: the loading scene shows
// the dialog and goes no further, a new account registers, and its button plays that account.
TEST_F(LoggedSomewhereElseTest, DuringLoadingTheDialogOpensAndLoadingWaitsForThePlayer) {
    StartServer();
    StartOnlineAllAnswered();
    const int32_t earlier = User().userId;
    RecreateApp();
    server->ScriptError("user_auth", "logged_somewhere_else");
    app().engine().scenes().LoadScene("Scene_Init");
    const std::string dialog = "LoadingSceneManager/LoggedSomewhereElseDialog";
    ASSERT_TRUE(NetworkUntil([&] {
        platform::GameObject* shown = app().engine().scenes().Find(dialog);
        return shown && shown->GetComponent<ScreenBase>()->IsScreenOpen();
    }));
    ASSERT_TRUE(NetworkUntil([&] { return User().IsUserAuthed && User().userId != earlier; }))
        << "a new account plays on this device";
    const int32_t fresh = User().userId;
    app().Advance(3);
    EXPECT_EQ(Scene(), "Scene_Loading") << "the player decides first";
    EXPECT_TRUE(log.Contains("[LoadingSceneManager] The account is played elsewhere; loading stops here"));
    ASSERT_TRUE(app().Click(Find(dialog + "/Content/Card/NewAccount")));
    ASSERT_TRUE(RestartReachesTheDashboard());
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    EXPECT_EQ(User().userId, fresh);
}

class ConsentDialogTest : public testing::OnlineGameFixture {
  protected:
    ~ConsentDialogTest() override {
        platform::Device::SetUrlHandler({});
        AppSettings::Reload();
    }
    platform::GameObject* Part(const std::string& p_name) {
        return Find("LoadingSceneManager/ConsentDialog/Content/Card/" + p_name);
    }
};

// A new player reads the terms and the privacy policy, accepts, and only then does the game load; a
// later start asks no more.
TEST_F(ConsentDialogTest, TheFirstStartWaitsForTheAcceptance) {
    StartServer();
    AppSettings::SetShowsConsentDialog(true);
    std::vector<std::string> opened;
    platform::Device::SetUrlHandler([&](std::string_view p_url) {
        opened.emplace_back(p_url);
        return true;
    });
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Loading"; }, 2));
    app().Advance(3);
    EXPECT_EQ(Scene(), "Scene_Loading");
    EXPECT_EQ(Received("user_register"), 0u) << "nothing loads before the answer";
    ASSERT_TRUE(app().Click(Part("Terms")));
    ASSERT_TRUE(app().Click(Part("Privacy")));
    EXPECT_EQ(opened, (std::vector<std::string>{AppSettings::PageUrl("termsOfService"),
                                                AppSettings::PageUrl("privacyPolicy")}));
    ASSERT_TRUE(app().Click(Part("AcceptAndPlay")));
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    EXPECT_TRUE(DataManager::UserData()->HasPlayerGaveConsentData());

    RecreateAppLater();
    AppSettings::SetShowsConsentDialog(true);
    StartOnline();
}

}  // namespace
}  // namespace gridlark
