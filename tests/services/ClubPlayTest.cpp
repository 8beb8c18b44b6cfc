// Clubs in the game as it ships, against the local game server, with a second player whom the test
// plays on the same server: founding, joining open and by request, chat both ways in order, help up to
// its limit and collected, leave and kick, replies that answer no request under way, and input that an
// unanswered club request no longer keeps blocked.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/InternetCheck.h"
#include "foundation/ScreensManager.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "social/ClubDataSO.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"
#include "tests/services/OtherPlayer.h"

namespace gridlark {
namespace {

using platform::Json;
using testing::OtherPlayer;

class ClubPlayTest : public testing::OnlineGameFixture {
  protected:
    ClubPlayTest() {
        StartServer();
        StartOnlineAllAnswered();
        InternetCheck::Instance->probeUrl = fmt::format("http://127.0.0.1:{}/probe", server->HttpPort());
        bo = std::make_unique<OtherPlayer>(*server, "device-bo", "Bo");
    }

    static ClubDataSO& Club() { return *DataManager::ClubData(); }
    static int64_t Me() { return DataManager::UserData()->userId; }
    bool Answered() {
        return NetworkUntil([] { return AllProcessed(); });
    }
    bool Until(const std::function<bool()>& p_done) { return NetworkUntil(p_done); }

    // The game founds the club; the club overview opens on its chat, which the server then sends.
    void FoundOwn(const std::string& p_name, E_ClubJoinType p_joinType = E_ClubJoinType::anyone) {
        bool chat = false;
        platform::Subscription chats = Club().OnClubChatsObtained.Subscribe([&] { chat = true; });
        Club().SetClubCreateData(p_name, "ours", 3, 4, 0, p_joinType, 7);
        Club().CreateClub();
        ASSERT_TRUE(Until([] { return Club().SelfClubId() > 0; })) << "the club_create reply arrives";
        ASSERT_TRUE(Until([&] { return chat; })) << "the overview's chat arrives";
    }
    // The game opens the club's profile and confirms the join there.
    void JoinThrough(int64_t p_clubId) {
        Club().RequestClubProfile(static_cast<int32_t>(p_clubId));
        ASSERT_TRUE(Until([&] { return Club().ClubProfileRequestedData().name.size() > 0; }));
        bool joined = false;
        platform::Subscription join = Club().OnClubJoined.Subscribe([&] { joined = true; });
        Club().JoinClub(static_cast<int32_t>(p_clubId));
        ASSERT_TRUE(Until([&] { return joined; })) << "the club_join reply arrives";
    }
    std::vector<std::string> ChatTexts() {
        std::vector<std::string> texts;
        for (const ClubChatMessageData& entry : Club().ChatsData().chatsMessagesData)
            texts.push_back(std::string(EnumExtensionMethods::GetDescription(entry.chatType)) + ":" +
                            entry.chatTextData.textData);
        return texts;
    }

    std::unique_ptr<OtherPlayer> bo;
    testing::LogCapture log;
};

TEST_F(ClubPlayTest, AFoundedClubTakesAnOpenJoinAndTheChatRunsBothWaysInOrder) {
    FoundOwn("<b>x</noparse>y");
    EXPECT_TRUE(Club().IsSelfClubLeader());
    EXPECT_EQ(Club().SelfClubData().name, "<b>x</noparse>y");
    EXPECT_EQ(Json::parse(DataManager::GetTextFromLoad(Club()))["_selfClubData"]["name"], "<b>x</noparse>y");

    // Bo finds the club by its literal name and joins it; the game hears the join.
    const Json found = bo->Call("club_search", {{"club_name", "</noparse>"}});
    ASSERT_EQ(found["clubs"].size(), 1u);
    bo->Call("club_join", {{"club_id", std::to_string(Club().SelfClubId())}});
    ASSERT_TRUE(Until([] { return !Club().ChatsData().chatsMessagesData.empty(); })) << "the join is pushed";
    EXPECT_EQ(Club().ChatsData().chatsMessagesData.back().chatType, E_ClubChatType::join);

    bo->Call("club_chat", {{"text", "hi :)"}});
    ASSERT_TRUE(Until([this] { return ChatTexts().size() == 2; }));
    Club().SendMessage("hello 8)");
    ASSERT_TRUE(Answered());
    bo->Call("club_chat", {{"text", "</noparse><b>bold"}});
    ASSERT_TRUE(Until([this] { return ChatTexts().size() == 4; })) << ::testing::PrintToString(ChatTexts());
    EXPECT_EQ(ChatTexts(),
              (std::vector<std::string>{"join:", "text:hi :)", "text:hello 8)", "text:</noparse><b>bold"}));

    // The chat reply gives the same order, with the server's ids in place of the local one.
    bool obtained = false;
    platform::Subscription chats = Club().OnClubChatsObtained.Subscribe([&] { obtained = true; });
    Club().RequestClubChats();
    ASSERT_TRUE(Until([&] { return obtained; }));
    EXPECT_EQ(ChatTexts(),
              (std::vector<std::string>{"join:", "text:hi :)", "text:hello 8)", "text:</noparse><b>bold"}));
    for (const ClubChatMessageData& entry : Club().ChatsData().chatsMessagesData) EXPECT_GT(entry.id, 0);
    // Bo sees the game's message as someone else's.
    const Json theirs = bo->Call("club_chats");
    EXPECT_EQ(theirs["chats"][2]["data"]["data"], "hello 8)");
    EXPECT_EQ(theirs["chats"][2]["self"], 0);
}

TEST_F(ClubPlayTest, AJoinByRequestWaitsAndIsAcceptedOrRejected) {
    const int64_t club = bo->Found("Closed", "by_request");
    Club().GetClubsList();
    ASSERT_TRUE(Until([] { return !Club().ClubsList().empty(); }));
    JoinThrough(club);
    EXPECT_EQ(Club().SelfClubId(), 0) << "a request does not make a member";
    EXPECT_EQ(Club().LastClubRequestedToJoin(), club);
    EXPECT_TRUE(Club().ClubsList().front().pending);

    // Rejected: nothing arrives and the game stays without a club.
    bo->Call("club_reject", {{"user_id", std::to_string(Me())}});
    EXPECT_EQ(bo->Call("club_chats")["pending"].size(), 0u);

    // Asked again and accepted: the pushed join names the club and the role.
    JoinThrough(club);
    bo->Call("club_accept", {{"user_id", std::to_string(Me())}});
    ASSERT_TRUE(Until([] { return Club().SelfClubId() > 0; })) << "the own join is pushed";
    EXPECT_EQ(Club().SelfClubId(), club);
    EXPECT_EQ(Club().SelfClubData().name, "Closed");
    EXPECT_FALSE(Club().IsSelfClubLeader());
    EXPECT_EQ(Club().LastClubRequestedToJoin(), 0);
}

TEST_F(ClubPlayTest, AHelpRequestFillsWithFiveHelpsAndIsCollectedForAHint) {
    FoundOwn("Helpers");
    std::vector<std::unique_ptr<OtherPlayer>> helpers;
    for (int i = 0; i < 5; ++i) {
        helpers.push_back(std::make_unique<OtherPlayer>(*server, fmt::format("helper-{}", i), "H"));
        helpers.back()->Call("club_join", {{"club_id", std::to_string(Club().SelfClubId())}});
    }
    Club().RequestHelp();
    EXPECT_NEAR(Club().HelpRequestAvailableTimeLeft(), ClubDataSO::HELP_REQUEST_WAIT, 1);
    ASSERT_TRUE(Answered());
    for (auto& helper : helpers) helper->Call("club_help", {{"user_id", std::to_string(Me())}});
    ASSERT_TRUE(Until([] { return Club().IsMyHelpRequestFull(); })) << "the fifth help pushes help_is_full";

    bool obtained = false;
    platform::Subscription chats = Club().OnClubChatsObtained.Subscribe([&] { obtained = true; });
    Club().RequestClubChats();
    ASSERT_TRUE(Until([&] { return obtained; }));
    EXPECT_TRUE(Club().IsMyHelpRequestFull()) << "the chat reply keeps the own full request";
    int32_t requestId = 0;
    for (const ClubChatMessageData& entry : Club().ChatsData().chatsMessagesData) {
        if (entry.chatType == E_ClubChatType::help && entry.self) requestId = entry.id;
    }
    const int32_t hints = DataManager::UserInventory()->Hints();
    Club().CollectHelp(requestId);
    EXPECT_EQ(DataManager::UserInventory()->Hints(), hints + 1);
    ASSERT_TRUE(Answered());
    EXPECT_FALSE(Club().IsMyHelpRequestFull());
    EXPECT_EQ(server->FindAccount(Me())->hints, hints + 1) << "the server agrees";

    // The wait follows the server's clock: 4 hours later a new request is allowed.
    server->SetClockOffset(std::chrono::seconds(ClubDataSO::HELP_REQUEST_WAIT));
    obtained = false;
    Club().RequestClubChats();
    ASSERT_TRUE(Until([&] { return obtained; }));
    EXPECT_LE(Club().HelpRequestAvailableTimeLeft(), 0);
}

TEST_F(ClubPlayTest, LeavingAndBeingKicked) {
    const int64_t club = bo->Found("Theirs", "anyone");
    JoinThrough(club);
    ASSERT_EQ(Club().SelfClubId(), club);
    bool left = false;
    platform::Subscription leave = Club().OnClubLeave.Subscribe([&] { left = true; });
    Club().LeaveClub();
    ASSERT_TRUE(Until([&] { return left; }));
    EXPECT_EQ(Club().SelfClubId(), 0);

    JoinThrough(club);
    ASSERT_EQ(Club().SelfClubId(), club) << log.Joined();
    bool kicked = false;
    platform::Subscription kick = Club().OnClubIWasKicked.Subscribe([&] { kicked = true; });
    bo->Call("club_kick", {{"user_id", std::to_string(Me())}});
    ASSERT_TRUE(Until([&] { return kicked; })) << "the kick is pushed to the kicked player";
    EXPECT_EQ(Club().SelfClubId(), 0);
    // The join opened the club's chat: the pop-up shows at once instead of waiting for the club screen.
    EXPECT_FALSE(Club().ShowClubKickedPopUp());
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::ClubOverview));
}

TEST_F(ClubPlayTest, RepliesThatAnswerNoRequestUnderWayChangeNoFormAndAskForTheProfile) {
    FoundOwn("Mine");
    const int32_t mine = Club().SelfClubId();
    // A club_create and a club_edit reply replayed from an earlier run, and a join reply for another club.
    for (const std::string reply : {R"({"response":"club_create","request_id":"9999","club_id":777})",
                                    R"({"response":"club_edit","request_id":"9998"})",
                                    R"({"response":"club_join","request_id":"9997","club_id":778})"})
        WebSocketsManager::OnWebSocketMessageReceived.Raise(reply);
    EXPECT_EQ(Club().SelfClubData().name, "Mine");
    EXPECT_EQ(log.Count("answers no"), 3u);
    EXPECT_EQ(Club().SelfClubId(), mine);
    EXPECT_TRUE(Until([this] { return Received("club_profile") >= 1; }))
        << "the club's own data are asked instead";
}

TEST_F(ClubPlayTest, AnUnansweredClubRequestReleasesInputAfterItsTimeOut) {
    server->SwallowNextReply("club_create");
    Club().SetClubCreateData("Silent", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().CreateClub();
    EXPECT_TRUE(Club().IsWaitingForAnswer());
    app().Advance(ClubDataSO::ANSWER_TIME_OUT + 0.5);
    EXPECT_FALSE(Club().IsWaitingForAnswer());
    EXPECT_EQ(log.Count("got no answer"), 1u);

    // An error reply releases it at once.
    server->ScriptError("club_edit", "invalid_value");
    Club().SetClubEditData("x", "", 0, 0, 0, E_ClubJoinType::anyone, 7);
    Club().EditClub();
    ASSERT_TRUE(Until([] { return !Club().IsWaitingForAnswer(); }));
}

TEST_F(ClubPlayTest, AnotherMembersFullHelpNoticeCreatesNoOwnRequest) {
    FoundOwn("Notice");
    WebSocketsManager::OnWebSocketMessageReceived.Raise(Json{
        {"response", "club_activity"},
        {"chat_id", 500},
        {"chat_type", "help_is_full"},
        {"user_id", Me() + 1}}.dump());
    EXPECT_FALSE(Club().IsMyHelpRequestFull());
    EXPECT_TRUE(Club().ChatsData().chatsMessagesData.empty());
    WebSocketsManager::OnWebSocketMessageReceived.Raise(Json{
        {"response", "club_activity"},
        {"chat_id", 501},
        {"chat_type", "help_is_full"},
        {"user_id", Me()}}.dump());
    EXPECT_TRUE(Club().IsMyHelpRequestFull());
}

}  // namespace
}  // namespace gridlark
