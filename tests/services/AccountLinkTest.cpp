// Linking with a platform sign-in and recovering the account on another device, against the local
// server: two data folders, each with its own device id, and one server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "platform/device/Device.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/AppleManager.h"
#include "services/GoogleManager.h"
#include "services/LevelStatusAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserInventorySO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::Json;

constexpr const char* kIdToken = "eyJhbGciOiJSUzI1NiJ9.secret-id-token";
constexpr const char* kEmail = "jane.player@example.com";

class AccountLinkTest : public testing::BackendFixture {
  protected:
    // The server and the outcomes are in place before a test calls Start, which connects at once.
    // Google signs in successfully by default, while Apple is reported as unsupported.
    AccountLinkTest() {
        server = StartServer();
        platform::Device::SetPlatform(platform::PlatformKind::Android);
        Json outcomes = {{"signIn",
                          {{"google",
                            {{"result", "ok"},
                             {"accountId", "g-1234"},
                             {"email", kEmail},
                             {"idToken", kIdToken},
                             {"authCode", "auth-code-secret"}}},
                           {"apple", {{"supported", false}}}}}};
        AppSettings::SetStandInOutcomes(outcomes);
    }
    ~AccountLinkTest() override {
        server->Stop();
        platform::Device::SetPlatform(platform::PlatformKind::Desktop);
        AppSettings::Reload();
    }

    // Google and Apple statuses go into the same list in order of arrival. A test that waits for a
    // new status must clear the list first, or an old entry ends the wait immediately.
    platform::Subscription statuses(platform::Event<E_ConnectStatus>& p_event) {
        return p_event.Subscribe([this](E_ConnectStatus p_status) { seen.push_back(p_status); });
    }
    // A start of the game, registered and authenticated.
    void Start() {
        // The game has to run before its events can be subscribed to, and each start subscribes
        // anew because the earlier game's managers are gone after a quit.
        StartGame();
        googleStatus = statuses(ApiManager::AccountConnect()->OnGoogleSignIn);
        appleStatus = statuses(ApiManager::AccountConnect()->OnAppleSignIn);
        bool done = false;
        ApiManager::UserAuthRegister()->TryReconnectToServer([&] { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
    }
    // The second device: its own data folder and device id.
    void MoveToSecondDevice() {
        // The game quits before the environment changes, so it finishes with the first device's
        // folder and the next start picks up the second one.
        QuitGame();
        const std::filesystem::path second = Root() / "second";
        setenv("GRIDLARK_DATA_DIR", (second / "data").c_str(), 1);
        setenv("GRIDLARK_DEVICE_ID_FILE", (second / "device-id").c_str(), 1);
    }
    GoogleManager& Google() { return *ApiManager::AccountConnect()->Google(); }
    // Counts the received texts whose "request" field equals the end point. A text without that
    // field is read as an empty name, so it does not match a named end point.
    size_t Received(const std::string& p_endPoint) const {
        size_t n = 0;
        for (const std::string& text : server->ReceivedTexts())
            n += Json::parse(text).value("request", "") == p_endPoint;
        return n;
    }
    // Reports wins of normal, easy games; the server counts them in the first entry of gamesWon.
    void WinGames(int p_count) {
        for (int i = 0; i < p_count; ++i)
            LevelStatusAPI::LevelComplete(E_SudokuType::normal, E_SudokuDifficulty::easy, 90, 40, 0, {}, 0,
                                          "", false);
    }

    std::unique_ptr<testserver::GameServer> server;
    std::vector<E_ConnectStatus> seen;
    platform::Subscription googleStatus, appleStatus;
};

TEST_F(AccountLinkTest, LinkedOnOneDeviceTheAccountIsRecoveredOnAnotherWithItsProgress) {
    Start();
    const int32_t first = User().userId;
    WinGames(3);
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), E_ConnectStatus::connected);
    EXPECT_TRUE(User().IsGoogleConnected());
    // The wins must have reached the server before the device is left behind, since the second
    // device can recover only what the server knows. The coins are read after this wait so that
    // they belong to the same state.
    ASSERT_TRUE(FramesUntil([&] { return server->FindAccount(first)->gamesWon[0] == 3; }));
    const int64_t coins = server->FindAccount(first)->coins;

    MoveToSecondDevice();
    Start();
    EXPECT_NE(User().userId, first) << "a new device registers a new account";
    // Without this the first device's "connected" would satisfy the wait below before the second
    // sign-in is answered.
    seen.clear();
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), E_ConnectStatus::duplicate) << "the Google account belongs to the first account";

    // What the recover pop-up's yes sends: the stored Google account's recovery.
    ASSERT_TRUE(ApiManager::AccountConnect()->RecoverWithStored(E_ConnectProvider::google));
    ASSERT_TRUE(FramesUntil([&] { return User().userId == first; }));
    // The second device has won nothing itself, so the three games can only come from the
    // recovered account.
    EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 3);
    EXPECT_TRUE(User().hasBeenConnectedToGoogle);
    EXPECT_TRUE(User().IsGoogleConnected()) << "a recovery through Google keeps its sign-in";

    // The restarted game authenticates as the first account and reloads its balances.
    QuitGame();
    // The environment still points to the second device, so this start shows that the recovered
    // account was stored there and not just held in memory.
    Start();
    ApiManager::UserAuthRegister()->UserReload();
    ASSERT_TRUE(FramesUntil([&] { return ApiManager::UserAuthRegister()->IsPlayerDataUpdated(); }));
    EXPECT_EQ(User().userId, first);
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins);

    // Nothing secret in the logs or in the stand-ins' record of either device.
    for (const std::string& secret : {std::string(kIdToken), std::string(kEmail), User().userAuthToken,
                                      std::string("auth-code-secret")}) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
        for (const auto& folder : {DataFolder(), Root() / "second" / "data"}) {
            const std::filesystem::path record = folder / "Data" / "sdk-log.jsonl";
            // The record has to exist, as a search in a missing file would find no secret and
            // prove nothing.
            ASSERT_TRUE(std::filesystem::exists(record)) << record;
            EXPECT_EQ(testing::ReadText(record).find(secret), std::string::npos) << record << ": " << secret;
        }
    }
}

TEST_F(AccountLinkTest, UnlinkingForgetsTheGoogleAccountAndTheServerLinkSoAnotherAccountMayTakeIt) {
    Start();
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    bool revoked = false;
    auto revoke = ApiManager::AccountConnect()->OnGoogleRevoke.Subscribe([&] { revoked = true; });
    Google().Revoke();
    // The local link is gone at once, before the server has answered; the event awaited next marks
    // the end of the revocation.
    EXPECT_FALSE(User().IsGoogleConnected());
    // Leaving the device earlier could quit the game before the server has released the link, and
    // the second sign-in would then be a duplicate.
    ASSERT_TRUE(FramesUntil([&] { return revoked; }));

    MoveToSecondDevice();
    Start();
    seen.clear();
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), E_ConnectStatus::connected) << "the unlinked Google account is free again";
}

// The server keeps its links in its world file: a restart between the link and the recovery loses none,
// and an unlink stays unlinked.
TEST_F(AccountLinkTest, ARestartedServerStillKnowsWhichAccountAPlatformAccountBelongsTo) {
    const std::string world = (Root() / "world.db").string();
    // The constructor's server was started without this world file. It is stopped explicitly
    // because the new server starts before the assignment destroys the old one.
    server->Stop();
    server = StartServer(world);
    Start();
    const int32_t first = User().userId;
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    ASSERT_EQ(seen.back(), E_ConnectStatus::connected);

    // The same file is passed again, so what the new server knows about the link comes from there.
    server->Stop();
    server = StartServer(world);
    MoveToSecondDevice();
    Start();
    seen.clear();
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), E_ConnectStatus::duplicate);
    ASSERT_TRUE(ApiManager::AccountConnect()->RecoverWithStored(E_ConnectProvider::google));
    ASSERT_TRUE(FramesUntil([&] { return User().userId == first; }));

    // After the recovery this device plays the first account, so the revocation removes that
    // account's link.
    Google().Revoke();
    // The server must have received the unlink before it is stopped, otherwise there would be
    // nothing to keep across the restart.
    ASSERT_TRUE(FramesUntil([&] { return Received("account_disconnect") == 1; }));
    server->Stop();
    server = StartServer(world);
    QuitGame();
    // A third device registers an account of its own. Its sign-in can only be "connected" if the
    // restarted server no longer ties the Google account to the first one.
    setenv("GRIDLARK_DATA_DIR", (Root() / "third" / "data").c_str(), 1);
    setenv("GRIDLARK_DEVICE_ID_FILE", (Root() / "third" / "device-id").c_str(), 1);
    Start();
    seen.clear();
    Google().SignIn({});
    ASSERT_TRUE(FramesUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen.back(), E_ConnectStatus::connected) << "the unlink was kept too";
}

// A failed sign-in stores and sends nothing; the success action waits for a later successful sign-in.
TEST_F(AccountLinkTest, FailedSignInsStoreNothingAndKeepTheSuccessAction) {
    Start();
    int successes = 0;
    for (const char* result : {"error", "exception", "cancel"}) {
        SCOPED_TRACE(result);
        Google().Service().outcomes.next.kind =
            result == std::string("error")       ? platform::SignInResultKind::Error
            : result == std::string("exception") ? platform::SignInResultKind::Exception
                                                 : platform::SignInResultKind::Cancel;
        Google().SignIn([&] { ++successes; });
        // Nothing is expected to arrive, so a fixed time passes here instead of a wait for a
        // condition.
        Advance(0.1);
        EXPECT_FALSE(User().IsGoogleConnected());
        EXPECT_EQ(successes, 0);
    }
    EXPECT_EQ(Received("account_connect"), 0u);
    Google().Service().outcomes.next.kind = platform::SignInResultKind::Ok;
    Google().SignIn([&] { ++successes; });
    // Four sign-ins were given an action, yet exactly one success is expected: a pending action is
    // not added to the earlier ones, which would give 4.
    ASSERT_TRUE(FramesUntil([&] { return successes == 1 && !seen.empty(); }));
    // The log shows the account id but shortens the email to its first letter and domain.
    EXPECT_TRUE(log.Contains("[Google Manager] Signed in! g-1234 - j***@example.com"));
}

TEST_F(AccountLinkTest, AppleWhereUnsupportedOnlyLogsAndARevokedCredentialUnlinks) {
    Start();
    ApiManager::AccountConnect()->Apple()->SignInWithApple({});
    Advance(0.1);
    EXPECT_TRUE(log.Contains("[AppleManager] NOT SUPPORTED PLATFORM"));
    EXPECT_EQ(ApiManager::AccountConnect()->Apple()->CredentialState(), platform::CredentialState::NotFound)
        << "no Apple ID is stored";

    QuitGame();
    // The platform and outcomes change while no game runs, so the next start creates its managers
    // under the new settings.
    platform::Device::SetPlatform(platform::PlatformKind::IOS);
    AppSettings::SetStandInOutcomes(
        {{"signIn", {{"apple", {{"accountId", "a-42"}, {"email", kEmail}, {"idToken", kIdToken}}}}}});
    Start();
    // This reference is taken after the second start, because the manager used above ended with
    // the first game.
    AppleManager& apple = *ApiManager::AccountConnect()->Apple();
    apple.SignInWithApple({});
    // The stored link and the reported status are both awaited, so the revocation below meets a
    // completed sign-in.
    ASSERT_TRUE(FramesUntil([&] { return User().IsAppleConnected() && !seen.empty(); }));
    apple.Service().RevokeCredentials();
    // No frame has run since the credentials were revoked, so the callback unlinks the account
    // within that call.
    EXPECT_FALSE(User().IsAppleConnected());
    EXPECT_TRUE(log.Contains("[AppleManager] CredentialsRevokedCallback - Result: revoked"));
    // Revoking after the callback still clears the stored Apple ID, and one disconnect request is
    // expected for the two steps together.
    apple.Revoke();
    EXPECT_TRUE(User().appleId.empty());
    EXPECT_FALSE(User().appleToken.empty()) << "the Apple token stays";
    ASSERT_TRUE(FramesUntil([&] { return Received("account_disconnect") == 1; }));
}

}  // namespace
}  // namespace gridlark
