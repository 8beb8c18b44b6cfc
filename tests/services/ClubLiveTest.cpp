// The live side of clubs in the game as it ships, against the local game server with other players
// that the test plays: the kicked, promoted, help-full and request pop-ups where the club store asks for
// them, the chat's two one-time introductions, and a server restarted on its world file that keeps the
// clubs, their members, join requests and chat.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/InternetCheck.h"
#include "foundation/LocalizationManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "social/ClubChatTutorials.h"
#include "social/ClubDataSO.h"
#include "social/ClubOverviewScreen.h"
#include "social/EmojisSO.h"
#include "tests/foundation/OnlineGameFixture.h"
#include "tests/services/OtherPlayer.h"

namespace gridlark {
namespace {

using platform::Json;
using testing::OtherPlayer;
using N = E_ScreenName;

// Runs the whole game against the local server while scripted players act from outside, and checks
// what the player sees and what the server keeps. A change starts either with a player's call,
// which the server pushes to the game, or with a tap or a store call in the game, which the server
// answers. Tests therefore wait on the club store first, then let frames pass for the screens to
// follow. A test that is not about the introductions marks them as shown before it enters a club,
// as they would hold back taps and the chat.
class ClubLiveTest : public testing::OnlineGameFixture {
  protected:
    // The world file is given from the start so that a later server can take it up again. Bo needs
    // the running server, and as a member of this class he is destroyed before what the base
    // holds.
    ClubLiveTest() {
        StartServer(WorldFile());
        StartOnlineAllAnswered();
        ProbeTheServer();
        bo = std::make_unique<OtherPlayer>(*server, "device-bo", "Bo");
    }

    // The connection check asks the local server.
    void ProbeTheServer() {
        // Set on the running instance, so it has to be repeated whenever the app has been
        // recreated, as the two tests with a second run do.
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
    }
    std::string WorldFile() const { return (Root() / "world.db").string(); }
    static ClubDataSO& Club() { return *DataManager::ClubData(); }
    static std::string Me() { return std::to_string(DataManager::UserData()->userId); }
    // The result may be null as long as the screen does not exist, which is why FoundOwn tests it
    // before looking inside. After the app is recreated it must be asked for again: a reference
    // kept from the earlier run is stale.
    static ClubOverviewScreen* Overview() {
        return ScreensManager::Instance->GetScreen<ClubOverviewScreen>(N::ClubOverview);
    }
    static ClubChatTutorials& Tutorials() { return *Overview()->tutorials; }
    // A current screen that is no longer open counts as none, so a pop-up that has closed is not
    // mistaken for one still showing.
    static N Current() {
        ScreenBase* screen = ScreensManager::Instance->CurrentScreen();
        return screen && screen->IsScreenOpen() ? screen->cachedScreenName : N::None;
    }
    bool Until(const std::function<bool()>& p_done) { return NetworkUntil(p_done); }

    // The game founds its own club; the overview opens on the chat, which the server then sends.
    void FoundOwn(E_ClubJoinType p_joinType = E_ClubJoinType::anyone) {
        // CreateClub takes no arguments: it founds the club from the data set here, so this call
        // has to come first.
        Club().SetClubCreateData("Ours", "", 0, 0, 0, p_joinType, 7);
        Club().CreateClub();
        ASSERT_TRUE(Until([] {
            // The club's id alone is not enough: the chat is ready for the test once the
            // overview's loading sign is gone as well.
            return Club().SelfClubId() > 0 && Overview() && !Overview()->loadingObject->activeSelf();
        }));
        ASSERT_TRUE(Until([] { return AllProcessed(); }));
    }
    // The game asks for Bo's club's profile and joins it there: an open club opens its chat, a club by
    // request leaves a pending request.
    int64_t JoinBos(const std::string& p_joinType) {
        const int64_t club = bo->Found("Bo's", p_joinType);
        // The profile is awaited by its name, so the join that follows starts from Bo's club and
        // not from a profile requested before.
        Club().RequestClubProfile(static_cast<int32_t>(club));
        // Expectations and not assertions, because a fatal assertion returns without a value and
        // can't be used in a function that returns the club's id.
        EXPECT_TRUE(Until([&] { return Club().ClubProfileRequestedData().name == "Bo's"; }));
        bool joined = false;
        // Subscribed before the join is sent, so that the event can't pass unseen. It is also
        // awaited for a club by request, where it marks the request as made and not a membership.
        platform::Subscription join = Club().OnClubJoined.Subscribe([&] { joined = true; });
        Club().JoinClub(static_cast<int32_t>(club));
        EXPECT_TRUE(Until([&] { return joined && AllProcessed(); }));
        return club;
    }
    // The pop-up on top shows its title and closes on OK.
    void ExpectPopUp(N p_name, const std::string& p_titleKey) {
        // A fatal failure in here leaves only this helper; the calling test goes on with its next
        // line.
        ASSERT_EQ(Current(), p_name) << static_cast<int>(Current());
        platform::GameObject* content = ScreensManager::Instance->CurrentScreen()->screenObject;
        EXPECT_EQ(content->Find("Card/Title")->GetComponent<platform::Text>()->text(),
                  LocalizationManager::GetKeyValue(p_titleKey));
        ASSERT_TRUE(app().Click(content->Find("Card/Ok")));
        // Gives the pop-up time to close before the check that another screen, or none, is
        // current.
        app().Advance(0.3);
        EXPECT_NE(Current(), p_name);
    }
    std::vector<std::unique_ptr<OtherPlayer>> Helpers(int64_t p_club, int p_count) {
        std::vector<std::unique_ptr<OtherPlayer>> helpers;
        for (int i = 0; i < p_count; ++i) {
            // The device name keeps the helpers apart, helper-0, helper-1 and so on, since they
            // share the name "H". They are returned to the caller, who keeps them connected for as
            // long as the vector lives.
            helpers.push_back(std::make_unique<OtherPlayer>(*server, fmt::format("helper-{}", i), "H"));
            helpers.back()->Call("club_join", {{"club_id", std::to_string(p_club)}});
        }
        return helpers;
    }

    // The chat as the server has it now.
    void FreshChat() {
        bool obtained = false;
        // Listening starts before the request goes out. The reply's event is awaited and not the
        // chat's size, which can be the same before and after.
        platform::Subscription chats = Club().OnClubChatsObtained.Subscribe([&] { obtained = true; });
        Club().RequestClubChats();
        ASSERT_TRUE(Until([&] { return obtained; })) << "the chat reply arrives";
    }
    // Each chat line as id, kind, author and text.
    static std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        // Ids and order are part of the comparison: two chats are equal only if the same lines
        // carry the same ids in the same places.
        for (const ClubChatMessageData& line : Club().ChatsData().chatsMessagesData)
            lines.push_back(fmt::format("{} {} {} {}", line.id,
                                        EnumExtensionMethods::GetDescription(line.chatType), line.userId,
                                        line.chatTextData.textData));
        return lines;
    }
    // A player who knows the chat already: neither introduction stands in the way.
    static void KnowsTheChat() {
        // Both marks are set straight in the store, without playing the introductions; tests call
        // this before entering the club.
        Club().RequestHelpTutorialShown = true;
        Club().HelpPlayerTutorialShown = true;
    }

    std::unique_ptr<OtherPlayer> bo;
};

// Covers the same push in two situations. With the club on screen the pop-up opens by itself;
// elsewhere the store only remembers that it is due, and the next club screen shows it and clears
// the mark.
TEST_F(ClubLiveTest, AKickWhileOnTheClubShowsTheKickedPopUpAtOnceAndOnTheDashboardAtTheNextClubVisit) {
    KnowsTheChat();
    JoinBos("anyone");
    ASSERT_EQ(Current(), N::ClubOverview) << "joining an open club opens its chat";
    bo->Call("club_kick", {{"user_id", Me()}});
    ASSERT_TRUE(Until([] { return Club().SelfClubId() == 0; })) << "the kick is pushed";
    app().Advance(0.2);
    ExpectPopUp(N::Popup_ClubIWasKicked, "club_kicked_title");

    // Kicked from another club while the player is elsewhere: the pop-up waits for the club screen.
    OtherPlayer carl(*server, "device-carl", "Carl");
    const int64_t other = carl.Found("Carl's", "anyone");
    Club().RequestClubProfile(static_cast<int32_t>(other));
    ASSERT_TRUE(Until([] { return Club().ClubProfileRequestedData().name == "Carl's"; }));
    Club().JoinClub(static_cast<int32_t>(other));
    ASSERT_TRUE(Until([] { return Club().SelfClubId() > 0; }));
    // All screens are closed before the kick, so that the push finds the player on the dashboard.
    ScreensManager::Instance->CloseAllScreens();
    carl.Call("club_kick", {{"user_id", Me()}});
    // Waiting for the mark proves that the kick has arrived; without it, the empty screen checked
    // below could simply mean that the push was still on its way.
    ASSERT_TRUE(Until([] { return Club().ShowClubKickedPopUp(); }));
    app().Advance(0.2);
    EXPECT_EQ(Current(), N::None) << "nothing opens on the dashboard";
    ScreensManager::Instance->ShowScreen(N::ClubJoinCreate);
    app().RunFrames(2);
    ExpectPopUp(N::Popup_ClubIWasKicked, "club_kicked_title");
    EXPECT_FALSE(Club().ShowClubKickedPopUp());
    // The saved text must have the mark cleared too, or the next run of the game would load it and
    // show the pop-up once more.
    EXPECT_FALSE(Json::parse(DataManager::GetTextFromLoad(Club()))["_showClubKickedPopUp"].get<bool>());
}

// Bo founded the club and leads it, so his leaving makes the player, the one member left, its
// leader.
TEST_F(ClubLiveTest, AMemberLeftAsTheLastLeaderSeesThePromotedPopUpOnce) {
    KnowsTheChat();
    JoinBos("anyone");
    bo->Call("club_leave");
    // Two lines are the player's own join and Bo's leave.
    ASSERT_TRUE(Until([] { return Club().ChatsData().chatsMessagesData.size() == 2; }))
        << "the leave is pushed";
    // Closing and opening the club again makes the game ask for its profile, and it is that reply
    // which names the new leader.
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(N::ClubOverviewMyClub);
    ASSERT_TRUE(Until([] { return Club().IsSelfClubLeader(); })) << "the club's profile names the new leader";
    app().RunFrames(2);
    ExpectPopUp(N::Popup_ClubPromotedToLeader, "club_promoted_title");
    EXPECT_FALSE(Club().ShowClubPromotedToLeader());

    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(N::ClubOverviewMyClub);
    const size_t asked = Received("club_profile");
    // Waits for a profile request that reached the server after the count was taken, and for its
    // processing. Otherwise the pop-up's absence could just mean that the profile had not come
    // yet.
    ASSERT_TRUE(Until([&] { return Received("club_profile") > asked && AllProcessed(); }));
    app().RunFrames(2);
    EXPECT_EQ(Current(), N::ClubOverview) << "the pop-up shows only once";
}

// The player taps a help button whose request other members have already filled on the server. The
// game pays the coin before it knows this, so the test follows the coin through the refusal and
// the reload.
TEST_F(ClubLiveTest, HelpingARequestThatFilledMeanwhileShowsTheHelpFullPopUp) {
    KnowsTheChat();
    const int64_t club = JoinBos("anyone");
    FreshChat();  // the chat the club's screen asked for is in before anything is pushed
    bo->Call("club_help_request");
    ASSERT_TRUE(Until([] { return Overview()->OthersHelpButtons().size() == 1; }))
        << "Bo's request is pushed";
    // As many helpers as a request can take fill Bo's, which leaves no room for the player's help.
    for (auto& helper : Helpers(club, ClubDataSO::FULL_HELP))
        helper->Call("club_help", {{"user_id", std::to_string(bo->userId)}});
    app().RunFrames(2);
    const int32_t coins = DataManager::UserInventory()->Coins();
    platform::GameObject* help = Overview()->OthersHelpButtons().front()->gameObject();
    ASSERT_TRUE(app().Click(help));
    // Checked straight after the tap, without waiting for the server. The refusal comes later and,
    // as the last line shows, does not take the coin back.
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 1) << "the help pays its coin at once";
    ASSERT_TRUE(Until([] { return Current() == N::Popup_ClubHelpIsFull; })) << "the server refuses the help";
    ExpectPopUp(N::Popup_ClubHelpIsFull, "club_help_full_title");
    ASSERT_TRUE(Until([] { return AllProcessed(); })) << "the player's data is reloaded";
    app().Advance(1);
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 1) << "the coin stays";
}

// A mate sends each emoji's emoticons in one line; the chat draws each emoji's picture (an emoticon
// whose sprite the text engine lacks would draw as nothing).
TEST_F(ClubLiveTest, EveryEmoticonAMateSendsShowsItsPictureInTheChat) {
    KnowsTheChat();
    JoinBos("anyone");
    FreshChat();
    const size_t before = Club().ChatsData().chatsMessagesData.size();
    // Values start at 1 and run up to and including EMOJI_COUNT, one chat line per emoji. The
    // space after each emoticon keeps neighbours from running into one another.
    for (int32_t value = 1; value <= EmojisSO::EMOJI_COUNT; ++value) {
        std::string line;
        for (const std::string& emoticon : EmojisSO::Emoticons(static_cast<E_Emoji>(value)))
            line += emoticon + " ";
        bo->Call("club_chat", {{"text", line}});
    }
    ASSERT_TRUE(Until([&] {
        return Club().ChatsData().chatsMessagesData.size() == before + EmojisSO::EMOJI_COUNT;
    })) << "the lines are pushed";
    app().RunFrames(2);
    // Counts the drawn pictures by sprite name. The names come from the text layout, so they show
    // what is really drawn and not just what the message contains.
    std::map<std::string, int> pictures;
    for (platform::GameObject* cell : Overview()->ShownCells()) {
        platform::GameObject* body = cell->Find("Body");
        // A cell without a body has no message text to look at.
        if (!body) continue;
        for (const platform::TextGlyphRun& run : body->GetComponent<platform::Text>()->LayoutNow()->runs) {
            // A run without a sprite name is ordinary text. One with a name must also carry
            // glyphs, or the picture would be chosen and yet stay invisible.
            if (run.spriteName.empty()) continue;
            EXPECT_FALSE(run.text.empty()) << run.spriteName << " is drawn with glyphs";
            ++pictures[run.spriteName];
        }
    }
    for (int32_t value = 1; value <= EmojisSO::EMOJI_COUNT; ++value) {
        const std::string name(EnumExtensionMethods::GetDescription(static_cast<E_Emoji>(value)));
        // Looking up a name that was not drawn adds it with 0, so a missing picture fails here
        // like any other count.
        EXPECT_GT(pictures[name], 0) << name << " shows its picture";
    }
    EXPECT_EQ(pictures["glasses"], 8) << "each of 8), 8-), B), B-), 8|, 8-|, B| and B-|";
}

// The withdrawal is checked on both sides: the game forgets the club it had asked to join, and Bo,
// as the club's leader, finds no pending request left on the server.
TEST_F(ClubLiveTest, AWithdrawnJoinRequestShowsItsPopUp) {
    KnowsTheChat();
    const int64_t club = JoinBos("by_request");
    ASSERT_EQ(Club().LastClubRequestedToJoin(), club);
    Club().CancelRequest();
    ASSERT_TRUE(Until([] { return Club().LastClubRequestedToJoin() == 0; }));
    ExpectPopUp(N::Popup_ClubRequestCanceled, "club_request_canceled_title");
    EXPECT_EQ(bo->Call("club_chats")["pending"].size(), 0u);
}

// Opens the pop-up by its name alone, without any club or request, so a failure points at the
// screen itself, its title or its OK button.
TEST_F(ClubLiveTest, TheRequestSentPopUpIsRegistered) {
    ScreensManager::Instance->ShowScreen(N::Popup_ClubRequestJoinSent);
    app().RunFrames(2);
    ExpectPopUp(N::Popup_ClubRequestJoinSent, "club_request_sent_title");
}

// Founding a club without marking the chat as known lets the first introduction come. It must
// vanish for good once the player has asked for help, also after a restart.
TEST_F(ClubLiveTest, TheAskForHelpIntroductionPointsAtTheReadyButtonUntilThePlayerAsksOnce) {
    FoundOwn();
    ClubOverviewScreen& overview = *Overview();
    ASSERT_EQ(overview.HelpButtonState(), ClubOverviewScreen::E_HelpButtonState::Ready);
    // Stops at 0.4 seconds, just short of the half second; the further second brings it to 1.4,
    // well past it.
    app().Advance(0.4);
    EXPECT_FALSE(Tutorials().IsAskingShown()) << "it waits half a second";
    app().Advance(1.0);
    ASSERT_TRUE(Tutorials().IsAskingShown());
    EXPECT_NE(Tutorials().askLabel->text().find(LocalizationManager::GetKeyValue("club_ask_help")),
              std::string::npos);
    // A placeholder still in the text would mean that the colour tags were not filled in.
    EXPECT_EQ(Tutorials().askLabel->text().find("{open_color_tag}"), std::string::npos);

    // The dimmed chat takes no tap; the highlighted button does.
    ASSERT_TRUE(app().Click(overview.screenObject->Find("club_tab_my_club")));
    // The tap on the other tab must have changed nothing: the chat's tab, 0, is still the chosen
    // one.
    EXPECT_EQ(Club().lastTabIndex, 0);
    ASSERT_TRUE(app().Click(overview.requestHelpButton->gameObject()));
    EXPECT_EQ(overview.HelpButtonState(), ClubOverviewScreen::E_HelpButtonState::Waiting);
    app().Advance(0.6);
    EXPECT_FALSE(Tutorials().IsAskingShown());
    // Looks at the saved text, since that is what the next run loads.
    EXPECT_TRUE(Json::parse(DataManager::GetTextFromLoad(Club()))["RequestHelpTutorialShown"].get<bool>());

    // It does not come again, also in the next run.
    RecreateAppLater();
    StartOnlineAllAnswered();
    ProbeTheServer();
    // No club is founded in this run; the overview opens on the one the server kept for the
    // player.
    ScreensManager::Instance->ShowScreen(N::ClubOverviewChat);
    app().Advance(0.1);
    ASSERT_TRUE(Until([] { return !Overview()->loadingObject->activeSelf(); }));
    app().Advance(1.5);
    EXPECT_FALSE(Tutorials().IsAskingShown());
}

// The second introduction, in order: it is triggered when a mate's request comes in view, becomes
// active, and then shows. Leaving in between must undo the first steps, and once it shows it must
// hold the chat still until the player helps.
TEST_F(ClubLiveTest, TheHelpPlayerIntroductionHoldsTheChatOnAMatesRequestUntilThePlayerHelps) {
    FoundOwn();
    ClubOverviewScreen& overview = *Overview();
    app().Advance(1.5);
    ASSERT_TRUE(Tutorials().IsAskingShown());
    // The first introduction has to be finished before the second can be tested, and asking for
    // help is what finishes it.
    ASSERT_TRUE(app().Click(overview.requestHelpButton->gameObject()))
        << "the player has asked for help once";
    app().Advance(0.5);
    bo->Call("club_join", {{"club_id", std::to_string(Club().SelfClubId())}});
    bo->Call("club_help_request");
    ASSERT_TRUE(Until([] { return Club()._helpPlayerTutorialHasBeenTriggered; }))
        << "Bo's request comes in view";
    EXPECT_FALSE(overview.chatScrollRect->vertical) << "the chat stops scrolling";

    // Leaving the overview before it shows puts it off until the request is in view again.
    ScreensManager::Instance->CloseAllScreens();
    app().Advance(0.6);
    // Both marks fall back when the overview closes early. If the trigger stayed set, the
    // introduction could not start afresh on the next visit.
    EXPECT_FALSE(Club()._helpPlayerTutorialHasBeenTriggered);
    EXPECT_FALSE(Club()._helpPlayerTutorialIsActive);
    ScreensManager::Instance->ShowScreen(N::ClubOverviewChat);
    ASSERT_TRUE(Until([] { return Club()._helpPlayerTutorialIsActive; }));
    app().Advance(1.1);
    ASSERT_TRUE(Tutorials().IsHelpingShown());

    // A message meanwhile waits: the list is not rebuilt under the introduction.
    const size_t cells = overview.ShownCells().size();
    // The message is awaited in the store, so it has surely arrived when the number of cells is
    // compared; an unchanged number then means that the list held still.
    bo->Call("club_chat", {{"text", "thanks!"}});
    ASSERT_TRUE(
        Until([] { return Club().ChatsData().chatsMessagesData.back().chatTextData.textData == "thanks!"; }));
    EXPECT_EQ(overview.ShownCells().size(), cells);

    const int32_t coins = DataManager::UserInventory()->Coins();
    ASSERT_TRUE(app().Click(overview.OthersHelpButtons().front()->gameObject()));
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 1);
    app().Advance(0.5);
    EXPECT_FALSE(Tutorials().IsHelpingShown());
    // Scrolling was switched off when the introduction was triggered and has to come back with its
    // end, or the chat would stay stuck.
    EXPECT_TRUE(overview.chatScrollRect->vertical);
    EXPECT_GT(overview.ShownCells().size(), 0u);
    EXPECT_TRUE(Json::parse(DataManager::GetTextFromLoad(Club()))["HelpPlayerTutorialShown"].get<bool>());
    ASSERT_TRUE(Until([] { return AllProcessed(); }));
    // Asks the server through Bo, since the coin and the closed introduction only show the game's
    // own side.
    const Json chats = bo->Call("club_chats")["chats"];
    for (const Json& line : chats) {
        if (line["chat_type"] == "help" && line["user_id"] == bo->userId)
            EXPECT_EQ(line["data"]["received"], 1) << "the help reached the server";
    }
}

// Fills the club with one of each thing to be kept: a second member, a waiting request, a plain
// message and a help request. The server and the app are then both replaced, so that whatever is
// found afterwards can only come from the world file.
TEST_F(ClubLiveTest, ARestartedServerKeepsTheClubsMembersRequestsAndChatAndNeverReusesAChatId) {
    KnowsTheChat();
    // By request, so that Bo and Carl first wait as pending: Bo is accepted, and Carl stays
    // waiting across the restart.
    FoundOwn(E_ClubJoinType::by_request);
    const int32_t club = Club().SelfClubId();
    bo->Call("club_join", {{"club_id", std::to_string(club)}});
    FreshChat();
    ASSERT_EQ(Club().ChatsData().requestPendingData.size(), 1u);
    Club().AcceptJoinRequest(static_cast<int32_t>(bo->userId));
    ASSERT_TRUE(Until([] { return Club().ChatsData().chatsMessagesData.size() == 1; }))
        << "Bo's join is pushed";
    // Carl lives for this one statement. His connection ends with it, and his request has to
    // outlast him.
    OtherPlayer(*server, "device-carl", "Carl").Call("club_join", {{"club_id", std::to_string(club)}});
    // The text carries tags on purpose: they must come back from the file unchanged.
    bo->Call("club_chat", {{"text", "before <b>the</noparse> restart"}});
    bo->Call("club_help_request");
    ASSERT_TRUE(Until([] { return AllProcessed(); }));
    FreshChat();
    // The three lines are Bo's join, his message and his help request.
    ASSERT_EQ(Club().ChatsData().chatsMessagesData.size(), 3u);
    ASSERT_EQ(Club().ChatsData().requestPendingData.size(), 1u);
    const std::vector<std::string> before = ChatLines();

    // The other players' connections end with the server.
    bo.reset();
    // Read while the server still exists; the new one is started on the same port with the same
    // file.
    const uint16_t port = server->Port();
    server->Stop();
    server.reset();
    StartServer(WorldFile(), port);
    RecreateAppLater();
    StartOnlineAllAnswered();
    ProbeTheServer();
    EXPECT_EQ(Club().SelfClubId(), club) << "the reload names the kept club";
    EXPECT_TRUE(Club().IsSelfClubLeader());

    FreshChat();
    EXPECT_EQ(ChatLines(), before) << "the same lines with the same ids, in order";
    ASSERT_EQ(Club().ChatsData().requestPendingData.size(), 1u) << "Carl's request still waits";
    EXPECT_EQ(Club().ChatsData().requestPendingData.front().username, "Carl");
    EXPECT_EQ(Club().ChatsData().memberCount, 2);

    // The largest id is searched for and not taken from the last line, so the check does not lean
    // on the order of the ids.
    int32_t highest = 0;
    for (const ClubChatMessageData& line : Club().ChatsData().chatsMessagesData)
        highest = std::max(highest, line.id);
    Club().SendMessage("after");
    ASSERT_TRUE(Until([] { return AllProcessed(); }));
    FreshChat();
    ASSERT_EQ(Club().ChatsData().chatsMessagesData.size(), 4u);
    // A server that began counting anew after the restart would hand out an id at or below the
    // highest kept one, and two lines could then share it.
    EXPECT_GT(Club().ChatsData().chatsMessagesData.back().id, highest) << "a chat id is never given twice";
    EXPECT_EQ(Club().ChatsData().chatsMessagesData.back().chatTextData.textData, "after");
    EXPECT_TRUE(server->Violations().empty());
}

}  // namespace
}  // namespace gridlark
