// The club keys of a user_reload reply, in the game as it ships against the local game server: the own
// club's id, name, emblem and icon, the kicked and promoted pop-up flags, the bottom menu's club marker,
// and the club store's file.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "foundation/GameLocalDatabase.h"
#include "menus/MainUIBottomGroupManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserInventorySO.h"
#include "social/ClubDataSO.h"
#include "support/LogCapture.h"
#include "tests/foundation/OnlineGameFixture.h"

namespace gridlark {
namespace {

using platform::Json;

// Drives the club store through whole reloads: each test brings the store to a known state, by a
// first reload or by a written file, lets the server answer a user_reload with scripted club keys,
// and compares the store, the marker event and the saved file. Reload sends one such request and
// hands back the marker event; LoadFile replaces the store's content without the network. The
// store, the menu and the art tables are reached through globals, so the cases looped over in a
// test share them and each case must set or clear what it depends on.
class ClubReloadTest : public testing::OnlineGameFixture {
  protected:
    ClubReloadTest() {
        StartServer();
        StartOnline();
    }

    // Reloads with the server's reply changed by p_merge (a key given as null is left out), and gives
    // whether the club marker was raised, and with what.
    std::optional<bool> Reload(const Json& p_merge) {
        // Empty means the event was not raised at all, which the tests tell apart from a raised
        // false. If it is raised more than once, the last value stays.
        std::optional<bool> marker;
        // Subscribed before the request goes out, so that an event raised while the reply is
        // handled is seen. The callback writes to marker by reference; declared after it, the
        // subscription is destroyed first.
        platform::Subscription subscription =
            Club().OnUpdateClubMarker.Subscribe([&](bool p_show) { marker = p_show; });
        // The reply must be scripted before UserReload sends the request, or the server would
        // answer without these keys.
        server->ScriptReply("user_reload", p_merge);
        ApiManager::UserAuthRegister()->UserReload();
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        // On a timeout the failure is recorded and the marker seen so far is still returned.
        EXPECT_TRUE(NetworkUntil([] {
            return !DataManager::OfflineRequestsQueue()->HasUnprocessedRequests();
        })) << "the reload is answered";
        return marker;
    }
    // The store as a start of the game leaves it with this file.
    static void LoadFile(const std::string& p_text) {
        // The order matters: the text has to be in the file before LoadData reads it, and the
        // reset between them keeps fields that the text leaves out from holding the values of an
        // earlier case.
        DataManager::SaveJsonTextToFile(Club(), p_text);
        Club().ResetData();
        Club().LoadData();
    }
    static ClubDataSO& Club() { return *DataManager::ClubData(); }
    static std::string ClubFile() { return DataManager::GetTextFromLoad(Club()); }
    // Reads the menu item itself, so a test covers the way from the store's event to what the
    // player sees and not the event alone.
    static bool MenuMarkerShown() {
        const auto& item = MainUIBottomGroupManager::Instance->ItemOf(E_MainMenu::Club);
        return item.notifyObject->activeSelf();
    }

    // As a member it exists before the constructor body starts the server and the game, so a test
    // that looks for lines of one reload has to clear it first.
    testing::LogCapture log;
};

// A kick takes a stored id above 0 and a reply that names a different one: 35 to 36 and 35 to 0
// raise it, while 0 to 12 and -1 to 12 count as joining. A reply without the id keeps 35 but still
// updates the name, emblem and icon.
TEST_F(ClubReloadTest, AnotherClubIdThanTheStoredOneMarksThePlayerKickedAndTheNewClubIsTaken) {
    struct Case {
        const char* name;
        int32_t stored;  // the club id a first reload stores
        Json merge;
        bool kicked;
        int32_t clubId;
        const char* clubName;
    };
    // Name, emblem and icon differ from those of every case below, so the checks after the second
    // reload cannot pass on values left from the first.
    const Json larks = {{"club_name", "Larks"}, {"club_color", 2}, {"club_icon", 5}};
    const Case cases[] = {
        {"another club",
         35,
         {{"club_id", 36}, {"club_name", "Owls"}, {"club_color", 3}, {"club_icon", 4}},
         true,
         36,
         "Owls"},
        {"no club any more",
         35,
         {{"club_id", 0}, {"club_name", ""}, {"club_color", 3}, {"club_icon", 4}},
         true,
         0,
         ""},
        {"the same club",
         35,
         {{"club_id", 35}, {"club_name", "Owls"}, {"club_color", 3}, {"club_icon", 4}},
         false,
         35,
         "Owls"},
        {"a first club",
         0,
         {{"club_id", 12}, {"club_name", "Owls"}, {"club_color", 3}, {"club_icon", 4}},
         false,
         12,
         "Owls"},
        {"a club of no id",
         -1,
         {{"club_id", 12}, {"club_name", "Owls"}, {"club_color", 3}, {"club_icon", 4}},
         false,
         12,
         "Owls"},
        {"the id left out",
         35,
         {{"club_id", nullptr}, {"club_name", "Owls"}, {"club_color", 3}, {"club_icon", 4}},
         false,
         35,
         "Owls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the club of the case before would still be stored, and the first reload
        // could itself count as a kick: after "another club" leaves 36, storing 35 would raise the
        // marker.
        Club().DeleteData();
        Json first = larks;
        first["club_id"] = c.stored;
        ASSERT_EQ(Reload(first), std::nullopt) << "taking a club is no kick";
        ASSERT_EQ(Club().SelfClubId(), c.stored);
        ASSERT_EQ(Club().SelfClubData().name, "Larks");

        const std::optional<bool> marker = Reload(c.merge);
        EXPECT_EQ(Club().ShowClubKickedPopUp(), c.kicked);
        EXPECT_EQ(marker, c.kicked ? std::optional<bool>(true) : std::nullopt);
        EXPECT_EQ(MenuMarkerShown(), c.kicked) << "the bottom menu's club marker";
        const ClubData& club = Club().SelfClubData();
        EXPECT_EQ(club.clubId, c.clubId);
        EXPECT_EQ(club.name, c.clubName);
        EXPECT_EQ(club.clubColor, 3);
        EXPECT_EQ(club.clubIcon, 4);
        EXPECT_FALSE(Club().ShowClubPromotedToLeader());
        EXPECT_EQ(Json::parse(ClubFile())["_showClubKickedPopUp"], c.kicked) << "saved";
        // The same reply again brings no change of id, for 36 is now stored and 36 is named. The
        // marker is raised all the same, because it follows the flag that is still set and not
        // only the change.
        if (c.kicked) {
            EXPECT_EQ(Reload(c.merge), std::optional<bool>(true)) << "the flag waits for its pop-up";
            EXPECT_TRUE(Club().ShowClubKickedPopUp());
        }
        // The menu item keeps its state from case to case. Left shown, it would fail the next case
        // that expects no kick, such as "the same club" right after "no club any more".
        if (MenuMarkerShown()) MainUIBottomGroupManager::Instance->UpdateClubMarker(false);
    }
}

// Only the step from a stored role 0 to exactly "leader" promotes. The match is case-sensitive,
// and "member" does not take the role from a stored leader. The club id is 35 in both the file and
// the reply, which keeps the kick out of these cases.
TEST_F(ClubReloadTest, ALeaderRolePromotesAMemberOnceAndAnyOtherRoleChangesNothing) {
    struct Case {
        const char* name;
        bool storedLeader;  // a leader whose promotion pop-up was shown already
        Json role;          // null: left out
        bool leader, promoted;
    };
    const Case cases[] = {
        {"a member made leader", false, "leader", true, true},
        {"a member stays member", false, "member", false, false},
        {"another case is no role", false, "Leader", false, false},
        {"an empty role", false, "", false, false},
        {"no role", false, nullptr, false, false},
        {"a leader named leader again", true, "leader", true, false},
        {"a leader named member", true, "member", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The role comes from a file because a first reload naming a leader would itself set the
        // promotion flag. The file has no such flag, so it loads as false.
        LoadFile(c.storedLeader ? R"({"_selfClubData":{"clubId":35},"_selfRoleType":1})"
                                : R"({"_selfClubData":{"clubId":35},"_selfRoleType":0})");
        const std::optional<bool> marker = Reload({{"club_id", 35}, {"club_role", c.role}});
        EXPECT_EQ(Club().IsSelfClubLeader(), c.leader);
        EXPECT_EQ(Club().ShowClubPromotedToLeader(), c.promoted);
        EXPECT_EQ(marker, c.promoted ? std::optional<bool>(true) : std::nullopt);
        EXPECT_FALSE(Club().ShowClubKickedPopUp());
        const Json file = Json::parse(ClubFile());
        EXPECT_EQ(file["_selfRoleType"], c.leader ? 1 : 0) << "saved as its number";
        EXPECT_EQ(file["_showClubPromotedToLeader"], c.promoted);
    }
}

TEST_F(ClubReloadTest, TheEmblemAndIconAreReducedIntoTheArtTables) {
    GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    const int32_t emblems = art.ClubColorsMaxAmount(), icons = art.ClubIconsMaxAmount();
    // The last case expects emblem 2 and icon 3, which are valid places only in tables with more
    // than 2 and more than 3 entries.
    ASSERT_GT(emblems, 2);
    ASSERT_GT(icons, 3);
    struct Case {
        Json color, icon;
        int32_t clubColor, clubIcon;
    };
    // Values wrap around the table size in both directions. With 10 emblems, 11 becomes 1, 10
    // becomes 0 and -1 becomes 9; a bare C++ remainder would leave -1 negative and so no valid
    // index. Numbers sent as text are reduced in the same way.
    const Case cases[] = {
        {emblems + 1, icons + 2, 1, 2},
        {emblems, icons, 0, 0},
        {emblems - 1, 3 * icons + 3, emblems - 1, 3},
        {-1, -icons - 1, emblems - 1, icons - 1},
        {std::to_string(emblems + 2), "3", 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.dump() + " " + c.icon.dump());
        Reload({{"club_id", 35}, {"club_color", c.color}, {"club_icon", c.icon}});
        EXPECT_EQ(Club().SelfClubData().clubColor, c.clubColor);
        EXPECT_EQ(Club().SelfClubData().clubIcon, c.clubIcon);
    }
    // Comes last because the cases above need filled tables. A size of 0 cannot be a divisor, so
    // the expected place is 0 whatever the reply holds, here 7 and -3.
    art.clubEmblemDataList.clear();
    art.clubIconList.clear();
    Reload({{"club_id", 35}, {"club_color", 7}, {"club_icon", -3}});
    EXPECT_EQ(Club().SelfClubData().clubColor, 0) << "an empty table has only the first place";
    EXPECT_EQ(Club().SelfClubData().clubIcon, 0);
}

TEST_F(ClubReloadTest, TheStoresFileRoundTripsAndAnOlderFileLoadsWithTheDefaults) {
    const std::string full =
        R"({"_selfClubData":{"clubId":36,"name":"Owls \u00e9","description":"Night games","clubColor":3,)"
        R"("clubIcon":4,"experienceRequired":1500,"joinType":1,"autoLeave":14,"membersCount":2,)"
        R"("clubExperience":90210,"helps":17,"kickedRecently":true,"membersList":[)"
        R"({"username":"Ada","userId":7,"avatar":3,"avatarBackground":2,"role":1,"isSelf":true,"helps":4,)"
        R"("experience":900},{"username":"Bo","userId":8,"avatar":-1,"avatarBackground":-1,"role":0,)"
        R"("isSelf":false,"helps":-1,"experience":-1}]},"_selfRoleType":1,"_showClubKickedPopUp":true,)"
        R"("_showClubPromotedToLeader":true,"lastTabIndex":0})";
    LoadFile(full);
    const Json written = Json::parse(ClubFile());
    const Json given = Json::parse(full);
    // Walks the given keys only, so the store may write further ones without failing here.
    for (const auto& [key, value] : given.items()) EXPECT_EQ(written[key], value) << key;
    LoadFile(ClubFile());
    // Compared as text, so the order of the keys counts as well as their values.
    EXPECT_EQ(ClubFile(), written.dump()) << "every field is read and written back in order";
    const ClubData& club = Club().SelfClubData();
    EXPECT_EQ(club.joinType, E_ClubJoinType::by_request);
    ASSERT_EQ(club.membersList.size(), 2u);
    EXPECT_EQ(club.membersList[0].role, E_ClubPlayerRoleType::leader);
    EXPECT_TRUE(Club().IsSelfClubLeader());

    // Only the tab index is given, and even that is not taken over: 2 in the file ends as 0. The
    // other fields must come from the defaults, such as -1 for emblem and icon and 7 for
    // autoLeave.
    LoadFile(R"({"lastTabIndex":2})");
    const Json defaults = Json::parse(
        R"({"_selfClubData":{"clubId":0,"name":"","description":"","clubColor":-1,"clubIcon":-1,)"
        R"("experienceRequired":0,"joinType":0,"autoLeave":7,"membersCount":0,"clubExperience":0,)"
        R"("helps":0,"kickedRecently":false,"membersList":[]},"_selfRoleType":0,)"
        R"("_showClubKickedPopUp":false,"_showClubPromotedToLeader":false,"lastTabIndex":0})");
    const Json loaded = Json::parse(ClubFile());
    for (const auto& [key, value] : defaults.items())
        EXPECT_EQ(loaded[key], value) << key
                                      << ": a file from before the club records loads with their defaults; "
                                         "the tab starts at 0";
    EXPECT_FALSE(Club().IsSelfClubLeader());
}

// The club part is taken whole or not at all: one unreadable key also discards the valid ones
// beside it, so the id 40 is not stored when only the name, emblem, icon or role is wrong.
TEST_F(ClubReloadTest, AClubPartLeftOutOrUnreadableKeepsTheClubAndTheRestOfTheReplyApplies) {
    struct Case {
        const char* name;
        Json merge;
        const char* logged;  // null: nothing is logged
    };
    const Json noClub = {{"club_id", nullptr},
                         {"club_name", nullptr},
                         {"club_color", nullptr},
                         {"club_icon", nullptr},
                         {"club_role", nullptr}};
    // Each bad case changes one key's type or range. 1LL << 40 is 1099511627776, a whole number
    // but far above the 32-bit maximum of 2147483647.
    const Case cases[] = {
        {"no club keys", noClub, nullptr},
        {"an id that is no number",
         {{"club_id", "forty"}, {"club_name", "Owls"}},
         R"("club_id" is string instead of a whole number)"},
        {"a name that is no text",
         {{"club_id", 40}, {"club_name", 5}},
         R"("club_name" is number instead of a text)"},
        {"an emblem that is an object",
         {{"club_id", 40}, {"club_color", Json::object()}},
         R"("club_color" is object instead of a whole number)"},
        {"an icon past 32 bits",
         {{"club_id", 40}, {"club_icon", 1LL << 40}},
         R"("club_icon" is number instead of a whole number in range)"},
        {"a role that is a number",
         {{"club_id", 40}, {"club_role", 1}},
         R"("club_role" is number instead of a text)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFile(
            R"({"_selfClubData":{"clubId":35,"name":"Larks","clubColor":2,"clubIcon":5},"_selfRoleType":0})");
        // Taken from the store after loading, not from the literal above, so it holds the
        // filled-in defaults and can be compared as text.
        const std::string before = ClubFile();
        Json merge = c.merge;
        // Coins travel in the same reply as the club keys, which shows that a rejected club part
        // does not stop the other parts from being applied.
        merge["coins"] = 4321;
        // Drops the lines of the start and of earlier cases, so that the checks below see this
        // reload alone. That matters most for a case that expects no message.
        log.Clear();
        EXPECT_EQ(Reload(merge), std::nullopt);
        EXPECT_EQ(ClubFile(), before) << "the own club, its role and flags are kept";
        EXPECT_EQ(DataManager::UserInventory()->Coins(), 4321) << "the rest of the reply applies";
        EXPECT_EQ(log.Contains("[ClubDataSO] The reload's club part cannot be read; the own club is kept"),
                  c.logged != nullptr)
            << log.Joined();
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << log.Joined();
        }
    }
}

}  // namespace
}  // namespace gridlark
