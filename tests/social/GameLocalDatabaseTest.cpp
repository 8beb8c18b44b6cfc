// The art tables as the game ships them, and their lookups with ids from outside the tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "platform/render/Sprite.h"
#include "support/LogCapture.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

class GameLocalDatabaseTest : public testing::GameScreenFixture {
  protected:
    // Each test calls StartApp before its first use of this.
    GameLocalDatabase* art() { return DataManager::GameLocalDatabase(); }
};

// The counts are exact where the editor's pages must be full, and lower bounds where the tables
// may grow. Loading each picture also catches an entry whose file is missing or unreadable.
TEST_F(GameLocalDatabaseTest, TheShippedTablesFillTheProfileEditorsPagesAndEveryPictureLoads) {
    StartApp();
    EXPECT_EQ(art()->AvatarsMaxAmount(), 10 * 12) << "ten pages of twelve avatars";
    EXPECT_EQ(art()->AvatarBackgroundsMaxAmount(), 7 * 4) << "seven pages of four colours";
    EXPECT_EQ(art()->TrophiesMaxAmount(), 12);
    EXPECT_GE(art()->ClubColorsMaxAmount(), 1);
    EXPECT_GE(art()->ClubIconsMaxAmount(), 1);
    EXPECT_GE(art()->clubAutoLeaveList.size(), 2u);
    EXPECT_NE(std::find(art()->clubAutoLeaveList.begin(), art()->clubAutoLeaveList.end(), 7),
              art()->clubAutoLeaveList.end())
        << "every new club leaves after 7 days";
    EXPECT_EQ(art()->countryFlagsList.size(), static_cast<size_t>(kCountryISOCount));
    // The checks run left to right, so a missing sprite or surface gives false before its width is
    // read.
    const auto loads = [](std::shared_ptr<const platform::Sprite> p_sprite) {
        return p_sprite && p_sprite->surface && p_sprite->surface->w > 0;
    };
    for (int32_t i = 0; i < art()->AvatarsMaxAmount(); ++i)
        EXPECT_TRUE(loads(art()->GetAvatarSprite(i))) << i;
    // Trophies are numbered 1 to 12, unlike the other tables here, which count from 0.
    for (int32_t m = 1; m <= 12; ++m) EXPECT_TRUE(loads(art()->GetTrophySprite(m))) << m;
    for (int32_t i = 0; i < art()->ClubColorsMaxAmount(); ++i)
        EXPECT_TRUE(loads(art()->GetClubEmblemSprite(i)));
    for (int32_t i = 0; i < art()->ClubIconsMaxAmount(); ++i) EXPECT_TRUE(loads(art()->GetClubIconSprite(i)));
    for (const CountryFlagData& flag : art()->countryFlagsList)
        EXPECT_TRUE(loads(art()->GetCountrySprite(flag.countryISO))) << CountryISOText(flag.countryISO);
    // The unknown country must have a loadable picture too, since lookups that find no flag fall
    // back to it.
    EXPECT_TRUE(loads(art()->GetCountrySprite(E_CountryISO::unknown)));
}

TEST_F(GameLocalDatabaseTest, IdsFromOutsideTheTablesNeverReadPastThem) {
    struct Case {
        int32_t id, count, wrapped;
    };
    // Negative ids count back from the end: -121 in 120 leaves -1, which becomes 119. INT32_MIN in
    // 28 leaves -16, which becomes 12, and must get there without negating the id, which would
    // overflow. A count of 0 gives 0 instead of dividing by it.
    const Case cases[] = {{0, 120, 0},      {119, 120, 119},     {120, 120, 0}, {-1, 120, 119},
                          {-121, 120, 119}, {INT32_MIN, 28, 12}, {5, 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(GameLocalDatabase::Wrap(c.id, c.count), c.wrapped) << c.id;

    StartApp();
    // Made after StartApp, so start-up lines can't enter the count below.
    testing::LogCapture log;
    // Lookups do not wrap as the cases above do: 500 would wrap to 20, but the first avatar is
    // returned.
    EXPECT_EQ(art()->GetAvatarSprite(500), art()->GetAvatarSprite(0));
    EXPECT_EQ(art()->GetBackgroundColor(-4), art()->GetBackgroundColor(0));
    EXPECT_EQ(art()->GetTrophySprite(13), art()->GetTrophySprite(1));
    EXPECT_EQ(art()->GetClubEmblemColor(99), art()->GetClubEmblemColor(0));
    // Four bad ids against four good ones, so the exact count also proves that the good lookups
    // log nothing.
    EXPECT_EQ(log.Count("is outside the"), 4u) << "each bad lookup says so";
}

TEST_F(GameLocalDatabaseTest, FlagsAndAutoLeaveChoicesFollowTheirTables) {
    StartApp();
    EXPECT_EQ(CountryISOFromText("FR"), E_CountryISO::FR);
    EXPECT_EQ(CountryISOFromText("fr"), E_CountryISO::unknown) << "case counts";
    // Pins the enum's numbering: a country added or removed before ZW would shift it.
    EXPECT_EQ(static_cast<int32_t>(E_CountryISO::ZW), 250);
    // Two entries for one country and none for JP, to show which entry wins and what a missing one
    // gives.
    art()->countryFlagsList = {{E_CountryISO::FR, "art/flags/FR.png"},
                               {E_CountryISO::FR, "art/flags/DE.png"}};
    EXPECT_EQ(art()->GetCountrySprite(E_CountryISO::FR)->name, "art/flags/FR.png") << "the earlier entry";
    EXPECT_EQ(art()->GetCountrySprite(E_CountryISO::JP)->name, art()->unknownFlagSprite);
    EXPECT_EQ(art()->GetCountrySprite(E_CountryISO::unknown)->name, art()->unknownFlagSprite);

    // The repeated 3 tells the last match, index 3, from the first, index 1. A count that is not
    // in the list also gives index 1, whatever that entry holds.
    art()->clubAutoLeaveList = {0, 3, 7, 3};
    EXPECT_EQ(art()->AutoLeaveIndexOf(3), 3) << "the last equal entry";
    EXPECT_EQ(art()->AutoLeaveIndexOf(5), 1) << "a count not offered";
    EXPECT_EQ(art()->AutoLeaveText(0), "NEVER");
    // The argument is an index into the list, not a number of days: index 2 holds 7.
    EXPECT_EQ(art()->AutoLeaveText(2), "7 days");
}

TEST_F(GameLocalDatabaseTest, AnUnusableTableFileKeepsTheTablesItHas) {
    StartApp();
    testing::LogCapture log;
    const int32_t avatars = art()->AvatarsMaxAmount();
    // In turn: no JSON, JSON that is no object, an avatar list without the other tables, and
    // avatars that are not strings. The third shows that nothing is taken in part: its one valid
    // avatar must not replace the shipped ones.
    for (const char* text : {"not json", "[]", R"({"avatarsList":["a.png"]})",
                             R"({"avatarsList":[1,2],"backgroundColorsList":["#FFFFFF"]})"}) {
        EXPECT_FALSE(art()->ReadTables(text)) << text;
        EXPECT_EQ(art()->AvatarsMaxAmount(), avatars) << text;
    }
    EXPECT_EQ(log.Count("[GameLocalDatabase] The art tables"), 4u);
}

}  // namespace
}  // namespace gridlark
