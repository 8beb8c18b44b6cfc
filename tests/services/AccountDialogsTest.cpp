// The account dialogs in the game as it ships, against the in-process game server: the offer to switch
// to the account a Google sign-in already belongs to, the unlink note, the privacy options, and the new
// account that follows a deleted one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/GoogleManager.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using platform::Json;

constexpr const char* kGoogleId = "g-777";
constexpr const char* kEmail = "sam.player@example.com";

class AccountDialogsTest : public testing::OnlineGameFixture {
  protected:
    // The platform and the sign-in outcomes are set through static calls, before a test starts the
    // game. They outlive the fixture, so the destructor puts both back for the tests that follow.
    AccountDialogsTest() {
        platform::Device::SetPlatform(platform::PlatformKind::Android);
        AppSettings::SetStandInOutcomes(
            {{"signIn",
              {{"google", {{"accountId", kGoogleId}, {"email", kEmail}, {"idToken", "id-token-xyz"}}}}},
             {"consent", {{"supported", false}}}});
    }
    ~AccountDialogsTest() override {
        platform::Device::SetPlatform(platform::PlatformKind::Desktop);
        AppSettings::Reload();
    }

    UserDataSO& User() { return *DataManager::UserData(); }
    ScreensManager& Screens() { return *ScreensManager::Instance; }
    // The path is relative to the screen's own object. The screen must already exist, because the
    // lookup is dereferenced at once.
    platform::GameObject* PopupPart(E_ScreenName p_screen, const std::string& p_path) {
        return Screens().GetScreen(p_screen)->gameObject()->Find(p_path);
    }
    // An earlier account of another device holds the Google account; this device plays a new one.
    int32_t StartWithGoogleLinkedElsewhere() {
        StartServer();
        StartOnlineAllAnswered();
        const int32_t earlier = User().userId;
        // The link is written directly on the server, so the first device never signs in to Google
        // itself.
        server->LinkPlatformAccount("google", kGoogleId, earlier);
        RecreateAppLater();
        // Both the stored data and the device id have to change: together they make the next start
        // register a new account instead of continuing the earlier one.
        std::filesystem::remove_all(StoreFolder());
        SetDeviceId("another-device");
        StartOnlineAllAnswered();
        EXPECT_NE(User().userId, earlier);
        return earlier;
    }
    // Signs in and waits until the offer is on screen. The assertion returns from this helper
    // alone, so a calling test goes on after a failure here.
    void SignInToGoogle() {
        ApiManager::AccountConnect()->Google()->SignIn({});
        ASSERT_TRUE(
            NetworkUntil([&] { return Screens().IsPlayerAtScreen(E_ScreenName::Popup_RecoverAccount); }));
    }

    testing::LogCapture log;
};

TEST_F(AccountDialogsTest, ADoubleTapOnYesSendsOneRecoveryAndTheGameRestartsAsTheEarlierAccount) {
    const int32_t earlier = StartWithGoogleLinkedElsewhere();
    SignInToGoogle();
    const std::string message = PopupPart(E_ScreenName::Popup_RecoverAccount, "Content/Card/Message")
                                    ->GetComponent<platform::Text>()
                                    ->text();
    EXPECT_NE(message.find("google"), std::string::npos) << message;
    platform::GameObject* yes = PopupPart(E_ScreenName::Popup_RecoverAccount, "Content/Card/Yes");
    // No frame runs between the two clicks, so the second one arrives before the first recovery
    // can be answered. Their results are not asserted, as the count of received requests decides
    // the test.
    app().Click(yes);
    app().Click(yes);
    ASSERT_TRUE(NetworkUntil([&] { return User().userId == earlier; }));
    EXPECT_EQ(Received("account_recover"), 1u);
    // The restart's connection is waited for in frames that take no game time, so that no time-out of
    // the game runs out while the server answers.
    const size_t reloads = Received("user_reload");
    // The restart comes after a delay in game time; the extra 0.1 carries the game just past it.
    app().Advance(UserAuthRegisterAPI::RECOVERABLE_ACCOUNT_RESTART_DELAY + 0.1);
    // The first start may have sent reloads too, so only a count above the one taken before the
    // restart shows the new connection. The other two conditions wait until the reconnection and
    // the handling of messages are finished.
    ASSERT_TRUE(NetworkUntil([&] {
        return Received("user_reload") > reloads && !ApiManager::UserAuthRegister()->IsReconnecting() &&
               AllProcessed();
    })) << ::testing::PrintToString(ServerEndPoints());
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 5));
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    EXPECT_EQ(User().userId, earlier) << "the restarted game plays the earlier account";
    EXPECT_TRUE(User().IsGoogleConnected());
}

TEST_F(AccountDialogsTest, ClosingTheOfferSignsOutOfGoogleAndKeepsThisAccount) {
    StartWithGoogleLinkedElsewhere();
    const int32_t current = User().userId;
    SignInToGoogle();
    // The sign-in is already stored on this device although the server gave the link to another
    // account. Closing the offer therefore has something to undo.
    EXPECT_TRUE(User().IsGoogleConnected());
    ASSERT_TRUE(app().Click(PopupPart(E_ScreenName::Popup_RecoverAccount, "Content/Card/Close")));
    EXPECT_FALSE(User().IsGoogleConnected()) << "the settings show the account as not linked";
    EXPECT_FALSE(Screens().IsPlayerAtScreen(E_ScreenName::Popup_RecoverAccount));
    EXPECT_EQ(User().userId, current);
    EXPECT_EQ(Received("account_recover"), 0u);
}

TEST_F(AccountDialogsTest, UnlinkingShowsTheGoogleNote) {
    StartServer();
    StartOnlineAllAnswered();
    ApiManager::AccountConnect()->Google()->SignIn({});
    // The link has to be received and processed before it is revoked, otherwise the revocation
    // would overlap with the linking.
    ASSERT_TRUE(NetworkUntil([&] { return Received("account_connect") == 1 && AllProcessed(); }));
    ApiManager::AccountConnect()->Google()->Revoke();
    ASSERT_TRUE(NetworkUntil([&] { return Screens().IsPlayerAtScreen(E_ScreenName::Popup_GoogleRevoke); }));
    EXPECT_FALSE(User().IsGoogleConnected());
    ASSERT_TRUE(app().Click(PopupPart(E_ScreenName::Popup_GoogleRevoke, "Content/Card/Close")));
    EXPECT_FALSE(Screens().IsPlayerAtScreen(E_ScreenName::Popup_GoogleRevoke));
}

// The privacy pages are opened with the account's token, which no log line shows.
TEST_F(AccountDialogsTest, PrivacyOptionsOpenThePagesWithTheAccountsTokenAndDeletionQuits) {
    StartServer();
    StartOnlineAllAnswered();
    std::vector<std::string> opened;
    // The handler records the addresses instead of opening them. It holds a reference to the local
    // list, so it is removed again below before the list goes out of scope.
    platform::Device::SetUrlHandler([&](std::string_view p_url) {
        opened.emplace_back(p_url);
        return true;
    });
    Screens().ShowScreen(E_ScreenName::PrivacyOptions);
    app().RunFrames(2);
    const PrivacyOptionsDataSO& privacy = *DataManager::PrivacyOptionsData();
    const std::string& token = User().userAuthToken;
    // The deletion token is what follows the last dash: "7-ab-cd" would give "cd". Without a dash,
    // rfind returns npos, adding 1 wraps it to 0, and the whole token is expected.
    EXPECT_EQ(privacy.DeletionToken(), token.substr(token.rfind('-') + 1));
    ASSERT_TRUE(app().Click(PopupPart(E_ScreenName::PrivacyOptions, "Content/Card/DataAccess/Button")));
    ASSERT_TRUE(app().Click(PopupPart(E_ScreenName::PrivacyOptions, "Content/Card/AccountDeletion/Button")));
    platform::Device::SetUrlHandler({});
    ASSERT_EQ(opened.size(), 2u);
    // The addresses are recorded in click order: data access first, account deletion second.
    EXPECT_EQ(opened[0], AppSettings::PageUrl("dataAccess") + privacy.DataAccessToken());
    EXPECT_EQ(opened[1], AppSettings::PageUrl("deletionData") + privacy.DataAccessToken());
    EXPECT_TRUE(app().engine().QuitRequested()) << "deleting the account leaves the app";
    // The capture belongs to the fixture, so these checks cover the start of the game as well as
    // the two clicks.
    EXPECT_FALSE(log.Contains(privacy.DataAccessToken()));
    EXPECT_FALSE(log.Contains(privacy.DeletionToken()));
}

TEST_F(AccountDialogsTest, ADeletedAccountsNextStartIsANewAccountWithoutTheGoogleLink) {
    StartServer();
    StartOnlineAllAnswered();
    ApiManager::AccountConnect()->Google()->SignIn({});
    ASSERT_TRUE(NetworkUntil([&] { return User().IsGoogleConnected() && AllProcessed(); }));
    const int32_t deleted = User().userId;
    // The account disappears on the server alone; the client still holds its credentials and its
    // Google link, and presents them at the next start.
    server->DeleteAccount(deleted);
    RecreateAppLater();
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil(
        [&] { return log.Contains("[UserAuthRegisterAPI] The server rejected the stored account"); }));
    // This is checked between the rejection and the restart: the local account is already cleared
    // while no new one is registered yet.
    EXPECT_FALSE(User().IsPlayerRegistered());
    EXPECT_FALSE(User().IsGoogleConnected()) << "the stored sign-in goes with the account";
    app().Advance(UserAuthRegisterAPI::REJECTED_ACCOUNT_RESTART_DELAY + 0.1);
    // Being authenticated is not enough here; the different id proves that a new account was
    // registered and the deleted one was not revived.
    ASSERT_TRUE(NetworkUntil([&] { return User().IsUserAuthed && User().userId != deleted; }));
    EXPECT_FALSE(User().IsGoogleConnected()) << "the stored sign-in goes with the account";
    EXPECT_TRUE(server->FindAccount(User().userId));
}

}  // namespace
}  // namespace gridlark
