// The own profile and another player's, in the game as it ships against the local game server: the
// statistics of the games played, the reset of one page, a name edit that reaches the server, another
// player's statistics and awards, hostile profile replies, and an unanswered profile request that no
// longer keeps input blocked.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/GameResultScreenController.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "menus/EditProfileScreenController.h"
#include "menus/MainUIBottomGroupManager.h"
#include "menus/OtherProfileScreenController.h"
#include "menus/ProfileScreenController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "services/OtherUserProfileSO.h"
#include "services/UserDataAPI.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "social/ClubDataSO.h"
#include "social/ClubOverviewScreen.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"
#include "tests/platform/net/NetTestKit.h"

namespace gridlark {
namespace {

using platform::Json;
using N = E_ScreenName;

// Runs the real screens against the local server, with a second client beside the game. That
// client has one connection, so Call acts for whoever signed in on it last: after
// RegisterOther("Bo") a club_join is Bo's.
class ProfileScreensTest : public testing::OnlineGameFixture {
  protected:
    // The server has to run before the game goes online, and the probe address needs its port.
    // Pointing the probe at the local server keeps the connection check off the internet.
    ProfileScreensTest() {
        StartServer();
        StartOnlineAllAnswered();
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    }
    // The test's own connection, signed in as another player, reads what the server keeps.
    Json ServerProfileOf(int32_t p_userId) {
        // Zero means that no viewer has signed in yet; the first call registers one and later
        // calls reuse it. Signing the viewer in takes over the shared connection, so a test that
        // has registered another player can no longer send requests as that player afterwards.
        if (!_signedIn) _signedIn = RegisterOther("Viewer");
        return Call("player_profile", {{"user_id", p_userId}});
    }

    // A request of another client on the same server (a second player, or the server's view of us).
    Json Call(const std::string& p_endPoint, const Json& p_keys) {
        // Registration and sign-in go out under the id "-1"; the other requests count up from "1".
        const bool direct = p_endPoint == "user_register" || p_endPoint == "user_auth";
        const std::string id = direct ? "-1" : std::to_string(_nextId++);
        const std::string text =
            server->HandleAs(_connection, platform::nettest::SignedRequest(p_endPoint, p_keys, id));
        // An empty answer becomes a null Json, because parsing empty text would throw.
        return text.empty() ? Json() : Json::parse(text);
    }
    // The device id is built from the name, so players with different names register as different
    // devices. Signing in last leaves the connection with the new player.
    int32_t RegisterOther(const std::string& p_name) {
        Json keys = platform::nettest::RegisterKeys("device-" + p_name);
        keys["username"] = p_name;
        const Json registered = Call("user_register", keys);
        const int64_t id = registered["user_id"].get<int64_t>();
        Call("user_auth", {{"user_id", id},
                           {"access_token", registered["access_token"].get<std::string>()},
                           {"app_version", "1.0.0"}});
        return static_cast<int32_t>(id);
    }
    // Filters everything the server has received so far, so the count never starts over within a
    // test. To wait for one more request, take the size first and wait for that size plus one.
    std::vector<Json> Received(const std::string& p_endPoint) {
        std::vector<Json> found;
        for (const std::string& text : server->ReceivedTexts()) {
            Json request = Json::parse(text);
            if (request.value("request", "") == p_endPoint) found.push_back(std::move(request));
        }
        return found;
    }
    ProfileScreenController* Own() {
        return ScreensManager::Instance->GetScreen<ProfileScreenController>(N::Profile);
    }
    OtherProfileScreenController* Other() {
        return ScreensManager::Instance->GetScreen<OtherProfileScreenController>(N::OtherPlayerProfile);
    }
    static bool Blocked() { return MasterCanvasManager::Instance->IsInteractionBlocked(); }
    // The request goes out before the screen is shown, so the screen opens already waiting for its
    // answer.
    void OpenOther(int32_t p_userId) {
        ApiManager::UserData()->OtherPlayerProfile(p_userId);
        ScreensManager::Instance->ShowScreen(N::OtherPlayerProfile);
    }
    static std::string Value(StatisticsTabManager* p_tab, size_t p_row) {
        return p_tab->rowValues[p_row]->text();
    }
    static std::string Name(StatisticsTabManager* p_tab, size_t p_row) {
        return p_tab->rowNames[p_row]->text();
    }

    // As a member it exists before the constructor's body runs, so it also catches the lines
    // logged while the server and the game start.
    testing::LogCapture log;

  private:
    testserver::ConnectionState _connection;
    int _nextId = 1;
    int32_t _signedIn = 0;
};

// One easy game is won so that the page has counts to clear. The reset is then followed through
// the label, the store, the saved text, the request and the server's own count.
TEST_F(ProfileScreensTest, TheOwnStatisticsShowTheGamesPlayedAndAResetClearsOnePageAndIsReported) {
    StartNewGame("easy");
    SolveByTaps();
    ASSERT_TRUE(RunUntil([] { return ScreensManager::Instance->IsScreenAtQueue(N::GameResult); }, 10));
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    app().Advance(3);
    ScreensManager::Instance->GetScreen<GameResultScreenController>(N::GameResult)->MainButton();
    app().Advance(1);

    // The first win brings the daily challenge's introduction; the profile opens beside it.
    ScreensManager::Instance->ShowScreen(N::Profile);
    ASSERT_TRUE(Own()->IsScreenOpen());
    // Both conditions are needed: the first shows that the request reached the server, the second
    // that its answer has been handled. An idle queue alone could also mean that nothing was sent
    // yet.
    ASSERT_TRUE(NetworkUntil([this] { return Received("player_profile").size() > 0 && AllProcessed(); }));
    app().RunFrames(2);
    StatisticsTabManager* tab = Own()->_statisticsTabManager;
    tab->UpdateStatisticsContent(0);
    EXPECT_EQ(tab->statisticsControlLabel->text(), "Easy");
    EXPECT_EQ(Name(tab, 0), "Games started");
    EXPECT_EQ(Value(tab, 0), "1") << "the server counted the game too, so its reply agrees";
    EXPECT_EQ(Value(tab, 1), "1");
    EXPECT_FALSE(tab->leftButton->interactable()) << "easy is the first page";
    EXPECT_EQ(Own()->header.usernameLabel->text(), DataManager::UserProfile()->username);

    // The reset asks first; the back key cancels it and leaves the profile open.
    ASSERT_TRUE(app().Click(tab->resetButton->gameObject()));
    ASSERT_TRUE(Own()->resetDialogObject->activeSelf());
    EXPECT_EQ(Own()->resetDialogMessageLabel->text(),
              "Reset all your Easy statistics? This cannot be undone.");
    app().PressBack();
    EXPECT_TRUE(Own()->IsScreenOpen());
    EXPECT_FALSE(Own()->resetDialogObject->activeSelf());
    EXPECT_EQ(Value(tab, 0), "1") << "a cancelled reset clears nothing";
    app().Advance(1);  // the back key's cool-down
    app().PressBack();
    EXPECT_FALSE(Own()->IsScreenOpen()) << "without the dialog the back key closes the profile again";

    // Opened again, the profile asks the server once more; its answer comes before the reset.
    const size_t asked = Received("player_profile").size();
    ScreensManager::Instance->ShowScreen(N::Profile);
    // The answer must be in before the reset is tapped. It still carries the game played, and
    // arriving later it could put the old counts back over the cleared page.
    ASSERT_TRUE(NetworkUntil(
        [this, asked] { return Received("player_profile").size() == asked + 1 && AllProcessed(); }));
    app().RunFrames(2);
    ASSERT_TRUE(app().Click(tab->resetButton->gameObject()));
    ASSERT_TRUE(app().Click(Own()->resetAcceptButton->gameObject()));
    EXPECT_FALSE(Own()->resetDialogObject->activeSelf());
    // Checked before any wait for the network: the page is cleared locally at once, and the server
    // hears of it afterwards.
    EXPECT_EQ(Value(tab, 0), "0");
    UserProgressSO& progress = *DataManager::UserProgress();
    EXPECT_EQ(progress.FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::easy)->gamesWon, 0);
    // Reads back the stored text, since the store in memory would show zero even if nothing had
    // been saved.
    const Json saved = Json::parse(DataManager::GetTextFromLoad(progress));
    EXPECT_EQ(saved["_statisticsDataList"][0]["gamesStarted"], 0) << "the cleared page is saved";

    ASSERT_TRUE(NetworkUntil([this] { return Received("statistics_reset").size() == 1 && AllProcessed(); }));
    const Json reset = Received("statistics_reset")[0];
    EXPECT_EQ(reset["type"], "normal");
    // Difficulties are sent as text and count from one, while pages count from zero: easy is page
    // 0 here and "1" in the request.
    EXPECT_EQ(reset["difficulty"], "1");
    // Another client asks for the profile, so the zero comes from the server and not from the
    // game's own store.
    const Json kept = ServerProfileOf(DataManager::UserData()->userId);
    EXPECT_EQ(kept["statistics"][0]["games_started"], 0) << "the server cleared its count as well";
}

TEST_F(ProfileScreensTest, ANameEditReachesTheServerAndTheStoreAndShowsAsText) {
    // The bottom menu's Statistics item opens the own profile.
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/BottomMenu/Items/Statistics")));
    ASSERT_TRUE(Own()->IsScreenOpen());
    EXPECT_EQ(MainUIBottomGroupManager::Instance->SelectedMenuItem(), E_MainMenu::Statistics);
    app().RunFrames(1);
    ASSERT_TRUE(app().Click(Own()->editButton->gameObject()));
    auto* edit = ScreensManager::Instance->GetScreen<EditProfileScreenController>(N::EditProfile);
    // The pointer and the open state are asserted together because every step below works through
    // this screen.
    ASSERT_TRUE(edit && edit->IsScreenOpen());
    const UserProfileSO& profile = *DataManager::UserProfile();
    // The current name is shown as the placeholder, so the field itself is still empty when the
    // typing starts.
    EXPECT_EQ(edit->nicknameInputField->placeholder->text(), profile.username);
    EXPECT_EQ(edit->SelectedAvatarId, profile.avatarId);

    // Typed emoji and leading blanks leave the field at once; other text stays as typed.
    platform::InputField& field = *edit->nicknameInputField;
    ASSERT_TRUE(app().Click(field.gameObject()));
    // The loop below sends text to whatever field holds the focus, so a missed tap must end the
    // test here.
    ASSERT_TRUE(field.isFocused());
    struct Typed {
        const char* keys;
        const char* kept;
    };
    // The rows type into the same field one after another, so their order matters. " Ann" loses
    // its blank because the field is still empty, while the blank of " & Bo" stays because "Ann"
    // stands before it. In the last row the digit goes together with the sequence it begins, and
    // "<i>" is kept as plain text.
    for (const Typed& t :
         {Typed{"\xF0\x9F\x98\x80", ""}, Typed{"  \t", ""}, Typed{" Ann", "Ann"},
          Typed{"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", "Ann"},
          Typed{"\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 & Bo", "Ann & Bo"},
          Typed{"\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7", "Ann & Bo"},
          Typed{"1\xEF\xB8\x8F\xE2\x83\xA3<i>", "Ann & Bo<i>"}}) {
        app().events().textInputReceiver()->OnTextInput(t.keys);
        EXPECT_EQ(field.text(), t.kept) << t.keys;
    }
    // SetText replaces the whole content, so what the rows above typed has no part in this result.
    field.SetText("\xF0\x9F\x98\x80  Cy\xE2\x9D\xA4\xEF\xB8\x8F");
    EXPECT_EQ(field.text(), "Cy") << "pasted text is cleaned the same way";
    field.DeactivateInputField();

    // The closing tag would end a noparse section, and the bold tag behind it would then take
    // effect if a label read the name as markup.
    const std::string hostile = "</noparse><b>Ann";
    edit->nicknameInputField->SetText("  " + hostile);
    edit->ChangeSelectedAvatarID(30);
    edit->ChangeSelectedBackgroundId(9);
    edit->ConfirmButton();
    app().RunFrames(2);
    // The checks from here to the stored text run after two frames without waiting for the server,
    // so they show what the edit changes locally.
    EXPECT_FALSE(edit->IsScreenOpen());
    EXPECT_EQ(profile.username, hostile) << "leading blanks go, the rest is kept as typed";
    EXPECT_EQ(profile.avatarId, 30);
    EXPECT_EQ(Own()->header.usernameLabel->text(), hostile) << "the profile shows the new name at once";
    EXPECT_EQ(Own()->header.avatarBackground->color(),
              DataManager::GameLocalDatabase()->GetBackgroundColor(9))
        << "the chosen colour, not the skin's";
    EXPECT_FALSE(Own()->header.usernameLabel->style().richText) << "a name is never read as markup";
    const Json stored = Json::parse(DataManager::GetTextFromLoad(*DataManager::UserProfile()));
    EXPECT_EQ(stored["username"], hostile);

    ASSERT_TRUE(NetworkUntil([this] { return Received("settings_update").size() == 1 && AllProcessed(); }));
    const Json sent = Received("settings_update")[0];
    EXPECT_EQ(sent["username"], hostile);
    // The ids travel as text: avatar 30 is sent as "30" and background 9 as "9".
    EXPECT_EQ(sent["avatar"], "30");
    EXPECT_EQ(sent["avatar_background"], "9");
    EXPECT_EQ(ServerProfileOf(DataManager::UserData()->userId)["username"], hostile);

    // Opened again, the editor starts from the stored choice: avatar 30 on page 2, colour 9 on page 2.
    ScreensManager::Instance->ShowScreen(N::EditProfile);
    EXPECT_EQ(edit->AvatarsPage(), 2);
    EXPECT_EQ(edit->ColorsPage(), 2);
    EXPECT_TRUE(edit->avatarButtonsList[6].selectedBorder->activeSelf());
    EXPECT_TRUE(edit->colorButtonsList[1].selectedBorder->activeSelf());
    // The neighbouring button must have no border; otherwise a page that marks all its buttons
    // would pass too.
    EXPECT_FALSE(edit->avatarButtonsList[5].selectedBorder->activeSelf());
}

TEST_F(ProfileScreensTest, AnotherPlayersProfileShowsTheirStatisticsAndAwards) {
    const int32_t bo = RegisterOther("Bo");
    // The awards are dated by the game's own clock, so that the checks on this year and this month
    // hold on whatever date the test runs.
    const int year = app().clock().Now().Year();
    const int month = app().clock().Now().Month();
    testserver::ProfileAwards awards;
    // The current month is in the list twice. The total counts both, giving 3 with the one from
    // 2022, while the list by year names the month once.
    awards.trophies = {fmt::format("{}-{}", year, month), fmt::format("{}-{}", year, month), "2022-5"};
    awards.medals = {Json{{"week", fmt::format("{}.5", year)}, {"medal", "silver"}},
                     Json{{"week", fmt::format("{}.6", year)}, {"medal", "gold"}}};
    server->SetProfileAwards(bo, awards);
    // Bo is the player signed in on the connection, so this start counts for Bo. It gives the
    // medium page one started game and leaves the easy page without any.
    Call("level_start", {{"type", "normal"}, {"difficulty", "2"}, {"level", "3"}});

    OpenOther(bo);
    // Checked before the network gets a turn, while the answer cannot have been handled yet.
    EXPECT_TRUE(Other()->IsLoading());
    EXPECT_TRUE(Blocked()) << "input waits for the profile";
    ASSERT_TRUE(NetworkUntil([this] { return !Other()->IsLoading(); }));
    EXPECT_FALSE(Blocked());
    const OtherUserProfileSO& other = *DataManager::OtherUserProfile();
    EXPECT_EQ(Other()->header.usernameLabel->text(), "Bo");
    EXPECT_FALSE(Other()->kickButtonObject->activeSelf()) << "no club of ours";
    EXPECT_EQ(other.TrophiesEarned(), 3);
    EXPECT_TRUE(other.IsMonthCompleted(platform::DateTime(year, month, 1)));
    ASSERT_EQ(other.trophiesEarnedList.size(), 2u);
    EXPECT_EQ(other.trophiesEarnedList[0].monthsList, std::vector<int32_t>{month})
        << "a month is listed once";

    StatisticsTabManager* tab = Other()->_statisticsTabManager;
    // Page 1 is medium, which the request above named as difficulty "2".
    tab->UpdateStatisticsContent(1);
    EXPECT_EQ(tab->statisticsControlLabel->text(), "Medium");
    EXPECT_EQ(Value(tab, 0), "1");
    tab->UpdateStatisticsContent(0);
    // With no game started a rate would mean dividing by zero, so the row shows a text instead of
    // a number.
    EXPECT_EQ(Value(tab, 2), "N/A") << "no win rate without a game started";
    tab->UpdateStatisticsContent(4);
    EXPECT_EQ(Name(tab, 0), "Trophies won");
    EXPECT_EQ(Value(tab, 0), "3");
    EXPECT_FALSE(tab->rightButton->interactable()) << "the daily challenge is the last page";

    // Both kinds of award: the trophies of this year first, the arrows lead to the medals.
    ASSERT_TRUE(Other()->tabs.awardTabObject->activeSelf());
    ASSERT_TRUE(app().Click(Other()->tabs.awardTab->gameObject()));
    AwardTabManager* awardsTab = Other()->_awardTabManager;
    EXPECT_EQ(awardsTab->SelectedAwardTab(), E_AwardTabType::DailyChallenge);
    EXPECT_EQ(awardsTab->ShownSlots(), month) << "this year's months so far";
    // The slots run from the newest month back. In May there are five of them and the first one
    // reads "may", which is index month - 1 in this list.
    EXPECT_EQ(awardsTab->slotLabels[0]->text(),
              LocalizationManager::GetKeyValue(std::array{
                  "january", "february", "march", "april", "may", "june", "july", "august", "september",
                  "october", "november", "december"}[static_cast<size_t>(month - 1)]));
    EXPECT_TRUE(awardsTab->leftAwardButtonGO->activeSelf());
    EXPECT_FALSE(awardsTab->rightControlBTN->interactable()) << "no year after this one";
    awardsTab->ButtonRightAwardType();
    EXPECT_EQ(awardsTab->SelectedAwardTab(), E_AwardTabType::Roadmap);
    EXPECT_EQ(awardsTab->ShownSlots(), 1) << "weeks 5 and 6 are one event";
    EXPECT_EQ(awardsTab->slotLabels[0]->text(), "Snowflake");
    // Of the silver and the gold medal in the same event, the gold one is kept.
    EXPECT_EQ(other.roadmapEventsList.back().eventsList[0].medalType, E_MedalType::gold);
    while (awardsTab->leftControlBTN->interactable()) awardsTab->ButtonLeftControl();
    // The loop ends when the left arrow goes dead, so the year it reaches is the earliest one the
    // tab offers.
    EXPECT_EQ(awardsTab->ShownYear(), OtherUserProfileSO::ROADMAP_START_YEAR);
    EXPECT_EQ(awardsTab->ShownSlots(), 0) << "a year without medals shows none";

    // Opening again shows the tab of statistics, on the page left before.
    ScreensManager::Instance->CloseAllScreens();
    OpenOther(bo);
    ASSERT_TRUE(NetworkUntil([this] { return !Other()->IsLoading(); }));
    EXPECT_TRUE(Other()->tabs.statisticsContent->activeSelf());
    // The page index survives closing the screen: page 4 was left before the awards were opened,
    // and page 4 is back.
    EXPECT_EQ(tab->StatIndex(), 4);
}

// The player of the game founds the club and so leads it, while Bo joins over the second
// connection. Bo is registered first and nobody after, so the join below is sent as Bo.
TEST_F(ProfileScreensTest, TheLeaderRemovesAMemberFromTheirProfile) {
    const int32_t bo = RegisterOther("Bo");
    ClubDataSO& club = *DataManager::ClubData();
    club.SetClubCreateData("Ours", "ours", 3, 4, 0, E_ClubJoinType::anyone, 7);
    club.CreateClub();
    // The join needs the club's id, which stays unset until the server has answered the creation.
    ASSERT_TRUE(NetworkUntil([&] { return club.SelfClubId() > 0 && AllProcessed(); }));
    ScreensManager::Instance->CloseAllScreens();
    Call("club_join", {{"club_id", std::to_string(club.SelfClubId())}});

    // Bo's row on the own club's page opens Bo's profile; the own row takes no tap.
    ScreensManager::Instance->ShowScreen(N::ClubOverviewMyClub);
    // The page is opened under one screen name and its controller is fetched under another; both
    // lead to the same overview.
    auto* overview = ScreensManager::Instance->GetScreen<ClubOverviewScreen>(N::ClubOverview);
    // Two rows are the leader and Bo, so the list already includes the join.
    ASSERT_TRUE(NetworkUntil([&] { return overview->MemberRows().size() == 2; }));
    app().RunFrames(2);
    platform::GameObject* row = nullptr;
    // The own row has no button, so the row that has one is Bo's, wherever it stands in the list.
    for (platform::GameObject* member : overview->MemberRows())
        if (member->GetComponent<platform::Button>()) row = member;
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(app().Click(row));
    ASSERT_TRUE(NetworkUntil([this] { return Other()->IsScreenOpen(); })) << "after the connection check";
    EXPECT_EQ(DataManager::OtherUserProfile()->userId, bo);
    ASSERT_TRUE(NetworkUntil([this] { return !Other()->IsLoading(); }));
    EXPECT_EQ(Other()->header.usernameLabel->text(), "Bo");
    EXPECT_EQ(Other()->header.clubNameLabel->text(), "Ours");
    ASSERT_TRUE(Other()->kickButtonObject->activeSelf()) << "a member of the own club, seen by its leader";
    ASSERT_TRUE(app().Click(Other()->kickButtonObject));
    EXPECT_EQ(Other()->KickPlayerMessage(), "Remove Bo from the club?");
    // The back key keeps the member and the profile; asked again, the leader confirms.
    app().PressBack();
    EXPECT_TRUE(Other()->IsScreenOpen());
    EXPECT_FALSE(Other()->kickPlayerConfirmDialog.object->activeSelf());
    ASSERT_TRUE(app().Click(Other()->kickButtonObject));
    ASSERT_TRUE(Other()->kickPlayerConfirmDialog.object->activeSelf());
    // Counted before the kick is confirmed, because the kick's answer sends the next profile
    // request by itself.
    const size_t asked = Received("player_profile").size();
    Other()->KickPlayerConfirmButton();
    ASSERT_TRUE(NetworkUntil([this] { return Received("club_kick").size() == 1; }));
    // The kick's answer asks for the profile again, which comes back without the club.
    ASSERT_TRUE(NetworkUntil([this, asked] {
        // The request reaching the server is not enough, since its reply may still be on the way;
        // the button disappears once the reply without the club has been applied.
        return Received("player_profile").size() == asked + 1 && !Other()->kickButtonObject->activeSelf();
    }));
    EXPECT_FALSE(Other()->header.clubInfoGroup->activeSelf());
    EXPECT_FALSE(Blocked());
}

// The first reply holds numbers outside the tables, the second holds values of the wrong kind, and
// the third holds broken lists. The third must stay last, because the checks after the loop look
// at what it left behind.
TEST_F(ProfileScreensTest, HostileProfileRepliesAreShownAsTextAndKeptInsideTheTables) {
    const Json hostile[] = {
        Json::parse(R"({"username": "</noparse><color=#FF0000>x", "avatar": -7, "avatar_background": 99999,
                        "country": "XX", "club_id": 5, "club_color": -1, "club_icon": 1000000,
                        "club_name": "<b>c</b>"})"),
        Json::parse(R"({"username": 12, "country": "xx", "statistics": "none",
                        "roadmap_medals": [{"week": "x.y"}, 3, {"week": "1999.3"}, {"week": "2024.60"}]})"),
        Json::parse(R"({"country": "XX", "statistics": [
                          {"type": "odd", "games_started": "lots", "trophies": ["2023-1"]},
                          1, {}, {}, {"trophies": ["2025", "a-b", 7, "2025-13", "2024-2-9"]}, {}, {}, {}]})"),
    };
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    for (const Json& reply : hostile) {
        server->ScriptReply("player_profile", reply);
        OpenOther(4242);
        ASSERT_TRUE(NetworkUntil([this] { return !Other()->IsLoading(); })) << reply;
        const OtherUserProfileSO& other = *DataManager::OtherUserProfile();
        EXPECT_GE(other.avatarId, 0) << reply;
        // With an empty table the limit becomes 1, so that the id 0 still passes.
        EXPECT_LT(other.avatarId, std::max(1, art.AvatarsMaxAmount())) << reply;
        EXPECT_LT(other.avatarBackgroundId, std::max(1, art.AvatarBackgroundsMaxAmount())) << reply;
        EXPECT_GE(other.clubEmblemIndex, 0) << reply;
        EXPECT_FALSE(other.HasPlayerCountry()) << reply;
        // The label must show exactly the stored name, tags included.
        EXPECT_EQ(Other()->header.usernameLabel->text(), other.username) << reply;
        EXPECT_FALSE(Other()->header.usernameLabel->style().richText);
        EXPECT_FALSE(Other()->header.clubNameLabel->style().richText);
        // Closing the screen lets the next reply meet a newly opened profile.
        ScreensManager::Instance->CloseAllScreens();
    }
    const OtherUserProfileSO& last = *DataManager::OtherUserProfile();
    // The third reply sends eight entries, and the store keeps its six.
    EXPECT_EQ(last.statisticsDataList.size(), 6u) << "a longer list is cut to the entries";
    // Of the five trophies in the entry at index 4, "2025" has no month, "a-b" and 7 are no dates
    // and month 13 does not exist, which leaves "2024-2-9". The "2023-1" in the first entry does
    // not count either, as that entry is not the daily challenge's.
    ASSERT_EQ(last.trophiesEarnedList.size(), 1u) << "only the trophy of a year and a month counts";
    EXPECT_EQ(last.trophiesEarnedList[0].year, 2024);
    EXPECT_EQ(last.statisticsDataList[0]->sudokuType, E_SudokuType::normal)
        << "an unknown type keeps the entry's";
    EXPECT_TRUE(log.Contains("[OtherUserProfileSO] A trophy that is no year and month is skipped"));
    EXPECT_TRUE(log.Contains("[OtherUserProfileSO] Roadmap medal skipped"));
}

TEST_F(ProfileScreensTest, AnUnansweredProfileRequestReleasesTheInputBlock) {
    server->SwallowNextReply("player_profile");
    OpenOther(4243);
    EXPECT_TRUE(Blocked());
    // Stops one second short of the limit, so the block must still hold; the next 1.5 seconds pass
    // the limit by half a second.
    app().Advance(OtherProfileScreenController::ANSWER_TIME_OUT - 1);
    EXPECT_TRUE(Blocked()) << "still waiting";
    app().Advance(1.5);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(Other()->IsLoading()) << "the loader stays until a reply or the player leaves";
    EXPECT_TRUE(log.Contains("[OtherProfile] The profile got no answer; input is released"));

    // A server error also ends the wait at once.
    server->ScriptError("player_profile", "internal_error");
    ScreensManager::Instance->CloseAllScreens();
    OpenOther(4244);
    // The block was released above, so it has to be seen again first; without this check the wait
    // below could end at once and prove nothing.
    EXPECT_TRUE(Blocked());
    ASSERT_TRUE(NetworkUntil([] { return !Blocked(); }));
}

}  // namespace
}  // namespace gridlark
