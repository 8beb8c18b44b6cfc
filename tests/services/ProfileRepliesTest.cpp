// The server's replies that set the player's profile: the reload's profile part, the player_profile reply
// routed to the player it answers, and the echo of a profile edit. A key left out keeps the local value,
// and so does a value of the wrong kind, with a log line; the local game server checks what is sent.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BackendTestKit.h"
#include "GameServer.h"
#include "foundation/GameLocalDatabase.h"
#include "services/OtherUserProfileSO.h"
#include "services/ShopDataSO.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataAPI.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::Json;

// What the replies may change, in one comparable value.
struct Profile {
    std::string name, country, language, friendCode;
    int32_t avatar, background;
    bool adsRemoved;
    // The defaulted comparison takes in a new field by itself; PrintTo, Set and Now must be
    // extended by hand.
    bool operator==(const Profile&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both profiles field by field when
// a comparison fails.
void PrintTo(const Profile& p_p, std::ostream* p_out) {
    *p_out << p_p.name << "/" << p_p.country << "/" << p_p.language << "/" << p_p.friendCode << "/"
           << p_p.avatar << "/" << p_p.background << "/" << p_p.adsRemoved;
}

class ProfileRepliesTest : public testing::BackendFixture {
  protected:
    // The game starts here because Set, Now and Queue read stores that DataManager hands out.
    ProfileRepliesTest() { StartGame(); }

    static UserProfileSO& Own() { return *DataManager::UserProfile(); }
    static void Set(const Profile& p_p) {
        Own().SetUsername(p_p.name);
        Own().SetCountry(p_p.country);
        Own().SetGameLanguageIsoCode(p_p.language);
        DataManager::UserData()->SaveUserFriendCode(p_p.friendCode);
        Own().SetAvatarIds(p_p.avatar, p_p.background);
        DataManager::ShopData()->SetRemoveAdsValue(p_p.adsRemoved);
    }
    static Profile Now() {
        return {Own().username,
                Own().CountryCode(),
                Own().GameLanguageIsoCode(),
                DataManager::UserData()->friendCode,
                Own().avatarId,
                Own().avatarBackgroundId,
                DataManager::ShopData()->_areAdsRemoved};
    }
    // Raises the received-message event with the text itself, so a reply needs no server. The
    // tests check the stores right after the call and so depend on the handlers having run by
    // then.
    static void Reply(const std::string& p_text) {
        WebSocketsManager::OnWebSocketMessageReceived.Raise(p_text);
    }
    // Reads the newest queue entry, so it must be called straight after the request it is meant
    // for and never on an empty queue.
    static int32_t LastRequestId() { return Queue().requestList.back().requestId; }
    static OfflineRequestsQueueSO& Queue() { return *DataManager::OfflineRequestsQueue(); }

    const Profile local{"Ann", "FR", "fr", "GL1", 3, 2, false};
};

// Each payload is spliced in behind the request id, which is why the rows begin with a comma; the
// empty row leaves a reply with no profile keys at all.
TEST_F(ProfileRepliesTest, AReloadSetsTheProfileKeysItCarriesAndKeepsTheOthers) {
    // An avatar of -1 is expected to end up as the last avatar, so the expected id is worked out
    // from the database's count.
    const int32_t avatars = DataManager::GameLocalDatabase()->AvatarsMaxAmount();
    const struct {
        const char* payload;
        Profile after;
        const char* logged;
    } cases[] = {
        {"", local, nullptr},
        {R"(,"country":"DE","ads_removed":1,"friend_code":"GL77",)"
         R"("settings":{"language":"de","username":"Bea","avatar":4,"avatar_background":0})",
         {"Bea", "DE", "de", "GL77", 4, 0, true},
         nullptr},
        {R"(,"country":"XX","ads_removed":0)", {"Ann", "", "fr", "GL1", 3, 2, false}, nullptr},
        {R"(,"settings":{"avatar":-1})", {"Ann", "FR", "fr", "GL1", avatars - 1, 2, false}, nullptr},
        {R"(,"country":7)", local, R"("country" is number)"},
        {R"(,"ads_removed":"yes")", local, R"("ads_removed" is string)"},
        {R"(,"friend_code":["GL9"])", local, R"("friend_code" is array)"},
        {R"(,"settings":{"username":{"a":1},"avatar":"4x"})", local, R"("username" is object)"},
        {R"(,"settings":{"avatar":4000000000,"avatar_background":1})", local, R"("avatar" is number)"},
        {R"(,"settings":"dark")", local, R"("settings" is string)"},
    };
    // The avatar 4000000000 is a number but lies above the int32_t maximum of 2147483647, so it is
    // refused like a wrong kind. That row also sends background 1 and still expects the local 2: a
    // refused avatar keeps the background with it.
    for (const auto& c : cases) {
        // Every row starts from the same values, so nothing a former row changed can pass for a
        // kept value.
        Set(local);
        // The log runs on through all rows, so the test checks that the count grows by exactly
        // one. A null text marks a row whose log is not checked.
        const size_t loggedBefore = c.logged ? log.Count(c.logged) : 0;
        Reply(std::string(R"({"response":"user_reload","request_id":"1")") + c.payload + "}");
        EXPECT_EQ(Now(), c.after) << c.payload;
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), loggedBefore + 1) << c.payload << "\n" << log.Joined();
        }
    }
}

TEST_F(ProfileRepliesTest, AProfileReplyGoesToThePlayerItsRequestAskedFor) {
    DataManager::UserData()->userId = 100;
    Set(local);
    UserDataAPI& api = *ApiManager::UserData();
    api.PlayerProfile();
    const int32_t ownRequest = LastRequestId();
    api.OtherPlayerProfile(55);
    const int32_t otherRequest = LastRequestId();
    // The second request has replaced the id asked for last, so the own reply below can reach the
    // own profile only through its request id.
    EXPECT_EQ(api.RequestedProfileUserID, 55);
    EXPECT_EQ(DataManager::OtherUserProfile()->userId, 55);
    const std::vector<Json> sent = testing::QueuedRequests(E_WssEndPoint::player_profile);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["user_id"], "100") << "the own id goes out as text";
    EXPECT_EQ(sent[1]["user_id"], 55) << "another player's as a number";

    // The reply holds no user id, which leaves the request id as its one link to a player. The
    // doubled braces are fmt's escape for a literal brace.
    const auto profileReply = [](int32_t p_requestId, const char* p_name) {
        return fmt::format(
            R"({{"response":"player_profile","request_id":"{}","username":"{}","avatar":5,)"
            R"("avatar_background":1,"country":"PL","playing_since":180000,"experience":900}})",
            p_requestId, p_name);
    };
    // The own reply arrives after the other player was asked for: it is still the own profile.
    Reply(profileReply(ownRequest, "Ann2"));
    EXPECT_EQ(Own().username, "Ann2");
    EXPECT_EQ(Own().avatarId, 5);
    EXPECT_EQ(Own().CountryCode(), "PL");
    // 180000 seconds divided by 3600 gives 50 hours.
    EXPECT_EQ(Own().PlayingSinceHours(), 50);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), 900);
    EXPECT_FALSE(log.Contains("[OtherUserProfileSO]"));

    Reply(profileReply(otherRequest, "Stranger"));
    EXPECT_EQ(Own().username, "Ann2") << "another player's profile never becomes the own";
    EXPECT_EQ(DataManager::OtherUserProfile()->username, "Stranger") << "it fills the other player's store";

    // A reply that names no request the module sent goes by the id asked for last.
    api.PlayerProfile();
    Reply(R"({"response":"player_profile","username":"Ann3"})");
    EXPECT_EQ(Own().username, "Ann3");
    api.OtherPlayerProfile(56);
    // No request had the id 9999, so the reply goes by the last id asked for, 56, and the own name
    // stays "Ann3".
    Reply(R"({"response":"player_profile","request_id":"9999","username":"Other"})");
    EXPECT_EQ(Own().username, "Ann3");
    EXPECT_EQ(DataManager::OtherUserProfile()->username, "Other");
}

// The values fail in different ways: null, a number written as a float, an array, a negative time,
// and a number too large for int32_t.
TEST_F(ProfileRepliesTest, HostileOwnProfileValuesAreLoggedAndTheLocalOnesKept) {
    DataManager::UserData()->userId = 100;
    Set(local);
    // 3600 seconds make one hour. This and the experience of 40 give the checks below known values
    // to find unchanged.
    Own().SetPlayingSinceDate(3600);
    DataManager::UserInventory()->SetExperienceValue(40);
    ApiManager::UserData()->PlayerProfile();
    Reply(fmt::format(R"({{"response":"player_profile","request_id":"{}","username":null,"avatar":1e3,)"
                      R"("country":["DE"],"playing_since":-5000,"experience":99999999999,)"
                      R"("statistics":{{"easy":1}},"roadmap_medals":"gold"}})",
                      LastRequestId()));
    EXPECT_EQ(Now(), local);
    EXPECT_EQ(Own().PlayingSinceHours(), 1);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), 40);
    // "playing_since" is not in this list because -5000 is of the right kind; its value is what
    // gets refused, with a log line of its own.
    for (const char* key : {"username", "avatar", "country", "experience", "statistics", "roadmap_medals"})
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\" is", key))) << key << "\n" << log.Joined();
    EXPECT_TRUE(log.Contains("[UserProfileSO] A playing-since of -5000 seconds lies in the future"));
}

class ProfileServerTest : public ProfileRepliesTest {
  protected:
    ProfileServerTest() { server = StartServer(); }
    // The client's socket goes down while the server still runs, and the server stops after it.
    // The base fixture is torn down later, once this body and the members are done.
    ~ProfileServerTest() override {
        WebSocketsManager::Shutdown();
        server->Stop();
    }
    bool AllProcessed() { return !Queue().HasUnprocessedRequests(); }
    std::unique_ptr<testserver::GameServer> server;
};

TEST_F(ProfileServerTest, TheServersProfileReachesTheStoresAndAnEditComesBackAsTheServerKeptIt) {
    // The name is drawn before the player registers, so that the server gets it and the reload can
    // bring it back.
    Own().SetInitialRandomInfo();
    const std::string drawnName = Own().username;
    bool done = false;
    ApiManager::UserAuthRegister()->TryReconnectToServer([&] { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done && ApiManager::UserAuthRegister()->IsPlayerDataUpdated(); }));
    const std::optional<testserver::Account> account = server->FindAccount(User().userId);
    ASSERT_TRUE(account);
    EXPECT_EQ(Own().username, drawnName) << "the reload brings back the registered name";
    EXPECT_EQ(Own().CountryCode(), account->country);
    EXPECT_EQ(User().friendCode, account->friendCode);
    EXPECT_FALSE(User().friendCode.empty());

    UserDataAPI::PlayerProfileEdit("Bea", 4, -1);
    ASSERT_TRUE(FramesUntil([&] { return AllProcessed(); }));
    EXPECT_EQ(Own().username, "Bea");
    EXPECT_EQ(Own().avatarId, 4);
    // The account is looked up again because FindAccount returns a copy; the one taken above still
    // holds the name from before the edit.
    EXPECT_EQ(server->FindAccount(User().userId)->username, "Bea");

    // The two ages differ so that the playing time shows which of the two replies landed in the
    // own profile.
    server->SetClockOffset(std::chrono::hours(50));  // the own account is 50 hours old, a stranger 30
    ApiManager::UserData()->PlayerProfile();
    ApiManager::UserData()->OtherPlayerProfile(7);
    ASSERT_TRUE(FramesUntil([&] { return AllProcessed(); }));
    EXPECT_EQ(Own().username, "Bea")
        << "the stranger's reply, asked for last, did not land in the own profile";
    EXPECT_EQ(Own().PlayingSinceHours(), 50) << "the own reply did";
    for (const auto& violation : server->Violations())
        ADD_FAILURE() << violation.detail << ": " << violation.text;
}

}  // namespace
}  // namespace gridlark
