// The club pages in the game as it ships, against the local game server with a second player whom the
// test plays: founding and editing through the forms (the leader's edit applied, a member's refused by
// the server), another club's profile with hostile texts shown literally and its join button's
// dialogs, and the search tab, matched literally, beside the join list.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/Notation.h"
#include "foundation/ScreensManager.h"
#include "menus/MainUIBottomGroupManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/RichText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/TutorialSO.h"
#include "services/UserDataSO.h"
#include "social/ClubChatTutorials.h"
#include "social/ClubDataSO.h"
#include "social/ClubEditScreen.h"
#include "social/ClubInfoScreen.h"
#include "social/ClubJoinCreateScreen.h"
#include "social/ClubOverviewScreen.h"
#include "social/ClubProfileScreen.h"
#include "social/EmojisSO.h"
#include "support/LogCapture.h"
#include "support/ScreenBox.h"
#include "tests/foundation/OnlineGameFixture.h"
#include "tests/services/OtherPlayer.h"

namespace gridlark {
namespace {

using platform::Json;
using testing::OtherPlayer;
using N = E_ScreenName;

// Runs the shipped game against a local server and gives the tests short ways to reach the club
// store, the club screens and the server's own view of a club. Each test acts through a screen's
// controls or directly through the store, waits with Until for the answer, then checks what the
// page shows and, in many places, what the server kept. The helpers that assert return nothing, as
// gtest's fatal assertions require, and a failed one ends the helper, not the test that called it.
class ClubScreensTest : public testing::OnlineGameFixture {
  protected:
    // The order matters: the probe address needs the running server's port, and the second player
    // is built on that server.
    ClubScreensTest() {
        StartServer();
        StartOnlineAllAnswered();
        // Points the connection check at the local server, so that being online does not depend on
        // the machine's network. The no-connection test later overwrites this address.
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
        bo = std::make_unique<OtherPlayer>(*server, "device-bo", "Bo");
    }

    static ClubDataSO& Club() { return *DataManager::ClubData(); }
    static ScreensManager& Screens() { return *ScreensManager::Instance; }
    // The condition is evaluated again while the game and the network run, so it has to be cheap
    // and free of side effects. The result tells whether it came true, hence the assertion around
    // each call.
    bool Until(const std::function<bool()>& p_done) { return NetworkUntil(p_done); }
    // Checked after an answer, a refusal or a pop-up, to show that input blocked for the request
    // was released again.
    static bool Blocked() { return MasterCanvasManager::Instance->IsInteractionBlocked(); }
    ClubJoinCreateScreen* JoinCreate() {
        return Screens().GetScreen<ClubJoinCreateScreen>(N::ClubJoinCreate);
    }
    ClubProfileScreen* Profile() { return Screens().GetScreen<ClubProfileScreen>(N::ClubProfile); }
    ClubEditScreen* Edit() { return Screens().GetScreen<ClubEditScreen>(N::ClubEdit); }
    ClubOverviewScreen* Overview() { return Screens().GetScreen<ClubOverviewScreen>(N::ClubOverview); }
    // Asks through the second player, so the reply comes from the server and not from the game's
    // club store. Comparing the two shows whether an edit was really kept or only drawn.
    Json ServerClub(int64_t p_clubId) {
        return bo->Call("club_profile", {{"club_id", std::to_string(p_clubId)}});
    }

    // Opens the join-or-found screen on a tab.
    void OpenTab(int32_t p_tab) {
        // The screen has to be open before a tab is chosen, so a failed opening stops here and
        // leaves the tab untouched.
        Screens().ShowScreen(N::ClubJoinCreate);
        ASSERT_TRUE(JoinCreate()->IsScreenOpen());
        JoinCreate()->ChangeTab(p_tab);
        app().RunFrames(2);
    }
    // Searches on the search tab and waits for the results.
    void Search(const std::string& p_text) {
        bool obtained = false;
        // Subscribed before the button is pressed, so the answer cannot slip by unnoticed. The
        // subscription is declared after the flag its callback writes and is therefore destroyed
        // before it.
        platform::Subscription done = Club().OnClubsSearchObtained.Subscribe([&] { obtained = true; });
        JoinCreate()->search.searchInput->SetText(p_text);
        JoinCreate()->search.SearchButton();
        ASSERT_TRUE(Until([&] { return obtained; }));
        // Leaves one frame between the answer's event and the moment a test reads the rows.
        app().RunFrames(1);
    }
    // A row's join button opens the club's profile; the profile's answer draws it and gives input back.
    void OpenProfileFromRow(platform::GameObject* p_row) {
        platform::GameObject* join = p_row->Find("Join");
        ASSERT_NE(join, nullptr) << "the row offers to join";
        ASSERT_TRUE(app().Click(join));
        // The page pointer is tested first because the click has to bring the page up; only then
        // are its open and loading states read. Waiting for loading to end matters, since the
        // texts come with the server's answer.
        ASSERT_TRUE(
            Until([this] { return Profile() && Profile()->IsScreenOpen() && !Profile()->IsLoading(); }));
        EXPECT_FALSE(Blocked());
    }

    // Held by pointer because it can only be built in the constructor's body, once the server
    // runs. As a member of this class it is destroyed before the fixture beneath it.
    std::unique_ptr<OtherPlayer> bo;
    // Members are initialised before the constructor's body, so capturing is already under way
    // when the server starts. The joined text is printed when a wait for the server fails.
    testing::LogCapture log;
};

TEST_F(ClubScreensTest, TheLeaderEditsTheClubThroughTheFormAndTheServerKeepsIt) {
    // Founded through the found tab: the emblem and icon chosen there reach the club.
    OpenTab(ClubJoinCreateScreen::FoundTab);
    ClubForm& found = JoinCreate()->form;
    found.nameInput->SetText("Ours");
    found.StepEmblem(1);
    // Read back from the form instead of written as fixed numbers, so the test holds whatever the
    // emblem and icon lists contain.
    const int32_t emblem = found.Emblem(), icon = found.Icon();
    JoinCreate()->CreateButton();
    // An id above zero is the sign that the player belongs to a club, so this waits for the
    // server's answer to the founding.
    ASSERT_TRUE(Until([] { return Club().SelfClubId() > 0; }));
    EXPECT_EQ(Club().SelfClubData().clubColor, emblem);
    ASSERT_TRUE(Overview()->IsScreenOpen());
    Overview()->SelectTab(1);
    ASSERT_TRUE(Overview()->editClubButtonObject->activeInHierarchy()) << "the leader may edit";
    EXPECT_TRUE(Overview()->emblem.emblem->gameObject()->activeSelf());

    // Clicks the real button instead of showing the screen directly, so the way from the overview
    // to the form is tested too. The form must then open filled with the stored club.
    ASSERT_TRUE(app().Click(Overview()->editClubButtonObject));
    ASSERT_TRUE(Edit()->IsScreenOpen());
    ClubForm& form = Edit()->form;
    EXPECT_EQ(form.nameInput->text(), "Ours");
    EXPECT_EQ(form.Emblem(), emblem);
    EXPECT_EQ(form.Icon(), icon);
    // Nobody touched the days on the founding form, so seven is the value a club gets by default.
    EXPECT_EQ(form.AutoLeaveDays(), 7);

    // A hostile name, and a description of 160 two-byte letters that keeps its first 150 whole.
    const std::string hostile = "<b>x</noparse>y";
    // In UTF-8 each letter takes two bytes, so 160 letters make 320 bytes and the 150 that stay
    // make 300. The checks below therefore cut at byte 300; a limit counted in bytes would have
    // kept just 75 letters.
    std::string description;
    for (int i = 0; i < 160; ++i) description += "é";
    form.nameInput->SetText(hostile);
    form.descriptionInput->SetText(description);
    // Icon, days and join type are all moved off their stored values, so that an edit which
    // dropped one of them would show in the server's copy. The join type goes from open to by
    // request.
    form.StepIcon(-1);
    form.StepAutoLeave(1);
    form.ToggleJoinType();
    // Noted before the form is sent, because the answer closes it and the checks come after that.
    const int32_t newIcon = form.Icon(), days = form.AutoLeaveDays();
    Edit()->EditButton();
    // The name changes only when the edit has been taken, which makes it the condition to wait
    // for. The captured log explains a timeout.
    ASSERT_TRUE(Until([] { return Club().SelfClubData().name == "<b>x</noparse>y"; })) << log.Joined();
    EXPECT_FALSE(Edit()->IsScreenOpen()) << "the answer closes the form";
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(Club().SelfClubData().description, description.substr(0, 300));

    const Json kept = ServerClub(Club().SelfClubId());
    EXPECT_EQ(kept["club_name"], hostile);
    EXPECT_EQ(kept["club_description"], description.substr(0, 300));
    EXPECT_EQ(kept["club_icon"], newIcon);
    EXPECT_EQ(kept["auto_leave"], days);
    EXPECT_EQ(kept["join_type"], "by_request");
    // The name holds its own closing noparse tag, which would end a plain noparse wrapper early
    // and let the rest act as markup. The header must therefore match the fully escaped form.
    EXPECT_EQ(Overview()->clubNameText->text(), platform::LiteralText(hostile)) << "the header follows";

    // An empty name sends nothing.
    const size_t edits = Received("club_edit");
    // The form is opened again because the successful edit closed it. The frames after the button
    // give a wrongly sent message time to be counted.
    Screens().ShowScreen(N::ClubEdit);
    Edit()->form.nameInput->SetText("");
    Edit()->EditButton();
    app().RunFrames(2);
    EXPECT_EQ(Received("club_edit"), edits);
}

TEST_F(ClubScreensTest, AMembersEditIsHiddenAndRefusedByTheServer) {
    // Bo's club is the only one on this fresh server, so the join list is complete once it has
    // exactly one row.
    const int64_t club = bo->Found("Theirs", "anyone");
    OpenTab(ClubJoinCreateScreen::JoinTab);
    ASSERT_TRUE(Until([this] { return JoinCreate()->JoinRows().size() == 1; }));
    OpenProfileFromRow(JoinCreate()->JoinRows().front());
    Profile()->Joinbutton();
    // The club is open to anyone, so the join needs no approval and the player's own club id
    // becomes Bo's.
    ASSERT_TRUE(Until([&] { return Club().SelfClubId() == club; }));
    ASSERT_TRUE(Until([this] { return Overview()->IsScreenOpen(); })) << "an open club opens its chat";
    Overview()->SelectTab(1);
    EXPECT_FALSE(Overview()->editClubButtonObject->activeInHierarchy()) << "a member has no edit button";

    // Sent all the same, the edit is refused: nothing changes, here or on the server, and input is free.
    Club().SetClubEditData("Taken", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    // Calls the store directly and so goes round the hidden button: the rule has to hold on the
    // server, not just on the page. The edit's values must be set before it is sent.
    Club().EditClub();
    // A refusal changes nothing that could be waited for, so the end of the pending request is the
    // signal. Checking the name earlier would pass even if the edit were about to be accepted.
    ASSERT_TRUE(Until([] { return !Club().IsWaitingForAnswer(); }));
    EXPECT_EQ(Club().SelfClubData().name, "Theirs");
    EXPECT_EQ(ServerClub(club)["club_name"], "Theirs");
    EXPECT_FALSE(Blocked());
}

TEST_F(ClubScreensTest, AnotherClubsProfileShowsHostileTextsLiterallyAndJoinsThroughTheLeaveDialog) {
    const std::string name = "<b>x</noparse>y", description = "<color=red>red</color></noparse><i>";
    const int64_t club = bo->Found(name, "anyone");
    // Bo edits as a raw message, with numbers sent as strings, because the hostile description
    // cannot be given when the club is founded through this helper.
    bo->Call("club_edit", {{"club_name", name},
                           {"club_description", description},
                           {"club_color", "1"},
                           {"club_icon", "2"},
                           {"experience_required", "0"},
                           {"join_type", "anyone"},
                           {"auto_leave", "14"}});
    OpenTab(ClubJoinCreateScreen::SearchTab);
    // The search text is itself a tag, so finding one club shows that the name was stored with its
    // tags and compared as plain text.
    Search("</noparse>");
    ASSERT_EQ(JoinCreate()->search.Rows().size(), 1u);
    OpenProfileFromRow(JoinCreate()->search.Rows().front());
    ClubProfileScreen& profile = *Profile();
    EXPECT_EQ(profile.clubNameText->text(), platform::LiteralText(name));
    EXPECT_EQ(profile.facts.clubDescriptionText->text(), platform::LiteralText(description));
    EXPECT_TRUE(profile.emblem.emblem->gameObject()->activeSelf());
    // The founder is the only member so far, so there is a single row.
    ASSERT_EQ(profile.MemberRows().size(), 1u);
    EXPECT_NE(profile.facts.autoLeaveText->text().find("14"), std::string::npos);
    EXPECT_EQ(profile.joinButtonText->text(), "Join");

    // A player in a club is asked to leave it first; the question names the club literally.
    Club().SetClubCreateData("Mine", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    // Founding goes through the store, not the form, because only the membership matters here. The
    // profile is then opened anew, since it has to be drawn for a player who already has a club.
    Club().CreateClub();
    ASSERT_TRUE(Until([] { return Club().SelfClubId() > 0; }));
    // The store and the server use 64-bit ids while this call takes 32 bits, hence the cast.
    OpenClubProfile(static_cast<int32_t>(club));
    ASSERT_TRUE(Until([&] { return profile.IsScreenOpen() && !profile.IsLoading(); }));
    profile.Joinbutton();
    ASSERT_TRUE(profile.joinPopupObject->activeSelf());
    // A question needs the group with several buttons; a plain explanation uses the single-button
    // group, as the next test checks.
    EXPECT_TRUE(profile.joinPopUpMultipleButtonsGroupObject->activeSelf());
    EXPECT_EQ(profile.joinPopupText->text(), "Leave your club and join " + platform::LiteralText(name) + "?");
    profile.JoinConfirmButton();
    // One confirmation sets off two steps, leaving and joining. Waiting for Bo's club id skips
    // over whatever the id is between them.
    ASSERT_TRUE(Until([&] { return Club().SelfClubId() == club; })) << "left, then joined";
    // Bo and the player make two, counted by the server.
    EXPECT_EQ(ServerClub(club)["member_count"], 2);
}

TEST_F(ClubScreensTest, TheJoinButtonExplainsWhyAClubCannotBeJoinedAndSendsNothing) {
    const int64_t club = bo->Found("Closed", "by_request");
    struct Case {
        const char* name;
        Json keys;
        std::string dialog;
    };
    // Each case adds or replaces keys in the same plain profile reply, so one obstacle at a time
    // blocks the join.
    const std::vector<Case> cases = {
        {"kicked recently", {{"kicked_recently", 1}}, "You cannot join this club yet. Try again later."},
        {"too little experience",
         {{"experience_required", 100000}},
         "You need more experience to join this club."},
        {"full", {{"member_count", ClubDataSO::MEMBER_LIMIT}}, "This club is full."},
    };
    // Opened for real first, so that the page knows which club it shows; the replies made up below
    // carry no club id.
    OpenClubProfile(static_cast<int32_t>(club));
    ASSERT_TRUE(Until([this] { return Profile()->IsScreenOpen() && !Profile()->IsLoading(); }));
    EXPECT_EQ(Profile()->joinButtonText->text(), "Ask to join");
    const size_t joins = Received("club_join");
    for (const Case& c : cases) {
        Json reply{{"response", "club_profile"}, {"club_name", "Closed"}, {"join_type", "by_request"}};
        reply.update(c.keys);
        // Raised on the socket's own event, so the page handles it like a server answer. This
        // reaches states such as a full club without fifty players having to join.
        WebSocketsManager::OnWebSocketMessageReceived.Raise(reply.dump());
        Profile()->Joinbutton();
        EXPECT_TRUE(Profile()->joinPopupObject->activeSelf()) << c.name;
        EXPECT_TRUE(Profile()->joinPopupSingleButtonGroupObject->activeSelf()) << c.name;
        EXPECT_EQ(Profile()->joinPopupText->text(), c.dialog) << c.name;
        // Closed after each case, so the next one cannot pass on a pop-up left open by the last.
        Profile()->ClosePopup();
    }
    app().RunFrames(2);
    // Compared once after all the cases: whichever of them sent a join would raise the count.
    EXPECT_EQ(Received("club_join"), joins);

    // Asked to join: the button then withdraws the request, and the profile asked again offers it anew.
    WebSocketsManager::OnWebSocketMessageReceived.Raise(
        Json{{"response", "club_profile"}, {"club_name", "Closed"}, {"join_type", "by_request"}}.dump());
    // The plain reply just raised has cleared the last case's obstacle, the full club, so this
    // press does send a request. It names the club opened at the start of the test.
    Profile()->Joinbutton();
    ASSERT_TRUE(Until([&] { return Club().LastClubRequestedToJoin() == club; }));
    ASSERT_TRUE(Until([this] { return !Profile()->IsScreenOpen(); })) << "a request closes the screens";
    OpenClubProfile(static_cast<int32_t>(club));
    ASSERT_TRUE(Until([this] { return Profile()->IsScreenOpen() && !Profile()->IsLoading(); }));
    // The label depends on the remembered request: the same club offered to ask before, and now
    // offers to cancel.
    EXPECT_EQ(Profile()->joinButtonText->text(), "Cancel");
    Profile()->Joinbutton();
    ASSERT_TRUE(Until([this] { return Profile()->joinButtonText->text() == "Ask to join"; }));
    // Zero stands for no request pending, so the withdrawal has cleared the remembered club as
    // well as the label.
    EXPECT_EQ(Club().LastClubRequestedToJoin(), 0);
}

TEST_F(ClubScreensTest, TheSearchTabMatchesLiterallyAndKeepsItsOwnResults) {
    // One founder for each club. Each player object lasts only for its own statement, but the club
    // stays on the server, as the three rows below show.
    for (const char* name : {"Alpha", "Al.ha", "Beta"})
        OtherPlayer(*server, std::string("device-") + name, name).Found(name, "anyone");
    OpenTab(ClubJoinCreateScreen::JoinTab);
    ASSERT_TRUE(Until([this] { return JoinCreate()->JoinRows().size() == 3; }));

    const size_t searches = Received("club_search");
    OpenTab(ClubJoinCreateScreen::SearchTab);
    JoinCreate()->search.searchInput->SetText("");
    JoinCreate()->search.SearchButton();
    app().RunFrames(2);
    EXPECT_EQ(Received("club_search"), searches) << "an empty field searches nothing";

    struct Case {
        std::string text;
        size_t found;
    };
    // Read as a regular expression, "." would match all three names, but literally it is only in
    // "Al.ha". ".*", the SQL wildcard "%" and the quoted condition occur in no name, so they find
    // none. "Al" is in "Alpha" and "Al.ha" but not in "Beta", which makes two. It has to stay
    // last, because the end of the test expects its two rows.
    for (const Case& c : std::vector<Case>{{".", 1}, {".*", 0}, {"%", 0}, {"' OR 1=1 --", 0}, {"Al", 2}}) {
        Search(c.text);
        EXPECT_EQ(JoinCreate()->search.Rows().size(), c.found) << c.text;
        // The notice and the rows exclude each other: it shows exactly when nothing was found, so
        // it must also disappear again for "Al".
        EXPECT_EQ(JoinCreate()->search.noClubsFoundTextObject->activeSelf(), c.found == 0) << c.text;
    }
    EXPECT_EQ(JoinCreate()->JoinRows().size(), 3u) << "the join list keeps its clubs";

    // Back to the join tab the list is fetched anew; pressing the selected tab again fetches nothing.
    const size_t lists = Received("club_list");
    // The search tab is selected at this point, so the first press switches tabs and fetches,
    // while the second meets a tab already selected. Together they may add just one list request.
    JoinCreate()->ChangeTab(ClubJoinCreateScreen::JoinTab);
    JoinCreate()->ChangeTab(ClubJoinCreateScreen::JoinTab);
    ASSERT_TRUE(Until([this] { return JoinCreate()->JoinRows().size() == 3; }));
    app().RunFrames(2);
    EXPECT_EQ(Received("club_list"), lists + 1);
    // The results wait on their tab until the next search.
    JoinCreate()->ChangeTab(ClubJoinCreateScreen::SearchTab);
    EXPECT_EQ(JoinCreate()->search.Rows().size(), 2u);
}

TEST_F(ClubScreensTest, TheOverviewsSearchTabNeverListsTheOwnClub) {
    // Both clubs contain the searched word, so a missing row can only come from leaving the own
    // club out, not from a search that did not match.
    bo->Found("Alpha Bo", "anyone");
    Club().SetClubCreateData("Alpha Own", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().CreateClub();
    ASSERT_TRUE(Until([this] { return Club().SelfClubId() > 0 && Overview()->IsScreenOpen(); }));
    Overview()->SelectTab(2);
    ASSERT_TRUE(Overview()->searchTab->activeInHierarchy());
    bool obtained = false;
    // The Search helper works on the join-or-found screen, so its steps are repeated here for the
    // overview's own search view.
    platform::Subscription done = Club().OnClubsSearchObtained.Subscribe([&] { obtained = true; });
    Overview()->search.searchInput->SetText("Alpha");
    Overview()->search.SearchButton();
    ASSERT_TRUE(Until([&] { return obtained; }));
    // The store holds both clubs the server found, and the view drops the player's own when it
    // draws the rows: two results, one row.
    EXPECT_EQ(Club().ClubsSearchList().size(), 2u);
    ASSERT_EQ(Overview()->search.Rows().size(), 1u);
    EXPECT_NE(Overview()->search.Rows().front()->Find("Join"), nullptr);
}

// Without a connection a club action sends nothing: the no-internet pop-up explains it and input comes
// back, both where a page checks the connection and where the club store does.
TEST_F(ClubScreensTest, WithoutAConnectionAClubActionShowsTheNoInternetPopUp) {
    const int64_t club = bo->Found("Open", "anyone");
    OpenTab(ClubJoinCreateScreen::JoinTab);
    // The row must be loaded while the connection still works, because the first case clicks it
    // after the probe has been broken.
    ASSERT_TRUE(Until([this] { return JoinCreate()->JoinRows().size() == 1; }));
    InternetCheck::Instance->probeUrl = "http://127.0.0.1:1/probe";  // nothing listens there
    // Counted before the two actions: the row's button would ask for a profile, the store's call
    // would send a join.
    const size_t profiles = Received("club_profile");
    const size_t joins = Received("club_join");
    const struct {
        const char* name;
        std::function<void()> act;
    } cases[] = {
        {"a join-list row",
         [this] { ASSERT_TRUE(app().Click(JoinCreate()->JoinRows().front()->Find("Join"))); }},
        {"the store's join", [club] { Club().JoinClub(static_cast<int32_t>(club)); }},
    };
    for (const auto& c : cases) {
        c.act();
        // The check has to fail before the pop-up appears, so its arrival is waited for and not
        // expected at once.
        ASSERT_TRUE(Until([] { return Screens().IsPlayerAtScreen(N::Popup_NoInternet); })) << c.name;
        EXPECT_FALSE(Blocked()) << c.name;
        platform::GameObject* popup = Screens().CurrentScreen()->screenObject;
        EXPECT_EQ(popup->Find("Card/Title")->GetComponent<platform::Text>()->text(),
                  LocalizationManager::GetKeyValue("no_internet_title"))
            << c.name;
        ASSERT_TRUE(app().Click(popup->Find("Card/Ok"))) << c.name;
        // Lets the pop-up finish closing before the screen beneath is checked; the second case
        // also needs to start from there.
        app().Advance(0.3);
        EXPECT_FALSE(Screens().IsPlayerAtScreen(N::Popup_NoInternet)) << c.name;
        // Compares the screen objects themselves, so the player must be back on the very page the
        // action started from.
        EXPECT_EQ(Screens().CurrentScreen(), JoinCreate()) << c.name;
    }
    app().RunFrames(2);
    EXPECT_EQ(Received("club_profile"), profiles);
    EXPECT_EQ(Received("club_join"), joins);
}

// The bottom menu marks Club while a club page shows, with or without a club, and however it opened.
TEST_F(ClubScreensTest, TheBottomMenuMarksClubOnTheClubPages) {
    TutorialSO* tutorial = DataManager::Tutorial();  // a player past the clubs' introduction
    tutorial->currentTutorialStep = 6;
    tutorial->tutorialsCompletedList = {0, 1, 2, 3, 4, 5, 6};
    tutorial->tutorialStepToShow = E_TutorialStep::none;
    MainUIBottomGroupManager& menu = *MainUIBottomGroupManager::Instance;
    // The tutorial data was changed directly, so the menu is told to work out its buttons again
    // before it is clicked.
    menu.UpdateButtonsVisibility();
    app().RunFrames(3);
    // Checks the selection and the icons separately. The greyed Main icon catches a menu that
    // marks the new item without clearing the old one.
    const auto clubMarked = [&menu](const char* p_where) {
        EXPECT_EQ(menu.SelectedMenuItem(), E_MainMenu::Club) << p_where;
        EXPECT_EQ(menu.ItemOf(E_MainMenu::Club).icon->skinGroup, E_SkinGroup::primary) << p_where;
        EXPECT_EQ(menu.ItemOf(E_MainMenu::Main).icon->skinGroup, E_SkinGroup::grayscale) << p_where;
    };
    ASSERT_TRUE(app().Click(menu.ItemOf(E_MainMenu::Club).button->gameObject()));
    ASSERT_TRUE(JoinCreate()->IsScreenOpen());
    clubMarked("the join-or-found page from the menu");

    Club().SetClubCreateData("Ours", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().CreateClub();
    // Founding opens the overview by itself, without a click on the menu, so the mark has to
    // follow the page and not the button.
    ASSERT_TRUE(Until([this] { return Club().SelfClubId() > 0 && Overview()->IsScreenOpen(); }));
    clubMarked("the overview after founding");
    // Leaves the club pages in between, so that the last check cannot pass on a mark still
    // standing from before.
    ASSERT_TRUE(app().Click(menu.ItemOf(E_MainMenu::Main).button->gameObject()));
    EXPECT_EQ(menu.SelectedMenuItem(), E_MainMenu::Main);
    ASSERT_TRUE(app().Click(menu.ItemOf(E_MainMenu::Club).button->gameObject()));
    // The same menu item led to the join-or-found page earlier; now that the player has a club it
    // leads to the overview.
    ASSERT_TRUE(Overview()->IsScreenOpen());
    clubMarked("the overview from the menu");
}

// At every size the chat lies between the request-help button and its writing bar, which sits above the
// bottom menu with nothing on top of anything: a long text stays inside its field, and the emoticon
// panel holds all ten of its buttons.
TEST_F(ClubScreensTest, TheChatsWritingBarAndEmoticonPanelFitAtEverySize) {
    using testing::ScreenBox;
    using testing::ScreenBoxOf;
    Club().SetClubCreateData("Ours", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().CreateClub();
    ASSERT_TRUE(Until([this] { return Club().SelfClubId() > 0 && Overview()->IsScreenOpen(); }));
    // The introduction is marked as seen and hidden, so that it plays no part in the layout
    // measured below.
    Club().RequestHelpTutorialShown = true;
    Overview()->tutorials->Hide();
    platform::GameObject* chat = Overview()->chatTab;
    platform::GameObject* menu = MainUIBottomGroupManager::Instance->_groupObject;
    // 150 wide capitals are far longer than the field at these sizes, which puts the clipping to
    // use.
    Overview()->chatInput->SetText(std::string(150, 'W'));
    // Three upright sizes, from slim to broad, and one lying on its side.
    const struct { int width, height; } sizes[] = {{540, 960}, {540, 1170}, {768, 1024}, {1024, 768}};
    for (const auto& [width, height] : sizes) {
        const std::string size = fmt::format("{}x{}", width, height);
        app().Resize(width, height);
        Overview()->OpenEmojiPanel(true);
        // The new size and the opened panel need some frames to settle, so the boxes are measured
        // only afterwards, and anew for each size.
        app().RunFrames(3);
        const ScreenBox input = ScreenBoxOf(Overview()->chatInput->gameObject());
        const ScreenBox send = ScreenBoxOf(chat->Find("Send"));
        const ScreenBox emoji = ScreenBoxOf(chat->Find("EmojiButton"));
        EXPECT_FALSE(input.Overlaps(send)) << size;
        EXPECT_FALSE(input.Overlaps(emoji)) << size;
        for (const ScreenBox& box : {input, send, emoji}) {
            // Screen boxes count downwards, so a smaller top is higher up. The bar's bottom may
            // pass the menu's top by one pixel at most, which allows for rounding; the checks
            // against the chat use the same margin.
            EXPECT_LE(box.bottom, ScreenBoxOf(menu).top + 1) << size << ": above the bottom menu";
            EXPECT_GE(box.top, ScreenBoxOf(Overview()->chatScrollRect->gameObject()).bottom - 1) << size;
        }
        EXPECT_GE(ScreenBoxOf(Overview()->chatScrollRect->gameObject()).top,
                  ScreenBoxOf(Overview()->requestHelpButton->gameObject()).bottom - 1)
            << size << ": the chat starts below the request-help button";
        EXPECT_NE(Overview()->chatInput->gameObject()->GetComponent<platform::RectMask>(), nullptr)
            << size << ": a long text is clipped at the field";
        const ScreenBox panel = ScreenBoxOf(Overview()->emojiPanel);
        EXPECT_GE(panel.left, 0) << size;
        EXPECT_LE(panel.right, static_cast<float>(width)) << size;
        int inside = 0;
        for (size_t i = 0; i < Overview()->emojiPanel->childCount(); ++i) {
            const ScreenBox box = ScreenBoxOf(Overview()->emojiPanel->GetChild(i));
            // Each comparison adds one or nothing, so the total is the number of buttons lying
            // wholly in the panel, give or take a pixel. One button sticking out makes the count
            // fall short.
            inside += box.left >= panel.left - 1 && box.right <= panel.right + 1 &&
                      box.top >= panel.top - 1 && box.bottom <= panel.bottom + 1;
        }
        EXPECT_EQ(inside, EmojisSO::EMOJI_COUNT) << size << ": every emoticon button lies in the panel";
        // Closed again, so that every size opens the panel afresh.
        Overview()->OpenEmojiPanel(false);
    }
}

TEST_F(ClubScreensTest, TheMyClubTabShowsTheOwnClubsDescriptionAndFiguresAndFollowsEditsAndMembers) {
    const std::string hostile = "<color=red>red</color></noparse><b>";
    Club().SetClubCreateData("Ours", hostile, 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().CreateClub();
    ASSERT_TRUE(Until([this] { return Club().SelfClubId() > 0 && Overview()->IsScreenOpen(); }));
    // Clicks the tab itself instead of selecting it in code, so that the tab's button is covered
    // too.
    ASSERT_TRUE(app().Click(Overview()->screenObject->Find("club_tab_my_club")));
    // Kept by reference for the whole test: later edits and joins must redraw this same view.
    const ClubFactsView& facts = Overview()->facts;
    // The stored club shows at once, the server's profile when it comes.
    ASSERT_TRUE(Until([&] { return facts.clubMembersText->text() == "1/50 members"; }))
        << facts.clubMembersText->text();
    // The description carries a closing noparse tag followed by an opening one, and has to appear
    // as typed.
    EXPECT_EQ(facts.clubDescriptionText->text(), platform::LiteralText(hostile));
    EXPECT_EQ(facts.joinTypeText->text(), "Who can join: Open to all");
    EXPECT_EQ(facts.autoLeaveText->text(), "Remove inactive: 7 days");
    EXPECT_EQ(facts.requiredExperienceText->text(), "Required experience: 0");

    // The leader's edits show once the server takes them and the edit screen closes; days outside the
    // list read as its second entry.
    struct Case {
        const char* description;
        int32_t required;
        E_ClubJoinType joinType;
        int32_t days;
        const char* joinText;
        const char* leaveText;
    };
    // The first case has days of 0, which read as NEVER. The second has 5, which is not in the
    // list, so the page shows the second entry, 3 days, although the store keeps 5. It also opens
    // the club to all again, which Bo's join below relies on.
    for (const Case& c : std::vector<Case>{
             {"</noparse><i>", 2500, E_ClubJoinType::by_request, 0, "By request", "NEVER"},
             {"", 0, E_ClubJoinType::anyone, 5, "Open to all", "3 days"},
         }) {
        ASSERT_TRUE(app().Click(Overview()->editClubButtonObject));
        ASSERT_TRUE(Edit()->IsScreenOpen());
        Club().SetClubEditData("Ours", c.description, 0, 0, c.required, c.joinType, c.days);
        Club().EditClub();
        // The days go from 7 to 0 to 5, so they differ from the stored value each time and the
        // wait cannot end before the edit is taken.
        ASSERT_TRUE(
            Until([&] { return Club().SelfClubData().autoLeave == c.days && Overview()->IsScreenOpen(); }));
        app().RunFrames(1);
        EXPECT_EQ(facts.clubDescriptionText->text(), platform::LiteralText(c.description));
        EXPECT_EQ(facts.requiredExperienceText->text(),
                  "Required experience: " + Notation::SpacedNumber(c.required));
        EXPECT_EQ(facts.joinTypeText->text(), std::string("Who can join: ") + c.joinText);
        EXPECT_EQ(facts.autoLeaveText->text(), std::string("Remove inactive: ") + c.leaveText);
    }

    // A member joining while the tab is shown draws the tab anew from the server's profile.
    bo->Call("club_join", {{"club_id", std::to_string(Club().SelfClubId())}});
    ASSERT_TRUE(Until([&] { return facts.clubMembersText->text() == "2/50 members"; }))
        << facts.clubMembersText->text() << log.Joined();
    const Json kept = ServerClub(Club().SelfClubId());
    // The expected figure is taken from the server, so the test does not depend on how much
    // experience a new member brings.
    EXPECT_EQ(facts.clubExperienceText->text(),
              "Club experience: " + Notation::SpacedNumber(kept["club_experience"].get<int64_t>()));
    EXPECT_EQ(Overview()->membersTitle->text(), "Members: 2");
}

TEST_F(ClubScreensTest, TheInfoButtonsOpenTheClubPageWhichTheCloseButtonAndTheBackKeyClose) {
    // Ends with the opener showing again, so it can be run twice in a row on the same page, once
    // for each way of closing.
    const auto openAndClose = [this](ScreenBase* p_opener, bool p_byBackKey) {
        SCOPED_TRACE(p_byBackKey ? "closed by the back key" : "closed by its button");
        platform::GameObject* button = p_opener->screenObject->Find("ClubInfo");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(app().Click(button));
        // Gives the page time to finish opening before its state is read; the same wait follows
        // the closing.
        app().Advance(0.6);
        auto* info = Screens().GetScreen<ClubInfoScreen>(N::ClubInfo);
        ASSERT_TRUE(info && info->IsScreenOpen());
        std::string shown;
        for (const platform::Text* text : info->screenObject->GetComponentsInChildren<platform::Text>(true))
            shown += text->text() + "\n";
        // Each text must appear translated and its key must not. Should a lookup hand back the key
        // itself, the first check would still pass and the second would catch it.
        for (const char* key : {"club_info_title", "club_info_members", "club_info_help",
                                "club_info_experience", "club_info_joining"}) {
            EXPECT_NE(shown.find(LocalizationManager::GetKeyValue(key)), std::string::npos) << key;
            EXPECT_EQ(shown.find(key), std::string::npos) << "no key shows raw";
        }
        if (p_byBackKey) {
            app().PressBack();
        } else {
            ASSERT_TRUE(app().Click(info->screenObject->Find("Header/Close")));
        }
        app().Advance(0.6);
        EXPECT_FALSE(info->IsScreenOpen());
        EXPECT_TRUE(p_opener->IsScreenOpen()) << "back on the page it was opened from";
    };
    // Without a club the join-or-found screen has the button, with one the club overview.
    OpenTab(ClubJoinCreateScreen::FoundTab);
    // The close button goes first, then the back key, each time from a freshly opened page.
    for (const bool byBackKey : {false, true}) openAndClose(JoinCreate(), byBackKey);
    // A player who knows the chat already, so that no introduction covers the overview when it reopens.
    Club().RequestHelpTutorialShown = true;
    Club().HelpPlayerTutorialShown = true;
    Club().SetClubCreateData("Ours", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().CreateClub();
    // The founded club changes which screen holds the button, so the overview has to be open
    // before the same two rounds run on it.
    ASSERT_TRUE(Until([this] { return Club().SelfClubId() > 0 && Overview()->IsScreenOpen(); }));
    for (const bool byBackKey : {false, true}) openAndClose(Overview(), byBackKey);
}

}  // namespace
}  // namespace gridlark
