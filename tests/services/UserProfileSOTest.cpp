// The player's profile store: its file, the art ids it keeps inside the tables, its name, country,
// language and playing-since rules, a new player's random profile, and the edits it sends.
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>
#include <vector>

#include "BackendTestKit.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "platform/core/Random.h"
#include "services/UserProfileSO.h"
#include "support/QueuedRequests.h"

namespace gridlark {
namespace {

using platform::Json;

// The constructor starts the game, so each test body begins with the stores already loaded. The
// static helpers fetch their store again on each call instead of holding a reference, which lets a
// test quit and restart the game halfway and still reach the current profile.
class UserProfileSOTest : public testing::BackendFixture {
  protected:
    UserProfileSOTest() { StartGame(); }
    static UserProfileSO& Profile() { return *DataManager::UserProfile(); }
    static int32_t Avatars() { return DataManager::GameLocalDatabase()->AvatarsMaxAmount(); }
    static int32_t Backgrounds() { return DataManager::GameLocalDatabase()->AvatarBackgroundsMaxAmount(); }
    // Reads the saved file anew on each call, so a check through it proves that a change reached
    // the disk and not just memory. Text that does not parse becomes a null value.
    Json File() const {
        return platform::ParseJson(testing::ReadText(StoreFolder() / "UserProfileSO.zqgl.dev"))
            .value_or(Json());
    }
    // Returns the names in the order in which the object is iterated, so comparing them with a
    // list checks the order of the keys as well as their presence.
    static std::vector<std::string> Keys(const Json& p_object) {
        std::vector<std::string> keys;
        for (const auto& item : p_object.items()) keys.push_back(item.key());
        return keys;
    }
};

TEST_F(UserProfileSOTest, TheFileHoldsEveryProfileKeyInOrderAndAResetKeepsTheCachedAvatarAndMedals) {
    // The list is edited in place, with no save of its own here, so this has to come before the
    // setters: their saves carry the medal into the file read below.
    Profile().RoadmapAwardMedalsList.emplace_back(2024);
    Profile().RoadmapAwardMedalsList.back().roadmapAwardMedals[3].medalType = E_MedalType::silver;
    Profile().SetUsername("Ann");
    Profile().SetCountry("FR");
    Profile().SetGameLanguageIsoCode("fr");
    Profile().SetAvatarIds(3, 2);
    const Json file = File();
    EXPECT_EQ(Keys(file), (std::vector<std::string>{
                              "username", "_countryCode", "avatarId", "avatarBackgroundId", "cachedAvatarId",
                              "_gameLanguageIsoCode", "RoadmapAwardMedalsList", "lastRoadmapYearSaved",
                              "lastRoadmapWeekSaved", "_playingSinceDate"}));
    const Json& year = file["RoadmapAwardMedalsList"][0];
    EXPECT_EQ(Keys(year), (std::vector<std::string>{"year", "roadmapAwardMedals"}));
    // Index 3 is event 4, whose weeks are 2 * 4 - 1 = 7 and 2 * 4 = 8. Event and medal are written
    // as numbers, so renumbering either enum would change the meaning of files already saved.
    EXPECT_EQ(year["roadmapAwardMedals"][3].dump(), R"({"eventName":4,"week1":7,"week2":8,"medalType":2})");

    QuitGame();
    StartGame();
    EXPECT_EQ(Profile().username, "Ann") << "the next start reads the file back";
    EXPECT_EQ(Profile().CountryCode(), "FR");
    EXPECT_EQ(Profile().avatarId, 3);
    EXPECT_EQ(Profile().cachedAvatarId, 3);
    ASSERT_EQ(Profile().RoadmapAwardMedalsList.size(), 1u);

    Profile().ResetData();
    EXPECT_FALSE(Profile().HasUsername());
    EXPECT_FALSE(Profile().HasPlayerCountry());
    EXPECT_EQ(Profile().avatarId, 0);
    EXPECT_EQ(Profile().cachedAvatarId, 3) << "kept by a reset";
    EXPECT_EQ(Profile().RoadmapAwardMedalsList.size(), 1u) << "kept by a reset";
    EXPECT_TRUE(Profile().HasLanguageIsoCode()) << "true while no code is stored";
}

TEST_F(UserProfileSOTest, AMedalYearHoldsItsTwentySixEventsWithTheirWeeks) {
    const RoadmapAwardMedalsYear year(2025);
    ASSERT_EQ(year.roadmapAwardMedals.size(), 26u);
    // Events count from 1 and the vector from 0, hence n - 1. Each event takes an odd week and the
    // even one after it: event 1 has weeks 1 and 2, event 26 has 51 and 52, so the year's 52 weeks
    // are covered without a gap.
    for (int32_t n = 1; n <= 26; ++n) {
        const RoadmapAwardEventMedal& entry = year.roadmapAwardMedals[n - 1];
        EXPECT_EQ(entry.eventName, static_cast<E_RoadmapEvent>(n));
        EXPECT_EQ(entry.week1, 2 * n - 1);
        EXPECT_EQ(entry.week2, 2 * n);
        EXPECT_EQ(entry.medalType, E_MedalType::none);
    }
}

TEST_F(UserProfileSOTest, AvatarIdsAreReducedIntoTheArtTablesAndTheLastNonZeroOneIsRemembered) {
    const int32_t n = Avatars(), m = Backgrounds();
    ASSERT_GE(n, 2);
    ASSERT_GE(m, 1);
    // The rows run in order on one profile, and each builds on the one before. With n = 5, avatar
    // 5 is stored as 0 and -1 as 4, while the cached id keeps the raw 5 or -1. Row four passes
    // avatar 0, so the cached id stays n. Its isNew is false although the background may change,
    // because only the stored avatar is compared with the previous one.
    const struct {
        int32_t avatar, background;
        int32_t storedAvatar, storedBackground, cached;
        bool isNew;
    } cases[] = {
        {1, 0, 1, 0, 1, true},
        {1, 0, 1, 0, 1, false},
        {n, m, 0, 0, n, true},
        {0, m + 1, 0, 1 % m, n, false},
        {-1, -1, n - 1, m - 1, -1, true},
        {INT32_MIN, INT32_MAX, GameLocalDatabase::Wrap(INT32_MIN, n), GameLocalDatabase::Wrap(INT32_MAX, m),
         INT32_MIN, GameLocalDatabase::Wrap(INT32_MIN, n) != n - 1},
    };
    // Declared before the subscription, whose callback holds a reference to it, so that it is
    // destroyed after it.
    std::vector<std::pair<int32_t, int32_t>> raised;
    auto subscription = UserProfileSO::OnChangeAvatarData.Subscribe(
        [&](int32_t p_avatar, int32_t p_background) { raised.emplace_back(p_avatar, p_background); });
    for (const auto& c : cases) {
        // Starts as the opposite of the expected answer, so a call that never writes the flag
        // fails the check.
        bool isNew = !c.isNew;
        Profile().SetAvatarIds(c.avatar, c.background, isNew);
        const std::string where = std::to_string(c.avatar) + "/" + std::to_string(c.background);
        EXPECT_EQ(Profile().avatarId, c.storedAvatar) << where;
        EXPECT_EQ(Profile().avatarBackgroundId, c.storedBackground) << where;
        EXPECT_EQ(Profile().cachedAvatarId, c.cached) << where;
        EXPECT_EQ(isNew, c.isNew) << where;
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back(), std::make_pair(c.storedAvatar, c.storedBackground)) << where;
        EXPECT_EQ(File()["avatarId"], c.storedAvatar) << "saved: " << where;
    }
    // One event for each call, including the second row, which changes nothing: listeners must
    // cope with repeats.
    EXPECT_EQ(raised.size(), std::size(cases));

    // Back to the remembered avatar, which the server is told without a name.
    Profile().ReturnToCachedAvatar();
    // The cached id was kept raw as INT32_MIN, so it is reduced into the table again on the way
    // back.
    EXPECT_EQ(Profile().avatarId, GameLocalDatabase::Wrap(INT32_MIN, n));
    // The count covers the whole test, so a size of one also demands that the SetAvatarIds calls
    // above leave no edits in the queue. The ids travel as text here, while the file holds them as
    // numbers.
    const std::vector<Json> edits = testing::QueuedRequests(E_WssEndPoint::settings_update);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_FALSE(edits[0].contains("username"));
    EXPECT_EQ(edits[0]["avatar"], std::to_string(Profile().avatarId));
    EXPECT_EQ(edits[0]["avatar_background"], std::to_string(Profile().avatarBackgroundId));
}

TEST_F(UserProfileSOTest, NameCountryAndLanguage) {
    std::vector<std::string> names;
    auto subscription = UserProfileSO::OnChangeUsername.Subscribe(
        [&](const std::string& p_name) { names.push_back(p_name); });
    bool isNew = false;
    Profile().SetUsername("Ann", isNew);
    EXPECT_TRUE(isNew);
    Profile().SetUsername("Ann", isNew);
    EXPECT_FALSE(isNew) << "the same name is no change";
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Ann"})) << "but it is announced again";

    // A known code is kept in the case it was given. An unknown one does not leave the earlier
    // country in place: "XX" after "DE" leaves an empty code.
    for (const auto& [code, stored] : std::vector<std::pair<std::string, std::string>>{
             {"DE", "DE"}, {"XX", ""}, {"br", "br"}, {"xx", ""}, {"", ""}}) {
        Profile().SetCountry(code);
        EXPECT_EQ(Profile().CountryCode(), stored) << code;
        EXPECT_EQ(Profile().HasPlayerCountry(), !stored.empty()) << code;
    }
    // The loop's last row cleared the country, so it is set again. The name is looked up under the
    // lower-case code, "DE" giving the key country_de.
    Profile().SetCountry("DE");
    EXPECT_EQ(Profile().CountryName(), LocalizationManager::GetKeyValue("country_de"));

    // The answer goes from true to false once a code is stored, so callers must read true as "no
    // language chosen yet".
    EXPECT_TRUE(Profile().HasLanguageIsoCode());
    Profile().ChangeGameLanguage(E_GameLanguage::German);
    EXPECT_EQ(Profile().GameLanguageIsoCode(), "de");
    EXPECT_FALSE(Profile().HasLanguageIsoCode());
    EXPECT_EQ(Profile().GameLanguage(), E_GameLanguage::German);
    const std::vector<Json> sent = testing::QueuedRequests(E_WssEndPoint::settings_update);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["language"], "de");
}

TEST_F(UserProfileSOTest, PlayingSinceCountsWholeDaysOfAtLeastOneAndWholeHours) {
    // The argument is the time already played in seconds, not a date. Both results round down: 50
    // hours less a second is 49 hours but still 2 days, and 30 hours is 1 day. Zero seconds still
    // counts as day 1.
    const struct {
        int64_t seconds;
        float days;
        int32_t hours;
    } cases[] = {{0, 1, 0}, {30 * 3600, 1, 30}, {50 * 3600, 2, 50}, {50 * 3600 - 1, 2, 49}};
    for (const auto& c : cases) {
        Profile().SetPlayingSinceDate(c.seconds);
        EXPECT_EQ(Profile().PlayingSinceDays(), c.days) << c.seconds;
        EXPECT_EQ(Profile().PlayingSinceHours(), c.hours) << c.seconds;
    }
    // The loop's last row left 50 hours less one second, so a day later 73 whole hours have
    // passed.
    clock().AdvanceWall(platform::TimeSpan::FromHours(24));
    EXPECT_EQ(Profile().PlayingSinceHours(), 49 + 24) << "counted from the stored date";
}

TEST_F(UserProfileSOTest, ANewPlayerGetsANameOfEightDigitsAndAnAvatarOtherThanTheFirst) {
    // A fixed seed makes the draws repeat from run to run, so a failure can be reproduced.
    platform::Random::Seed(7);
    const std::regex name("User[1-9][0-9]{7}");
    for (int i = 0; i < 300; ++i) {
        Profile().SetInitialRandomInfo();
        ASSERT_TRUE(std::regex_match(Profile().username, name)) << Profile().username;
        ASSERT_GE(Profile().avatarId, 1);
        ASSERT_LT(Profile().avatarId, Avatars());
        ASSERT_GE(Profile().avatarBackgroundId, 0);
        ASSERT_LT(Profile().avatarBackgroundId, Backgrounds());
        ASSERT_EQ(Profile().PlayingSinceHours(), 0);
    }
    EXPECT_EQ(File()["username"], Profile().username) << "saved";

    // Comes last because it shrinks the live table that Avatars() reports on. The draw from 1 to
    // the last index is then empty, and avatar 0 has to be used.
    DataManager::GameLocalDatabase()->avatarsList.resize(1);
    Profile().SetInitialRandomInfo();
    EXPECT_EQ(Profile().avatarId, 0) << "a table of one avatar has no other to draw";
}

}  // namespace
}  // namespace gridlark
