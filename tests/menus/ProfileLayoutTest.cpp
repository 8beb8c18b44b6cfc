// The own profile and another player's on phones, a tablet and a landscape window: every part of the
// header, the tabs and the statistics lies on the screen, the award slots of a year sit inside the awards
// area without overlapping, and each view is left as a screenshot to look at.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameScreenFixture.h"
#include "foundation/ScreensManager.h"
#include "menus/EditProfileScreenController.h"
#include "menus/OtherProfileScreenController.h"
#include "menus/ProfileScreenController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/OtherUserProfileSO.h"
#include "services/UserProgressSO.h"
#include "support/ScreenBox.h"
#include "support/ScreenshotPath.h"

namespace gridlark {
namespace {

using platform::Json;
using testing::ScreenBox;
using testing::ScreenBoxOf;

// Runs one long walk through the profile screens once per window size, measuring screen boxes and
// saving pictures. The size reaches the fixture's constructor, so the app exists at that size
// before the test body starts. The walk goes from the own profile to the edit page, then closes
// all screens and opens another player's profile on a made-up server reply. The box checks can
// fail the test, while the pictures are only written and not compared with anything.
struct WindowSize {
    int width, height;
};

class ProfileLayoutTest : public testing::GameScreenFixture,
                          public ::testing::WithParamInterface<WindowSize> {
  protected:
    ProfileLayoutTest() : GameScreenFixture(true, GetParam().width, GetParam().height) {}

    // The size is part of the name, so the four runs don't overwrite each other: the own profile
    // at 540 by 960 becomes profile-own-540x960.png.
    std::string Name(const char* p_view) const {
        return fmt::format("profile-{}-{}x{}.png", p_view, GetParam().width, GetParam().height);
    }
    // Allows one pixel of rounding at each edge: in a window 540 wide the box may reach from -1 to
    // 541. These are EXPECTs, so one run reports each part that sticks out, by the name passed in.
    void ExpectOnScreen(platform::GameObject* p_object, const std::string& p_what) {
        const ScreenBox box = ScreenBoxOf(p_object);
        EXPECT_GE(box.left, -1) << p_what;
        EXPECT_GE(box.top, -1) << p_what;
        EXPECT_LE(box.right, GetParam().width + 1) << p_what;
        EXPECT_LE(box.bottom, GetParam().height + 1) << p_what;
    }
    void ExpectHeaderAndTabsOnScreen(const ProfileHeader& p_header, const ProfileTabs& p_tabs) {
        for (platform::GameObject* part : std::initializer_list<platform::GameObject*>{
                 p_header.root, p_header.avatarBackground->gameObject(), p_header.usernameLabel->gameObject(),
                 p_header.experienceLabel->gameObject(), p_tabs.statisticsTab->gameObject(),
                 p_tabs.awardTab->gameObject()})
            ExpectOnScreen(part, part->name());
        // Lying on the screen isn't enough for these two, since a long name could still run under
        // the avatar.
        EXPECT_FALSE(ScreenBoxOf(p_header.avatarBackground->gameObject())
                         .Overlaps(ScreenBoxOf(p_header.usernameLabel->gameObject())));
    }
    // The shown slots lie side by side inside the awards area's width.
    void ExpectSlotsApart(AwardTabManager* p_awards) {
        // Only the left and right edges are held to this area; nothing is checked about how far
        // the slots reach downwards.
        const ScreenBox area = ScreenBoxOf(p_awards->scroll->gameObject());
        for (int32_t i = 0; i < p_awards->ShownSlots(); ++i) {
            const ScreenBox slot = ScreenBoxOf(p_awards->slots[static_cast<size_t>(i)]);
            EXPECT_GE(slot.left, area.left - 1) << i;
            EXPECT_LE(slot.right, area.right + 1) << i;
            // Each slot is compared with the one before it, so slot 0 has nothing to compare with.
            if (i > 0)
                EXPECT_FALSE(slot.Overlaps(ScreenBoxOf(p_awards->slots[static_cast<size_t>(i - 1)]))) << i;
        }
    }
    void Shoot(const char* p_view) {
        // Lets running animations settle before the picture is taken.
        app().Advance(0.5);
        app().engine().MarkDirty();
        // Fails only when the picture can't be taken or saved; how it looks is left to a person.
        ASSERT_TRUE(app().Screenshot(testing::ScreenshotPath(Name(p_view)).string()));
    }
};

TEST_P(ProfileLayoutTest, TheProfilesFitTheWindow) {
    StartApp();
    UserProgressSO& progress = *DataManager::UserProgress();
    // One started and won game gives the statistics something other than zeros to draw.
    progress.AddGameStarted(E_SudokuType::normal, E_SudokuDifficulty::easy);
    progress.AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 120);
    ScreensManager::Instance->ShowScreen(E_ScreenName::Profile);
    auto* own = ScreensManager::Instance->GetScreen<ProfileScreenController>(E_ScreenName::Profile);
    ASSERT_TRUE(own->IsScreenOpen());
    app().Advance(0.5);
    ExpectHeaderAndTabsOnScreen(own->header, own->tabs);
    ExpectOnScreen(own->_statisticsTabManager->statisticsControlLabel->gameObject(), "page title");
    ExpectOnScreen(own->_statisticsTabManager->rows[0], "first row");
    Shoot("own");
    ScreensManager::Instance->ShowScreen(E_ScreenName::EditProfile);
    auto* edit = ScreensManager::Instance->GetScreen<EditProfileScreenController>(E_ScreenName::EditProfile);
    ASSERT_TRUE(edit->IsScreenOpen());
    app().Advance(0.5);
    for (const EditProfileAvatarSlot& slot : edit->avatarButtonsList)
        ExpectOnScreen(slot.groupObject, "avatar slot");
    for (platform::Button* page :
         {edit->avatarsLeftButton, edit->avatarsRightButton, edit->colorsLeftButton, edit->colorsRightButton})
        ExpectOnScreen(page->gameObject(), page->gameObject()->name());
    ExpectOnScreen(edit->nicknameInputField->gameObject(), "name field");
    // Every part above the bottom menu once scrolled to (the menu stays under full pages).
    const float menuTop = ScreenBoxOf(Find("MasterCanvas/SafeArea/BottomMenu")).top;
    // Screen boxes count downwards from the top, so a bottom edge at or above the menu has the
    // smaller or equal number.
    EXPECT_LE(ScreenBoxOf(edit->avatarButtonsList[0].groupObject).bottom, menuTop);
    Shoot("edit");
    // Position 0 is the lower end of the page, so this second picture shows the part reached by
    // scrolling.
    edit->screenObject->GetComponentInChildren<platform::ScrollRect>()->SetVerticalNormalizedPosition(0);
    Shoot("edit-scrolled");

    // Taken from the app's clock, so the trophies and medals below fall in the current and the
    // previous year whenever the test runs.
    const int year = app().clock().Now().Year();
    // The long name with markup in it is the hard case for the header: the label must stay on the
    // screen and clear of the avatar.
    Json reply = {{"username", "Mira <b>Longname</b> the Third"},
                  {"avatar", 3},
                  {"avatar_background", 2},
                  {"country", "de"},
                  {"experience", 123456},
                  {"club_id", 9},
                  {"club_name", "Night Owls"},
                  {"club_color", 1},
                  {"club_icon", 2}};
    Json statistics = Json::array();
    // Five entries, from 10 started and 5 won up to 14 started and 9 won.
    for (int i = 0; i < 5; ++i) statistics.push_back({{"games_started", 10 + i}, {"games_won", 5 + i}});
    statistics[4]["trophies_won"] = 2;
    // Trophies are written as year and month without padding. In 2026 this gives 2026-1 and
    // 2025-2, one on each of the two years.
    statistics[4]["trophies"] = {fmt::format("{}-1", year), fmt::format("{}-2", year - 1)};
    reply["statistics"] = statistics;
    // Medals are written as year, dot, week: weeks 3 and 9 of the current year. The slot count of
    // 2 at the end rests on these two entries.
    reply["roadmap_medals"] = {{{"week", fmt::format("{}.3", year)}, {"medal", "gold"}},
                               {{"week", fmt::format("{}.9", year)}, {"medal", "bronze"}}};
    // Clears the own profile and the edit page away, so the other profile is measured and pictured
    // without them.
    ScreensManager::Instance->CloseAllScreens();
    ScreensManager::Instance->ShowScreen(E_ScreenName::OtherPlayerProfile);
    // The data arrives after the screen is open, as a server reply would. Loading must be over as
    // soon as this call returns, because no frame runs before the check.
    DataManager::OtherUserProfile()->SetProfileData(reply);
    auto* other =
        ScreensManager::Instance->GetScreen<OtherProfileScreenController>(E_ScreenName::OtherPlayerProfile);
    ASSERT_FALSE(other->IsLoading());
    app().Advance(0.5);
    ExpectHeaderAndTabsOnScreen(other->header, other->tabs);
    ExpectOnScreen(other->header.clubInfoGroup, "club");
    Shoot("other");

    other->ButtonChangeTab(1);
    other->_awardTabManager->ButtonLeftControl();  // last year: twelve months
    app().Advance(0.5);
    // A past year shows twelve months, trophy or not, except 2022 with eleven. With the clock in
    // 2026 the view is on 2025 and twelve are expected; with the clock in 2023 it would be on
    // 2022.
    EXPECT_EQ(other->_awardTabManager->ShownSlots(), year - 1 == 2022 ? 11 : 12);
    ExpectSlotsApart(other->_awardTabManager);
    ExpectOnScreen(other->_awardTabManager->yearLabel->gameObject(), "year");
    Shoot("other-trophies");
    other->_awardTabManager->ButtonRightAwardType();
    // Steps towards later years until the button is disabled, which ends the loop on the newest
    // page, where the two medals are.
    while (other->_awardTabManager->rightControlBTN->interactable())
        other->_awardTabManager->ButtonRightControl();
    app().Advance(0.5);
    // Unlike the months, weeks without a medal take no slot, so two medals give two slots.
    EXPECT_EQ(other->_awardTabManager->ShownSlots(), 2);
    ExpectSlotsApart(other->_awardTabManager);
    Shoot("other-medals");
}

// Two phone shapes, a tablet and a landscape window; the test body runs once for each.
INSTANTIATE_TEST_SUITE_P(Sizes, ProfileLayoutTest,
                         ::testing::Values(WindowSize{540, 960}, WindowSize{540, 1170}, WindowSize{768, 1024},
                                           WindowSize{1024, 768}),
                         [](const ::testing::TestParamInfo<WindowSize>& p_info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, so the size is joined by an x,
                             // as in 540x960.
                             return fmt::format("{}x{}", p_info.param.width, p_info.param.height);
                         });

}  // namespace
}  // namespace gridlark
