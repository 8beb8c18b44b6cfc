// Signing in to and out of a platform account from the settings page and from the sign-in screen, in the
// game as it ships against the in-process game server: the first connection of a platform pays 200
// coins once (the server's balance agrees), a later one pays nothing, and unlinking asks first.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreensManager.h"
#include "menus/SettingsScreenController.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "services/SignInOffer.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using platform::Json;
using P = E_ConnectProvider;

// Ends in a slash so that a row's name can follow directly: with "GoogleAuth" it gives
// "Content/Body/Scroll/Content/GoogleAuth", a path below the settings screen's own object.
constexpr const char* kRows = "Content/Body/Scroll/Content/";

// What one platform is expected to show. The test appends "Auth" and "Revoke" to row to reach the
// two objects of that account; the two keys are localization keys, looked up at run time, so the
// checks hold in whatever language is loaded.
struct PlatformCase {
    const char* name;
    platform::PlatformKind kind;
    P provider;
    const char* row;  // "Google" or "Apple"
    const char* signInKey;
    const char* signOutKey;
    const char* unlinkedPopupName;
};

// Desktop repeats Android's values: there, too, the Google row is the one expected to be offered.
const PlatformCase kPlatforms[] = {
    {"Android", platform::PlatformKind::Android, P::google, "Google", "sign_in_google_upper",
     "sign_out_google_upper", "Popup_GoogleRevoke"},
    {"iOS", platform::PlatformKind::IOS, P::apple, "Apple", "sign_in_apple_upper", "sign_out_apple_upper",
     "Popup_AppleRevoke"},
    {"DesktopStandIn", platform::PlatformKind::Desktop, P::google, "Google", "sign_in_google_upper",
     "sign_out_google_upper", "Popup_GoogleRevoke"},
};

// Shared by the parameterised settings test and the sign-in screen tests. A test calls Start
// before anything else, since the accessors below go straight through the running game's objects
// and the server.
class SignInFixture : public testing::OnlineGameFixture {
  protected:
    // The order matters: the platform and the sign-in outcomes are in place before the game
    // starts, and the probe address comes last because it needs the port of the server that is
    // already running.
    void Start(platform::PlatformKind p_kind, P p_provider) {
        platform::Device::SetPlatform(p_kind);
        const std::string provider(ConnectProviderName(p_provider));
        // Sign-in answers with an account id made of the provider's name and "-4711", and with an
        // e-mail address that the settings test later searches the log for.
        AppSettings::SetStandInOutcomes(
            {{"signIn", {{provider, {{"accountId", provider + "-4711"}, {"email", "kim@example.com"}}}}},
             {"consent", {{"supported", false}}}});
        StartServer();
        StartOnlineAllAnswered();
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    }
    // Platform and settings are changed through static calls and so outlast the fixture; without
    // this reset the next test in the process would start with this one's platform.
    ~SignInFixture() override {
        platform::Device::SetPlatform(platform::PlatformKind::Desktop);
        AppSettings::Reload();
    }

    UserDataSO& User() { return *DataManager::UserData(); }
    ScreensManager& Screens() { return *ScreensManager::Instance; }
    int32_t Coins() { return DataManager::UserInventory()->Coins(); }
    SettingsScreenController* Settings() {
        return Screens().GetScreen<SettingsScreenController>(E_ScreenName::Settings);
    }
    platform::GameObject* SettingsPart(const std::string& p_path) {
        return Settings()->gameObject()->Find(p_path);
    }
    // Takes the row's bare name, such as "GoogleAuth", and adds the prefix itself, whereas
    // SettingsPart and Tap expect the full path.
    std::string Label(const std::string& p_row) {
        return SettingsPart(kRows + p_row + "/Card/Label")->GetComponent<platform::Text>()->text();
    }
    // A failed ASSERT in a void helper leaves only the helper: the test is marked as failed but
    // its body runs on. The same goes for Start and Tap.
    void OpenSettings() {
        Screens().ShowScreen(E_ScreenName::Settings);
        app().RunFrames(3);
        ASSERT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::Settings));
    }
    // A tap on a row, then the probe and the server's answers.
    void Tap(const std::string& p_path, const std::function<bool()>& p_done) {
        ASSERT_TRUE(app().Click(SettingsPart(p_path))) << p_path;
        // Waiting for p_done alone could stop at the changed connection state while later replies,
        // such as the one for the reward, are still on their way; AllProcessed holds the test
        // until those are handled too.
        ASSERT_TRUE(NetworkUntil([&] { return p_done() && AllProcessed(); })) << p_path;
        app().Advance(1);  // the balance display's delayed update
    }
    // Reads the balance from the server's own account record, not from the game's inventory, so
    // comparing it with Coins() checks two separate tallies.
    int64_t ServerCoins() { return server->FindAccount(User().userId)->coins; }

    // Captures for the fixture's whole life, so a check at the end of a test that some text is
    // absent covers its start and sign-in as well.
    testing::LogCapture log;
};

class SettingsSignInTest : public SignInFixture, public ::testing::WithParamInterface<PlatformCase> {};

// One long sequence in which each step builds on the state left by the one before: connect, sign
// out, connect again, reload, decline the unlinking, confirm it.
TEST_P(SettingsSignInTest, TheFirstConnectionPaysOnceAndUnlinkingAsksFirst) {
    const PlatformCase& c = GetParam();
    Start(c.kind, c.provider);
    OpenSettings();
    const std::string auth = std::string(kRows) + c.row + "Auth";
    const std::string revoke = std::string(kRows) + c.row + "Revoke";
    // The row of the provider this platform must not offer, without the prefix: "GoogleAuth" on
    // iOS, "AppleAuth" otherwise.
    const std::string other = c.provider == P::google ? "AppleAuth" : "GoogleAuth";
    ASSERT_TRUE(SettingsPart(auth)->activeInHierarchy());
    EXPECT_FALSE(SettingsPart(kRows + other)->activeSelf()) << "one platform's sign-in is offered";
    EXPECT_FALSE(SettingsPart(revoke)->activeSelf());
    EXPECT_EQ(Label(std::string(c.row) + "Auth"), LocalizationManager::GetKeyValue(c.signInKey));
    // Later balances are compared with this one, so the test doesn't depend on what a new account
    // starts with.
    const int32_t before = Coins();

    Tap(auth, [&] { return SignInOffer::IsConnected(c.provider); });
    EXPECT_EQ(Coins(), before + SignInOffer::FIRST_CONNECTION_COINS) << "the first connection pays";
    EXPECT_EQ(Label(std::string(c.row) + "Auth"), LocalizationManager::GetKeyValue(c.signOutKey));
    EXPECT_TRUE(SettingsPart(revoke)->activeInHierarchy()) << "a connected account can be unlinked";
    EXPECT_EQ(ServerCoins(), Coins()) << "the server knows of the reward";

    // The same row signs in and out; only the awaited state tells the two taps apart.
    Tap(auth, [&] { return !SignInOffer::IsConnected(c.provider); });
    EXPECT_EQ(Label(std::string(c.row) + "Auth"), LocalizationManager::GetKeyValue(c.signInKey));
    EXPECT_FALSE(SettingsPart(revoke)->activeSelf());
    Tap(auth, [&] { return SignInOffer::IsConnected(c.provider); });
    EXPECT_EQ(Coins(), before + SignInOffer::FIRST_CONNECTION_COINS) << "a second connection pays nothing";
    // Counted after two connections, so the second one sent no request for a reward that was then
    // merely refused.
    EXPECT_EQ(Received("special_reward"), 1u);

    // The reload keeps the reward: the server's balance is the game's.
    ApiManager::UserAuthRegister()->UserReload();
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    EXPECT_EQ(Coins(), before + SignInOffer::FIRST_CONNECTION_COINS);

    // Unlinking asks; the back key leaves the page open while it asks, and declining changes nothing.
    Tap(revoke, [&] { return Settings()->_revokePopup->IsScreenOpen(); });
    const std::string message = Settings()->_revokePopupMessage->text();
    // The provider's name doubles as a localization key; its translation has to appear somewhere
    // in the question, whose other wording is left open.
    EXPECT_NE(message.find(LocalizationManager::GetKeyValue(ConnectProviderName(c.provider).data())),
              std::string::npos)
        << message;
    app().PressBack();
    app().RunFrames(3);
    EXPECT_TRUE(Screens().IsPlayerAtScreen(E_ScreenName::Settings)) << "the back key waits for the answer";
    ASSERT_TRUE(app().Click(SettingsPart("Content/RevokePopup/Content/Card/Decline")));
    EXPECT_FALSE(Settings()->_revokePopup->IsScreenOpen());
    EXPECT_TRUE(SignInOffer::IsConnected(c.provider));
    // The question blocked the back key above; once it is answered the page can be closed that way
    // again.
    EXPECT_TRUE(Settings()->CanBackButtonCloseScreen());

    Tap(revoke, [&] { return Settings()->_revokePopup->IsScreenOpen(); });
    ASSERT_TRUE(app().Click(SettingsPart("Content/RevokePopup/Content/Card/Confirm")));
    // Confirming brings another screen to the top of the stack, so the wait ends as soon as the
    // last open screen is no longer the settings page.
    ASSERT_TRUE(NetworkUntil([&] { return Screens().OpenScreens().back() != E_ScreenName::Settings; }));
    EXPECT_EQ(ScreenNameText(Screens().OpenScreens().back()), c.unlinkedPopupName);
    EXPECT_FALSE(SignInOffer::IsConnected(c.provider));
    // The plain sign-out earlier in the test is not counted here: only the confirmed unlinking
    // sends this request.
    EXPECT_EQ(Received("account_disconnect"), 1u);
    EXPECT_EQ(Label(std::string(c.row) + "Auth"), LocalizationManager::GetKeyValue(c.signInKey));
    EXPECT_TRUE(Settings()->CanBackButtonCloseScreen());
    EXPECT_FALSE(log.Contains("kim@example.com")) << "no e-mail in the log";
}

// The name becomes the last part of the test's name, where GoogleTest allows only letters, digits
// and underscores and no duplicates; hence "DesktopStandIn" in one word.
INSTANTIATE_TEST_SUITE_P(Platforms, SettingsSignInTest, ::testing::ValuesIn(kPlatforms),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

using SignInScreenTest = SignInFixture;

// The sign-in screen's button links the account, closes the screens and pays; a later sign-in, from the
// settings page after an unlink, pays nothing more.
TEST_F(SignInScreenTest, TheScreensButtonLinksPaysAndClosesTheScreens) {
    Start(platform::PlatformKind::Android, P::google);
    const int32_t before = Coins();
    Screens().ShowScreen(E_ScreenName::FeatureFacebookLogin);
    app().RunFrames(3);
    ScreenBase* screen = Screens().GetScreen(E_ScreenName::FeatureFacebookLogin);
    EXPECT_EQ(
        screen->gameObject()->Find("Content/Body/Card/SignIn/Title")->GetComponent<platform::Text>()->text(),
        LocalizationManager::GetKeyValue("sign_in_google_upper"));
    ASSERT_TRUE(app().Click(screen->gameObject()->Find("Content/Body/Card/SignIn")));
    // Tap finds its target below the settings page, so the click, the wait and the extra second
    // for the balance are spelled out here.
    ASSERT_TRUE(NetworkUntil([&] { return User().IsGoogleConnected() && AllProcessed(); }));
    app().Advance(1);
    EXPECT_TRUE(Screens().AreAllScreensClosed());
    EXPECT_EQ(Coins(), before + SignInOffer::FIRST_CONNECTION_COINS);
    EXPECT_TRUE(User().hasBeenConnectedToGoogle);

    OpenSettings();
    Tap(std::string(kRows) + "GoogleRevoke", [&] { return Settings()->_revokePopup->IsScreenOpen(); });
    ASSERT_TRUE(app().Click(SettingsPart("Content/RevokePopup/Content/Card/Confirm")));
    ASSERT_TRUE(NetworkUntil([&] { return !User().IsGoogleConnected() && AllProcessed(); }));
    // Unlinking leaves a popup above the settings page; closing everything lets OpenSettings find
    // the page on top again.
    Screens().CloseAllScreens();
    OpenSettings();
    Tap(std::string(kRows) + "GoogleAuth", [&] { return User().IsGoogleConnected(); });
    // The baseline dates from before the first connection, so a second payment would show as 400
    // coins more instead of 200.
    EXPECT_EQ(Coins(), before + SignInOffer::FIRST_CONNECTION_COINS) << "paid once per platform";
}

// Without a connection the account rows change nothing.
TEST_F(SignInScreenTest, OfflineTheAccountRowsChangeNothing) {
    Start(platform::PlatformKind::Android, P::google);
    // Has to follow Start, which points the probe at the running server.
    InternetCheck::Instance->probeUrl = "http://127.0.0.1:1/probe";  // nothing listens there
    OpenSettings();
    ASSERT_TRUE(app().Click(SettingsPart(std::string(kRows) + "GoogleAuth")));
    // Either sign of the failed probe will do. Without this wait the checks below could pass
    // merely because the tap had not yet been dealt with.
    ASSERT_TRUE(NetworkUntil([&] {
        return log.Contains("[Settings] No connection") ||
               Screens().IsPlayerAtScreen(E_ScreenName::Popup_NoInternet);
    }));
    app().Advance(1);
    EXPECT_FALSE(User().IsGoogleConnected());
    EXPECT_EQ(Received("account_connect"), 0u);
}

}  // namespace
}  // namespace gridlark
