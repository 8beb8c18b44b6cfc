// Friend invites in the game as it ships, against the local game server: the invite link (a short link,
// or the fallback when the service gives none) carries the friend code and a hostile name encoded; a
// game started from a link reports the code only once the dashboard is active; the inviter's next start
// opens the claim pop-up, which pays 500 coins per friend once and reports each claim.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/InternetCheck.h"
#include "foundation/ScreensManager.h"
#include "platform/device/Device.h"
#include "platform/net/UrlCodec.h"
#include "platform/sdk/DeepLinkService.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "social/FriendsInviteSO.h"
#include "social/InviteFriendsClaimRewardPopUpController.h"
#include "social/InviteLinkGenerator.h"
#include "social/InviteLinkListener.h"
#include "social/InviteScreenController.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"
#include "tests/services/OtherPlayer.h"

namespace gridlark {
namespace {

using platform::Json;
using testing::OtherPlayer;

// Holds characters that carry meaning in a query (& + ? = % #), in markup (the angle brackets and
// a closing tag) and one letter of two UTF-8 bytes. Any of them left unencoded would cut the link
// short or change the name that is read back.
constexpr const char* kHostileName = "Ann & Bo <b>+?=%#\xC3\xA9 </noparse>";

// The tests follow an invite from the generator on the game's hub object, through the link
// service, to the listener that reports the code to the server. OtherPlayer talks to the same
// server as a second account, so a test can play the inviter or the invited friend. Server work is
// awaited with NetworkUntil and work inside the game with a few frames.
class FriendInvitesTest : public testing::OnlineGameFixture {
  protected:
    // MakeLink gets nothing on the desktop, so a phone platform is set for all tests here.
    FriendInvitesTest() {
        StartServer();
        platform::Device::SetPlatform(platform::PlatformKind::Android);
    }
    // The platform setting is global and would otherwise leak into tests that run later in the
    // same process.
    ~FriendInvitesTest() override { platform::Device::SetPlatform(platform::PlatformKind::Desktop); }

    // Looked up on every call and not kept, because a test that recreates the app gets a new scene
    // with new objects.
    platform::GameObject* Hub() { return app().engine().scenes().Find("ApiManager"); }
    // Dereferenced without a check, so a scene that holds the hub must be loaded before this or
    // Listener is called.
    InviteLinkGenerator& Generator() { return *Hub()->GetComponent<InviteLinkGenerator>(); }
    InviteLinkListener& Listener() { return *Hub()->GetComponent<InviteLinkListener>(); }
    std::string MakeLink() {
        std::string link;
        // Declared after link and so destroyed before it, which keeps the lambda's reference valid
        // for as long as the subscription exists.
        platform::Subscription made =
            Generator().OnLinkGenerated.Subscribe([&](const std::string& p_link) { link = p_link; });
        Generator().GenerateDeepLink();
        // A link that has not arrived after two frames counts as none, and the caller gets the
        // untouched string.
        app().RunFrames(2);
        return link;
    }
    // What another copy of the game reads from the link: the passthrough, or the link itself.
    std::string CodeReadBack(const std::string& p_link) {
        // A service of its own, with its own handler, reads the link without passing it to the
        // game's listener, which would treat it as an invite.
        platform::DeepLinkService other;
        std::string deepLink, passthrough;
        other.SetLinkHandler([&](const std::string& p_deep, const std::string& p_pass) {
            deepLink = p_deep;
            passthrough = p_pass;
        });
        other.OpenLink(p_link);
        app().RunFrames(2);
        // The passthrough wins when there is one. Otherwise the text after the question mark is
        // searched; without a question mark find gives npos, npos + 1 wraps to 0, and the whole
        // text is searched.
        if (!passthrough.empty()) return Json::parse(passthrough).value("friend_code", "");
        return platform::QueryValue(deepLink.substr(deepLink.find('?') + 1), "friend_code").value_or("");
    }
    // Asks the server as that player and flattens each reward to one text, so that friend 12 with
    // an open reward reads 12:available and lists can be compared directly.
    static std::vector<std::string> RewardsOf(OtherPlayer& p_player) {
        std::vector<std::string> rewards;
        const Json reply = p_player.Call("user_reload");
        for (const Json& reward : reply["friend_rewards"])
            rewards.push_back(reward["friend_id"].get<std::string>() + ":" +
                              reward["reward"].get<std::string>());
        return rewards;
    }
    ScreenBase* ClaimPopUp() {
        return ScreensManager::Instance->GetScreen(E_ScreenName::Popup_InviteFriendsClaimReward);
    }

    testing::LogCapture log;
};

TEST_F(FriendInvitesTest, TheInviteLinkCarriesTheFriendCodeWithAHostileNameEncoded) {
    StartOnlineAllAnswered();
    // Set before the link is made, since the generator puts the current name into it.
    DataManager::UserProfile()->SetUsername(kHostileName);
    const std::string code = DataManager::UserData()->friendCode;
    ASSERT_FALSE(code.empty());

    const std::string shortLink = MakeLink();
    ASSERT_TRUE(shortLink.starts_with(Listener().Service().outcomes.shortLinkHost)) << shortLink;
    EXPECT_EQ(CodeReadBack(shortLink), code);

    // From here on the service refuses short links, so the next MakeLink has to fall back to the
    // long form and log the error.
    Listener().Service().outcomes.shortLinkMade = false;
    const std::string fallback = MakeLink();
    EXPECT_TRUE(log.Contains("[DeepLink] ERROR: "));
    ASSERT_TRUE(fallback.starts_with(InviteLinkGenerator::DeepLinkUri())) << fallback;
    // The search starts behind the fixed address, so only the part that carries the encoded values
    // is tested.
    EXPECT_EQ(fallback.find_first_of(" <>\"#", InviteLinkGenerator::DeepLinkUri().size()), std::string::npos)
        << "nothing of the name is left raw: " << fallback;
    const std::string query = fallback.substr(fallback.find('?') + 1);
    // Decoding must give back the exact name, which shows that it was encoded once and not twice.
    EXPECT_EQ(platform::QueryValue(query, "referring_user_name"), kHostileName);
    EXPECT_EQ(platform::QueryValue(query, "referring_user_id"),
              std::to_string(DataManager::UserData()->userId));
    EXPECT_EQ(CodeReadBack(fallback), code);
    // A space is written as a plus sign, so a real plus in a name has to be percent-encoded or it
    // would come back as a space.
    EXPECT_NE(InviteLinkGenerator::FallbackLink("c", 1, "Two Words").find("referring_user_name=Two+Words"),
              std::string::npos);

    platform::Device::SetPlatform(platform::PlatformKind::Desktop);
    EXPECT_EQ(MakeLink(), "") << "only the phones make links";
}

TEST_F(FriendInvitesTest, AGameStartedFromALinkReportsTheCodeOnceOnTheDashboard) {
    // Ann is the inviter here and the game under test is the invited friend.
    OtherPlayer ann(*server, "device-ann", "Ann");
    const std::string code = ann.Call("user_reload")["friend_code"].get<std::string>();
    // The link must be set before the first scene loads, as it is part of how the game was
    // launched.
    platform::SetLaunchLink(InviteLinkGenerator::FallbackLink(code, static_cast<int32_t>(ann.userId), "Ann"));

    app().engine().scenes().LoadScene("Scene_Init");
    ASSERT_TRUE(NetworkUntil(PlayerDataUpdated)) << "online, authenticated and reloaded";
    // Makes the next check meaningful: no report has gone out although the player is already
    // online, because the dashboard is not there yet.
    ASSERT_NE(Scene(), "Scene_Dashboard");
    EXPECT_EQ(Received("friend_joined"), 0u) << "the code waits for the dashboard";
    ASSERT_TRUE(RunUntil([this] { return Scene() == "Scene_Dashboard"; }, 3));
    ASSERT_TRUE(NetworkUntil([this] { return Received("friend_joined") == 1 && AllProcessed(); }));
    EXPECT_TRUE(log.Contains("[DeepLink] Sent Friend Code to Server - CODE: " + code));
    const std::string me = std::to_string(DataManager::UserData()->userId);
    // The reward shows up on the inviter's account under the id of the friend who joined.
    EXPECT_EQ(RewardsOf(ann), std::vector<std::string>{me + ":available"});

    // Links without a usable code, or with the player's own, send nothing.
    for (const std::string& link :
         {std::string("gridlark://invite?other=1"), std::string("not a link"),
          InviteLinkGenerator::FallbackLink(DataManager::UserData()->friendCode, 1, "me")}) {
        Listener().Service().OpenLink(link);
    }
    // These two go straight to the listener: a passthrough with a blank code next to a link that
    // holds Ann's code, and a passthrough that is an array and not an object. Neither may lead to
    // a report.
    Listener().OnInviteLinkResolved("gridlark://invite?friend_code=" + code, R"({"friend_code":""})");
    Listener().OnInviteLinkResolved("", "[1,2]");
    app().RunFrames(3);
    // Waiting for the queue to empty first means that an unwanted report would have reached the
    // server and be counted below.
    ASSERT_TRUE(NetworkUntil([] { return AllProcessed(); }));
    EXPECT_EQ(Received("friend_joined"), 1u);
}

TEST_F(FriendInvitesTest, TheInvitersNextStartPaysEachJoinedFriendOnce) {
    StartOnlineAllAnswered();
    const std::string code = DataManager::UserData()->friendCode;
    OtherPlayer bo(*server, "device-bo", "Bo"), cy(*server, "device-cy", "Cy");
    // Both friends join while the inviter's game is already running, so the rewards are first
    // offered at its next start.
    bo.Call("friend_joined", {{"friend_code", code}});
    cy.Call("friend_joined", {{"friend_code", code}});
    EXPECT_EQ(cy.Call("friend_joined", {{"friend_code", code}})["error"], "invalid_value")
        << "a friend joins once";
    // The balance before any claim; the later checks are relative to it, so the starting coins do
    // not matter.
    const int32_t coins = DataManager::UserInventory()->Coins();

    RecreateAppLater();
    StartOnline();
    app().RunFrames(5);
    ASSERT_TRUE(ClaimPopUp() && ClaimPopUp()->IsScreenOpen()) << "the dashboard opens the claim pop-up";
    // The cast is unchecked and relies on this screen name belonging to the claim controller.
    auto* popUp = static_cast<InviteFriendsClaimRewardPopUpController*>(ClaimPopUp());
    // Two friends at 500 coins make 1000, shown with a space between the thousands.
    EXPECT_NE(popUp->messageLabel->text().find("1 000"), std::string::npos) << popUp->messageLabel->text();
    popUp->ClaimButton();
    popUp->ClaimButton();  // a second press finds nothing left
    app().Advance(1.0);
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 1000);
    // One report per friend, even though a single press claimed both.
    ASSERT_TRUE(NetworkUntil([this] { return Received("friend_reward_claim") == 2 && AllProcessed(); }));
    // The server adds up the rewards by itself and must arrive at the same balance as the game.
    EXPECT_EQ(server->FindAccount(DataManager::UserData()->userId)->coins, coins + 1000);

    RecreateAppLater();
    StartOnline();
    app().RunFrames(5);
    EXPECT_FALSE(ClaimPopUp()->IsScreenOpen()) << "claimed rewards are not offered again";
    EXPECT_EQ(DataManager::UserInventory()->Coins(), coins + 1000);
}

TEST_F(FriendInvitesTest, TheInviteScreenThanksOnlyForAShareThatWasDone) {
    StartOnlineAllAnswered();
    std::vector<std::string> opened;
    // Records the address and opens nothing. The handler refers to a local list, so it has to be
    // removed before the test returns.
    platform::Device::SetUrlHandler([&opened](std::string_view p_url) {
        opened.emplace_back(p_url);
        return true;
    });
    ScreensManager& screens = *ScreensManager::Instance;
    auto* invite = screens.GetScreen<InviteScreenController>(E_ScreenName::FeatureInvite);
    ScreenBase* thanks = screens.GetScreen(E_ScreenName::Popup_InviteFriendsReward);
    ASSERT_TRUE(invite && thanks);
    using R = platform::E_ShareResult;
    struct Case {
        const char* button;  // null: the player leaves the game without sharing
        // Matters for the Share button; the row without a button also carries Shared, to show that
        // an outcome nobody asked for earns no thanks.
        R sheet;
        const char* opens;  // the address handed to the system, empty for the share sheet
        bool thanked;
    };
    // The rows run one after another on the same screens, so each must leave everything closed for
    // the next.
    const Case cases[] = {
        {nullptr, R::Shared, "", false},        {"Email", R::Shared, "mailto:?subject=GRIDLARK&body=", true},
        {"Sms", R::Shared, "sms:?body=", true}, {"Share", R::Shared, "", true},
        {"Share", R::Cancelled, "", false},     {"Share", R::Failed, "", false}};
    for (const Case& c : cases) {
        const std::string what = c.button ? std::string(c.button) : "nothing";
        opened.clear();
        screens.ShowScreen(E_ScreenName::FeatureInvite);
        app().RunFrames(2);
        ASSERT_TRUE(invite->IsScreenOpen()) << what;
        EXPECT_NE(invite->coinsAmountLabel->text().find("500"), std::string::npos);
        // Read before the click, to be compared with what the message or the share sheet receives.
        const std::string link = invite->GeneratedLink();
        ASSERT_FALSE(link.empty()) << "each opening asks for a link";
        invite->shareService.outcome = c.sheet;
        if (c.button) ASSERT_TRUE(app().Click(invite->screenObject->Find(std::string("Card/") + c.button)));
        app().RunFrames(3);
        if (*c.opens) {
            ASSERT_EQ(opened.size(), 1u) << what;
            EXPECT_TRUE(opened[0].starts_with(c.opens)) << opened[0];
            // The link is a value inside another address here, so it is encoded again as a whole;
            // a raw & in it would end the message body early.
            EXPECT_NE(opened[0].find(platform::PercentEncode(link)), std::string::npos)
                << "the message carries the link, encoded: " << opened[0];
            EXPECT_TRUE(invite->IsScreenOpen()) << what << " is done once the player comes back";
        } else if (c.button) {
            EXPECT_NE(invite->shareService.LastText().find(link), std::string::npos) << what;
        }
        // The player leaves for the mail or message program and comes back.
        app().Pause();
        // Coming back is what completes a mail or message share. The row without a button makes
        // the same round trip and must not be thanked for it.
        app().Resume();
        app().RunFrames(3);
        // Exactly one of the two screens is open at this point: the thanks replace the invite
        // screen, or the invite screen stays.
        EXPECT_EQ(thanks->IsScreenOpen(), c.thanked) << what;
        EXPECT_EQ(invite->IsScreenOpen(), !c.thanked) << what;
        ASSERT_TRUE(app().Click(c.thanked ? thanks->screenObject->Find("Card/Ok")
                                          : invite->screenObject->Find("Card/Close")))
            << what;
        app().RunFrames(2);
        EXPECT_TRUE(screens.AreAllScreensClosed()) << what;
    }
    EXPECT_TRUE(log.Contains("[InviteScreen] The share sheet failed"));
    platform::Device::SetUrlHandler(nullptr);
}

}  // namespace
}  // namespace gridlark
