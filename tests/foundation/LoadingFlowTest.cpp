// The loading scene's branches in the game as it ships, against the in-process game server: an update
// demand (optional or forced), the offer of an earlier account of this device, a new player's random
// profile and device information, a saved game already lost, and the start of the ad services. Game time
// comes from the manual clock; the real network is polled in bounded loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "OnlineGameFixture.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyChallengeSO.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/GameManager.h"
#include "foundation/IPManager.h"
#include "foundation/LocalizationManager.h"
#include "menus/AppUpdateDialogController.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Text.h"
#include "services/AdsManager.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/RecoverableAccountDialogController.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "services/WebSocketsManager.h"

namespace gridlark {
namespace {

using platform::Json;

// Starts the loading scene against the server and gives access to its two dialogs. Links that the
// game opens are collected in a list for the life of the fixture, so no test leaves the app.
class LoadingFlowTest : public testing::OnlineGameFixture {
  protected:
    inline static const std::string kUpdateDialog = "LoadingSceneManager/AppUpdateDialog";
    inline static const std::string kAccountDialog = "LoadingSceneManager/RecoverableAccountDialog";

    LoadingFlowTest() {
        platform::Device::SetUrlHandler([this](std::string_view p_url) {
            opened.emplace_back(p_url);
            return true;
        });
    }
    // The handler captures this fixture, so it has to be removed before the fixture is gone; a
    // later link would otherwise write to a destroyed list.
    ~LoadingFlowTest() override { platform::Device::SetUrlHandler({}); }

    // Real time for the server to answer what it was sent, without game time passing.
    void LetTheNetworkRun() {
        // The condition never holds, so the loop uses its full 300 ms. That suits checks that
        // something was not sent, where there is no event to wait for.
        testing::FramesUntil(
            app().engine(), app().clock(), [] { return false; }, std::chrono::milliseconds(300));
    }
    // Null before the loading scene is built.
    template <class T>
    T* Dialog(const std::string& p_path) {
        // Looked up by path on each call and not kept, because tests recreate the app and a stored
        // pointer would then refer to an object of the old one.
        platform::GameObject* root = app().engine().scenes().Find(p_path);
        return root ? root->GetComponent<T>() : nullptr;
    }
    // Accepts null, so it can be polled from the moment the scene load is requested.
    bool IsOpen(ScreenBase* p_dialog) { return p_dialog && p_dialog->IsScreenOpen(); }
    AppUpdateDialogController* UpdateDialog() { return Dialog<AppUpdateDialogController>(kUpdateDialog); }
    RecoverableAccountDialogController* AccountDialog() {
        return Dialog<RecoverableAccountDialogController>(kAccountDialog);
    }
    // A tap on the dimmed underlay above the dialog's card.
    void TapBesideTheDialog() { app().TapAt(540, 150); }

    std::vector<std::string> opened;
};

// An update demand.

struct UpdateCase {
    const char* name;
    // Goes into the authentication reply: the cases use 1 for an optional update and 2 for a
    // forced one, while 0 elsewhere lets the start run through.
    int updateAvailable;
    const char* dismiss;  // "close" or "beside"; null: the dialog cannot be dismissed
};

class UpdateDemandTest : public LoadingFlowTest, public ::testing::WithParamInterface<UpdateCase> {};

// Waits for the dialog, shows that the start stands still behind it, follows the store link, and
// then splits: a forced update must survive a tap beside it, while an optional one is dismissed
// and the start must run on to the dashboard.
TEST_P(UpdateDemandTest, TheDialogHoldsTheStartUntilAnOptionalUpdateIsDismissedAndAForcedOneNeverLetsGo) {
    const UpdateCase& c = GetParam();
    StartServer();
    server->SetAuthReply(c.updateAvailable, 0, std::nullopt);
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil([this] { return IsOpen(UpdateDialog()); }));
    // Two kinds of time have to pass here: real time for the server's messages and then three
    // seconds of game time for timers. Waiting for only one of them could miss a start that goes
    // on by the other.
    LetTheNetworkRun();
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(Scene(), "Scene_Loading");
    EXPECT_TRUE(UpdateDialog()->IsScreenOpen());
    EXPECT_EQ(Received("user_reload"), 0u) << "nothing is replayed or reloaded while the dialog is open";
    // The presence of the close button is tied to the case, so a forced update that could be
    // closed would fail here, before the tap is tried.
    EXPECT_EQ(Find(kUpdateDialog + "/Content/Card/Close")->activeInHierarchy(), c.dismiss != nullptr);
    const auto shown = [this](const char* p_label) {
        return Find(kUpdateDialog + "/Content/Card/" + p_label)->GetComponent<platform::Text>()->text();
    };
    EXPECT_EQ(shown("Title"),
              LocalizationManager::GetKeyValue(c.dismiss ? "app_update_title" : "app_update_forced_title"));
    EXPECT_EQ(shown("Message"), LocalizationManager::GetKeyValue(c.dismiss ? "app_update_message"
                                                                           : "app_update_forced_message"));

    ASSERT_TRUE(app().Click(Find(kUpdateDialog + "/Content/Card/UpdateNow")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], AppSettings::StorePageUrl());
    EXPECT_FALSE(opened[0].empty());
    EXPECT_TRUE(UpdateDialog()->IsScreenOpen()) << "the store link leaves the dialog where it is";

    // The forced case has to return inside this block: dismiss is null there, and building a
    // std::string from null below would be undefined behaviour.
    if (!c.dismiss) {
        TapBesideTheDialog();
        RunUntil([] { return false; }, 5);
        EXPECT_TRUE(UpdateDialog()->IsScreenOpen()) << "a tap beside a forced update does nothing";
        EXPECT_FALSE(WebSocketsManager::IsConnected()) << "this version no longer talks to the server";
        EXPECT_EQ(Scene(), "Scene_Loading");
        EXPECT_EQ(Received("user_reload"), 0u);
        return;
    }
    // Converted to std::string so that the texts are compared; comparing the two const char
    // pointers would compare addresses.
    if (std::string(c.dismiss) == "close") {
        ASSERT_TRUE(app().Click(Find(kUpdateDialog + "/Content/Card/Close")));
    } else {
        TapBesideTheDialog();
    }
    EXPECT_FALSE(UpdateDialog()->IsScreenOpen());
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated)) << "the start goes on with the replay and the reload";
    EXPECT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    EXPECT_EQ(Received("user_reload"), 1u);
}

// The third argument turns the case's name into the suffix of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Demands, UpdateDemandTest,
                         ::testing::Values(UpdateCase{"OptionalClosedByItsButton", 1, "close"},
                                           UpdateCase{"OptionalDismissedByATapBesideIt", 1, "beside"},
                                           UpdateCase{"Forced", 2, nullptr}),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

// Judged by its effects: no link was opened, and the single reload went out, which an open update
// dialog would have held back.
TEST_F(LoadingFlowTest, WithoutAnUpdateDemandTheDialogNeverOpens) {
    StartServer();
    StartOnline();
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(Received("user_reload"), 1u);
}

// The closing steps of a start, online and offline: the roadmap event's pictures are looked up, then the
// store's review flow is prepared once, a second before the dashboard.

class ClosingStepsTest : public LoadingFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClosingStepsTest, TheRoadmapPicturesAreLookedUpAndTheReviewIsPreparedOnceASecondBeforeTheDashboard) {
    // Has to exist before the scene is loaded, because the order of lines is checked from the
    // beginning of the start.
    testing::LogCapture log;
    const std::string pictures = "[RoadmapDatabase] Loading the pictures of the event";
    const std::string review = "[AndroidReviewManager] Request Successful";
    if (GetParam()) StartServer();
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil([&] { return log.Contains(review); })) << log.Joined();
    // At the moment the review line appears, the player's data must have been updated online and
    // must not have been offline, so one comparison with the parameter covers both runs.
    EXPECT_EQ(PlayerDataUpdated(), GetParam()) << "online, after the reload";
    // One copy of the log serves both searches, since iterators can be compared only within the
    // same vector.
    const std::vector<std::string> lines = log.Lines();
    const auto first = [&](const std::string& p_text) {
        return std::find_if(lines.begin(), lines.end(), [&](const std::string& p_line) {
            return p_line.find(p_text) != std::string::npos;
        });
    };
    // This also fails if the pictures line is absent: the search then returns end(), which is not
    // before the review line that the wait above has already seen.
    EXPECT_LT(first(pictures), first(review)) << "the pictures are looked up first: " << log.Joined();
    // Brackets the one-second delay: after 0.9 seconds the loading scene must still be there, and
    // with up to 0.2 more, 1.1 in total, the dashboard must have come.
    app().Advance(0.9);
    EXPECT_EQ(Scene(), "Scene_Loading");
    EXPECT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 0.2));
    // Two further seconds give a repeated request the chance to show up before the lines are
    // counted.
    app().Advance(2);
    EXPECT_EQ(log.Count(review), 1u) << "once per start";
}

INSTANTIATE_TEST_SUITE_P(Starts, ClosingStepsTest, ::testing::Bool(),
                         [](const auto& p_info) { return std::string(p_info.param ? "Online" : "Offline"); });

// The language file: in the development environment every connected start refreshes it, even one just
// after a refresh, and a table that arrives is stamped; an offline start asks for nothing.

class LanguageRefreshTest : public LoadingFlowTest, public ::testing::WithParamInterface<bool> {
  protected:
    // Puts a recorder in place of the real download. It needs the GameManager object, so it is
    // called after the scene is loaded, and before any frames run in which the start could fetch.
    // The completions are kept, which leaves the test to decide when an answer arrives.
    void CatchFetches() {
        Find("GameManager")
            ->GetComponent<LocalizationManager>()
            ->SetFetch([this](std::string p_url, platform::HttpClient::Completion p_done) {
                fetched.push_back(std::move(p_url));
                answers.push_back(std::move(p_done));
            });
    }
    std::vector<std::string> fetched;
    std::vector<platform::HttpClient::Completion> answers;
};

// Runs two starts in a row on the same stored data. Online, the first request is answered by hand
// and stamped, and the second start must ask again in spite of that stamp; offline, neither start
// may ask.
TEST_P(LanguageRefreshTest, EveryConnectedStartRefreshesTheLanguageFileAndAnOfflineStartNone) {
    const bool online = GetParam();
    if (online) StartServer();
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // The store folder is left alone here, unlike in the tests of a new install, so the second
        // start finds the stamp that the first one saved.
        if (start == 2) RecreateAppLater();
        app().engine().scenes().LoadScene("Scene_Init");
        CatchFetches();
        if (online) ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
        ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 12));
        ASSERT_EQ(fetched.size(), online ? 1u : 0u);
        // Online this is true in start 1, where the request is still unanswered, and false in
        // start 2, where the stamp of start 1 is in force. Offline no table arrives, so it is true
        // both times.
        EXPECT_EQ(DataManager::UserData()->CanUpdateLanguageFile(), start == 1 || !online)
            << "stamped only when a table arrives";
        if (!online) continue;
        EXPECT_NE(fetched[0].find("/json/gridlark/en"), std::string::npos) << fetched[0];
        platform::HttpResponse table;
        table.status = 200;
        table.body = R"({"ok":"OK"})";
        // The completion is called directly and the stamp is checked with no frame in between, so
        // the stamping has to happen within the completion itself.
        answers[0](table);
        EXPECT_FALSE(DataManager::UserData()->CanUpdateLanguageFile()) << "the table is stamped";
        // The next round expects exactly one request and reads index 0, so the entries of this
        // round must go. The kept completions also belong to an app that is about to be recreated.
        fetched.clear();
        answers.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, LanguageRefreshTest, ::testing::Bool(),
                         [](const auto& p_info) { return std::string(p_info.param ? "Online" : "Offline"); });

// The offer of an earlier account of this device.

class RecoverableAccountTest : public LoadingFlowTest {
  protected:
    // An account made on the server by an earlier install, then a new install of the same device that
    // registers again and is offered the earlier account.
    void StartOfferedAnEarlierAccount() {
        StartServer();
        StartOnline();
        // Copied now, because the account's files are deleted below and the new install overwrites
        // these values with its own.
        earlierId = DataManager::UserData()->userId;
        earlierToken = DataManager::UserData()->userAuthToken;
        // The offer is tied to the device identifier, which stays the same across installs. The
        // numbers differ on purpose of the checks, 12 games played against 9 won, and the day list
        // mixes a padded date, an unpadded one and an entry that is no full date.
        server->OfferRecoverableAccount(
            platform::Device::UniqueIdentifier(),
            Json{{"user_id", earlierId},
                 {"access_token", earlierToken},
                 {"username", "Ada <b>Lace</b>"},
                 {"games_played", 12},
                 {"games_won", 9},
                 {"connected_with", Json::array({"google"})},
                 {"daily_challenges", Json::array({"2026-12-20", "2026-2-3", "20.12."})},
                 {"reward_info", {{"games", 9}, {"experience", 450}}}});
        RecreateAppLater();
        // Deleting the store is what makes this a new install. It must happen before the scene
        // loads; otherwise the start would find the saved token and authenticate the earlier
        // account instead of registering.
        std::filesystem::remove_all(StoreFolder());
        app().engine().scenes().LoadScene("Scene_Init");
        ASSERT_TRUE(NetworkUntil([this] { return IsOpen(AccountDialog()); }));
        newId = DataManager::UserData()->userId;
        ASSERT_NE(newId, earlierId) << "the new install registered an account of its own";
    }
    std::string Message() {
        return Find(kAccountDialog + "/Content/Card/Message")->GetComponent<platform::Text>()->text();
    }

    int32_t earlierId = 0, newId = 0;
    std::string earlierToken;
};

// Inspects the dialog's text while the start is held. The name contains markup characters, which
// must appear as typed, whereas the text's own style tag must remain in effect.
TEST_F(RecoverableAccountTest, TheOfferStopsTheStartAndNamesTheAccountWithItsNameShownAsTyped) {
    StartOfferedAnEarlierAccount();
    RunUntil([] { return false; }, 3);
    EXPECT_EQ(Scene(), "Scene_Loading") << "the answer decides how the game goes on";
    const std::string message = Message();
    // The number of games played in the offer.
    EXPECT_NE(message.find("12"), std::string::npos) << message;
    EXPECT_NE(message.find("<style=\"blue_text\">"), std::string::npos) << message;
    EXPECT_NE(message.find(platform::LiteralText("Ada <b>Lace</b>")), std::string::npos) << message;
    // A placeholder left in the text would mean that the name was not filled in.
    EXPECT_EQ(message.find("{username}"), std::string::npos) << message;
}

// Follows the switch in two stages: first the local data, the closed connection and the message to
// the server, then the restart, which must authenticate the earlier account and bring back its
// daily challenges.
TEST_F(RecoverableAccountTest, TakingTheOfferSwitchesToTheEarlierAccountAndRestartsTwoSecondsLater) {
    StartOfferedAnEarlierAccount();
    ASSERT_TRUE(app().Click(Find(kAccountDialog + "/Content/Card/Yes")));
    EXPECT_FALSE(AccountDialog()->IsScreenOpen());
    const UserDataSO& user = *DataManager::UserData();
    EXPECT_EQ(user.userId, earlierId);
    EXPECT_EQ(user.userAuthToken, earlierToken);
    // The offer lists google alone under connected_with, so one flag is set and the other is not.
    EXPECT_TRUE(user.hasBeenConnectedToGoogle);
    EXPECT_FALSE(user.hasBeenConnectedToApple);
    // Nine is the number of games won in the offer; taking the games played by mistake would give
    // 12.
    EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 9);
    EXPECT_FALSE(WebSocketsManager::IsConnected());
    LetTheNetworkRun();
    EXPECT_EQ(Received("recoverable_account_used"), 1u);
    // The message after << is evaluated only if the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(server->Violations().empty()) << server->Violations().front().detail;

    // Taken after the network has run, so that the report of the used offer is already counted. It
    // doubles as the index of the first message that the restart sends.
    const size_t beforeRestart = server->ReceivedCount();
    app().Advance(1.9);
    EXPECT_EQ(server->ReceivedCount(), beforeRestart) << "nothing is sent before the restart";
    // 1.9 and 0.2 seconds make 2.1, just past the two-second delay, so a restart that is early or
    // late by more than a tenth is noticed.
    app().Advance(0.2);
    // The server's count runs across installs and restarts, so the threshold includes the reloads
    // from before this restart.
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_reload") >= 3; }))
        << "the restarted start reloads";
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    const std::vector<std::string> after = ServerEndPoints(beforeRestart);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front(), "user_auth");
    EXPECT_EQ(std::count(after.begin(), after.end(), "user_register"), 0);
    // The text at this index is the same message as after.front(), checked above to be the
    // authentication.
    const Json auth = Json::parse(server->ReceivedTexts()[beforeRestart]);
    EXPECT_EQ(auth["user_id"], earlierId) << "the earlier account is the one authenticated";
    EXPECT_EQ(DataManager::UserData()->userId, earlierId);
    EXPECT_FALSE(DataManager::UserData()->HasRecoverableAccount()) << "the offer is made once";
    // The second day was sent as 2026-2-3, so this also shows that months and days without a
    // leading zero are read.
    for (const platform::DateTime day : {platform::DateTime(2026, 12, 20), platform::DateTime(2026, 2, 3)}) {
        E_DailyChallengeStatus status;
        EXPECT_TRUE(DataManager::DailyChallenge()->IsDayCompleted(day, status))
            << "the earlier account's daily challenges: " << DateTimeUtils::DateToString(day);
        EXPECT_EQ(status, E_DailyChallengeStatus::Completed);
    }
}

// Takes the offer, lets the restart finish, and then installs once more on the same device
// identifier. The new install must get a fresh account and no dialog.
TEST_F(RecoverableAccountTest, ATakenOfferIsNotMadeAgainToTheSameDevice) {
    StartOfferedAnEarlierAccount();
    ASSERT_TRUE(app().Click(Find(kAccountDialog + "/Content/Card/Yes")));
    LetTheNetworkRun();
    app().Advance(2.1);
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_reload") >= 3; }));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));

    RecreateAppLater();  // yet another install of the same device
    std::filesystem::remove_all(StoreFolder());
    StartOnline();
    EXPECT_FALSE(IsOpen(AccountDialog()));
    EXPECT_FALSE(DataManager::UserData()->HasRecoverableAccount());
    EXPECT_NE(DataManager::UserData()->userId, earlierId);
    // One for each of the three installs. The restart after the offer was taken is not among them,
    // as it authenticates the earlier account.
    EXPECT_EQ(Received("user_register"), 3u) << "each install registered once";
    EXPECT_TRUE(server->Violations().empty());
}

struct KeepCase {
    const char* name;
    std::vector<std::string> taps;  // buttons of the dialog, in order; empty: the app goes to the background
};

class KeepCurrentAccountTest : public RecoverableAccountTest,
                               public ::testing::WithParamInterface<KeepCase> {};

// Both ways of declining must end alike: the new account stays, the offer is cleared, and the
// restart goes on over the connection that is already authenticated.
TEST_P(KeepCurrentAccountTest, KeepingTheNewAccountRestartsAtOnceAndTheOfferIsGone) {
    StartOfferedAnEarlierAccount();
    // Marks where the messages after the answer begin; registrations from the two installs lie
    // before it and must not be counted.
    const size_t beforeAnswer = server->ReceivedCount();
    const platform::SocketId socket = WebSocketsManager::CurrentSocket();
    // Leaving the app while the dialog is open counts as keeping the new account, with no button
    // tapped. The loop below then has nothing to do.
    if (GetParam().taps.empty()) {
        app().Pause();
        app().RunFrames(1);
        app().Resume();
    }
    // The order matters: No only opens the confirmation, and its Yes button is there to be clicked
    // only after that.
    for (const std::string& tap : GetParam().taps) ASSERT_TRUE(app().Click(Find(kAccountDialog + tap)));
    // No time is advanced by hand here, in contrast to a taken offer, whose restart comes two
    // seconds later.
    app().RunFrames(2);
    ASSERT_TRUE(NetworkUntil([this] { return Received("user_reload") >= 3; }))
        << "the restarted start reloads";
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    EXPECT_EQ(DataManager::UserData()->userId, newId);
    EXPECT_FALSE(DataManager::UserData()->HasRecoverableAccount());
    const std::vector<std::string> after = ServerEndPoints(beforeAnswer);
    EXPECT_EQ(std::count(after.begin(), after.end(), "recoverable_account_used"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "user_register"), 0);
    // Keeping the account leaves the socket open, while taking the offer disconnects it. That is
    // why no second authentication is expected below.
    EXPECT_EQ(WebSocketsManager::CurrentSocket(), socket);
    EXPECT_EQ(std::count(after.begin(), after.end(), "user_auth"), 0)
        << "the socket that authenticated the account is not asked again: "
        << ::testing::PrintToString(after);
}

INSTANTIATE_TEST_SUITE_P(Answers, KeepCurrentAccountTest,
                         ::testing::Values(KeepCase{"NoThenConfirmed",
                                                    {"/Content/Card/No", "/Content/Card/Confirmation/Yes"}},
                                           KeepCase{"AppLeftWhileOpen", {}}),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

// The No of the confirmation undoes only the first No: the confirmation is hidden, but the dialog,
// the stored offer and the new account stay as they were.
TEST_F(RecoverableAccountTest, GoingBackFromTheConfirmationKeepsTheOfferOpen) {
    StartOfferedAnEarlierAccount();
    ASSERT_TRUE(app().Click(Find(kAccountDialog + "/Content/Card/No")));
    EXPECT_TRUE(Find(kAccountDialog + "/Content/Card/Confirmation")->activeInHierarchy());
    ASSERT_TRUE(app().Click(Find(kAccountDialog + "/Content/Card/Confirmation/No")));
    EXPECT_FALSE(Find(kAccountDialog + "/Content/Card/Confirmation")->activeInHierarchy());
    EXPECT_TRUE(AccountDialog()->IsScreenOpen());
    EXPECT_TRUE(DataManager::UserData()->HasRecoverableAccount());
    EXPECT_EQ(DataManager::UserData()->userId, newId);
}

// A new player, a lost saved game, the ad services: offline starts.

TEST_F(LoadingFlowTest, ANewPlayerGetsARandomProfileAndTheDeviceInformationOnceBeforeTheFirstRegistration) {
    // Read before the app starts, as the lower bound for the date that the start stores.
    const platform::DateTime started = app().clock().UtcNow();
    StartApp();
    const UserProfileSO& profile = *DataManager::UserProfile();
    // The whole name has to match: User and eight digits, the first not zero, so User10000000 is
    // the lowest possible.
    EXPECT_TRUE(std::regex_match(profile.username, std::regex("User[1-9][0-9]{7}"))) << profile.username;
    EXPECT_GE(profile.avatarId, 1) << "avatar 0 is never drawn";
    // The amounts are exclusive upper bounds: with an amount of 10, avatars 1 to 9 and backgrounds
    // 0 to 9 would pass.
    EXPECT_LT(profile.avatarId, DataManager::GameLocalDatabase()->AvatarsMaxAmount());
    EXPECT_GE(profile.avatarBackgroundId, 0);
    EXPECT_LT(profile.avatarBackgroundId, DataManager::GameLocalDatabase()->AvatarBackgroundsMaxAmount());
    EXPECT_EQ(profile.PlayingSinceDays(), 1);
    // Read from the file, not from the object in memory, to show that the drawn profile was really
    // saved.
    const Json profileFile = Json::parse(testing::ReadText(StoreFolder() / "UserProfileSO.zqgl.dev"));
    EXPECT_EQ(profileFile["username"], profile.username);
    const std::optional<platform::DateTime> since =
        DateTimeUtils::TryStringToDate(profileFile.value("_playingSinceDate", ""));
    ASSERT_TRUE(since.has_value());
    // The second of slack admits a stored date that is coarser than the clock, for instance one
    // without fractions of a second.
    EXPECT_TRUE(*since >= started.AddSeconds(-1) && *since <= app().clock().UtcNow()) << "playing since now";
    const Json account = Json::parse(testing::ReadText(StoreFolder() / "UserDataSO.zqgl.dev"));
    EXPECT_EQ(account["userDeviceId"], platform::Device::UniqueIdentifier());
    // On a machine without an IPv4 address the stored text has to be empty, not absent.
    EXPECT_EQ(account["userIP"], IPManager::GetIP(ADDRESSFAM::IPv4).value_or(""));
    // Collects the keys in the order in which the file holds them. The expected order is not
    // alphabetical, so a Json type that sorted its keys would fail here.
    const std::vector<std::string> keys = [&] {
        std::vector<std::string> names;
        for (const auto& [key, value] : account.items()) names.push_back(key);
        return names;
    }();
    // Guards the range below, which would run past the end if there were fewer than six keys.
    ASSERT_GE(keys.size(), 6u);
    EXPECT_EQ((std::vector<std::string>(keys.begin(), keys.begin() + 6)),
              (std::vector<std::string>{"userIP", "givenConsentDate", "consentUserInteraction",
                                        "userDeviceId", "_isEuropeUser", "userId"}));

    // Still unregistered (offline): the next start draws again, as for any player without a token.
    StartServer();
    RecreateAppLater();
    StartOnline();
    const std::string drawn = DataManager::UserProfile()->username;
    // The server was started only after the offline start, so the first text it ever received is
    // the registration of this start.
    const Json registration = Json::parse(server->ReceivedTexts().front());
    EXPECT_EQ(registration["request"], "user_register");
    EXPECT_EQ(registration["username"], drawn) << "the registration carries the drawn profile";

    // The store is kept, so this start finds the token from the registration and must not draw a
    // new profile.
    RecreateAppLater();
    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil([] { return DataManager::UserData()->IsUserAuthed; }));
    EXPECT_EQ(DataManager::UserProfile()->username, drawn) << "a registered player keeps the profile";
}

// Each round plays one move, saves, writes the mistake count straight into the saved game and
// restarts. With 2 mistakes the game must still be there, with 3 it must be gone.
TEST_F(LoadingFlowTest, AStartDeletesASavedGameAlreadyLostByMistakesAndKeepsOneStillPlayable) {
    struct Case {
        int32_t mistakes;
        bool deleted;
    };
    for (const Case c : {Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(c.mistakes);
        StartApp();
        StartNewGame();
        const platform::Vector2Int cell = FirstEmptyCell();
        TapCell(cell.x, cell.y);
        // A wrong number is entered so that the game has a move in it before it is saved.
        TapNumber(WrongNumberFor(cell.x, cell.y));
        app().Pause();  // the game is saved when the app goes to the background
        app().Resume();
        SudokuSavedDataSO& saved = *DataManager::SudokuSavedData();
        ASSERT_TRUE(saved.IsSavedGameInProgress());
        saved.mistakesDone = c.mistakes;
        saved.areMistakesBlocked = false;
        // The restart reads the saved file, so the edited values have to be written first;
        // changing the object alone would not reach it.
        saved.SaveData();
        RestartApp();
        EXPECT_EQ(DataManager::SudokuSavedData()->IsSavedGameInProgress(), !c.deleted);
        const Json file = Json::parse(testing::ReadText(StoreFolder() / "SudokuSavedDataSO.zqgl.dev"));
        // The file stays readable in both cases; what tells them apart is this field, which must
        // be 999 exactly when the game was deleted.
        EXPECT_EQ(file["sudokuDifficulty"] == 999, c.deleted);
        // Clears the app and the store so that the next case starts with no saved game.
        RecreateApp();
        std::filesystem::remove_all(StoreFolder());
    }
}

// The consent step that the authentication asks for, after which the ad services start (once a run).

struct ConsentCase {
    const char* name;
    int cmp;
    // No value and 0 are different replies: without a value the switch keeps its earlier setting,
    // while 0 turns it off and 1 leaves it shown.
    std::optional<int> cmpPersonalized;
    bool personalizedShown;  // the switch was offered before the start
};

class ConsentStepTest : public LoadingFlowTest, public ::testing::WithParamInterface<ConsentCase> {};

// Lets the reply set both consent flags, runs on to the dashboard, and then reads the ad log to
// show that the services were started a single time.
TEST_P(ConsentStepTest, TheAuthenticationSetsTheConsentStepAndTheAdServicesStartOnceAfterIt) {
    const ConsentCase& c = GetParam();
    StartServer();
    server->SetAuthReply(0, c.cmp, c.cmpPersonalized);
    app().engine().scenes().LoadScene("Scene_Init");
    // Set after the scene is loaded and before any reply can be handled. Starting from true is
    // what separates a reply without a value, which keeps it, from one with 0, which clears it.
    DataManager::PrivacyOptionsData()->MustShowPersonalizedAds = true;
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated));
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    EXPECT_EQ(DataManager::UserData()->MustShowCMP, c.cmp == 1);
    EXPECT_EQ(DataManager::PrivacyOptionsData()->MustShowPersonalizedAds, c.personalizedShown);
    EXPECT_TRUE(DataManager::Ads()->IsAdsManagerInitialized());
    const std::string sdk = testing::ReadText(StoreFolder() / "sdk-log.jsonl");
    // The position of the first start; the search further down begins one character later, so it
    // can only find a second one.
    const size_t initialise = sdk.find("\"initialise\"");
    ASSERT_NE(initialise, std::string::npos) << sdk;
    EXPECT_EQ(sdk.find("\"initialise\"", initialise + 1), std::string::npos)
        << "asked at the first step and again after the consent step, started once: " << sdk;
}

INSTANTIATE_TEST_SUITE_P(Replies, ConsentStepTest,
                         ::testing::Values(ConsentCase{"NoDialogAcceptsAllAndLeavesTheSwitchAsItWas", 0,
                                                       std::nullopt, true},
                                           ConsentCase{"NoDialogAndNoSwitch", 0, 0, false},
                                           ConsentCase{"TheDialogWithTheSwitch", 1, 1, true}),
                         [](const auto& p_info) { return std::string(p_info.param.name); });

// Covers the same single start offline, and adds that the first ads are requested and that a
// restart within the same run does not start the services again.
TEST_F(LoadingFlowTest, TheStartStartsTheAdServicesOnceAndAsksForTheFirstAds) {
    StartApp();
    EXPECT_TRUE(DataManager::Ads()->IsAdsManagerInitialized());
    const std::string log = testing::ReadText(StoreFolder() / "sdk-log.jsonl");
    const size_t initialise = log.find("\"initialise\"");
    ASSERT_NE(initialise, std::string::npos) << log;
    EXPECT_EQ(log.find("\"initialise\"", initialise + 1), std::string::npos) << "once: " << log;
    // Searching from the position of the start makes this a check of order too: a load logged only
    // before it would not be found.
    EXPECT_NE(log.find("\"load\",\"detail\":\"interstitial ", initialise), std::string::npos) << log;
    EXPECT_NE(log.find("\"load\",\"detail\":\"rewarded ", initialise), std::string::npos) << log;
    GameManager::RestartGame();
    RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 5);
    const std::string again = testing::ReadText(StoreFolder() / "sdk-log.jsonl");
    // Reuses the position from the first reading, which works because the log is added to and its
    // earlier lines stay where they were.
    EXPECT_EQ(again.find("\"initialise\"", initialise + 1), std::string::npos)
        << "a restart starts nothing new";
}

}  // namespace
}  // namespace gridlark
