// The settings page in the shipped game: reached from the dashboard's settings button, every switch
// flips its option, saves it, reports it with its key and keeps it after a restart; the three local
// switches show only outside the control groups; the back key closes the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AutomaticAutocompleteSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/SettingsSO.h"
#include "menus/SettingsScreenController.h"
#include "menus/SettingsSwitchController.h"
#include "platform/core/RectTransform.h"
#include "platform/device/Device.h"
#include "platform/ui/ScrollRect.h"
#include "support/QueuedRequests.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

using T = E_SwitchType;

// Drives the settings page through taps on real rows and compares four things for each switch: the
// stored option, the drawn state, the queued server report and the state after a restart. A table
// of switches feeds the main test, and its order is shared with the list of expected values. The
// A/B groups are forced before the page is opened, because they decide whether the three local
// rows show. Other tests cover the pause over a running game, rows that depend on the screen
// catalog, the mistake limit note and the account rows per platform.
const std::string kSettingsButton = "MasterCanvas/SafeArea/TopBar/Settings";
// Ends in a slash because row names are appended to it directly.
const std::string kRows = "MasterCanvas/SafeArea/Screens/SettingsScreen/Content/Body/Scroll/Content/";

// Ties a row's object name to the option it flips and to the key its report carries.
struct SwitchCase {
    const char* row;
    T type;
    const char* reportedKey;  // empty for a switch kept on the device only
};
// Order matters: the restart check reads the saved values by the same index, and index 14 must
// stay the automatic autocomplete row.
const SwitchCase kSwitches[] = {
    {"Switch_sound_effects", T::soundEffects, "sound_fx"},
    {"Switch_vibrations", T::vibrations, "vibrations"},
    {"Switch_dark_mode", T::darkMode, "dark_mode"},
    {"Switch_push_notifications", T::pushNotifications, "push_notifications"},
    {"Switch_timer", T::timer, "show_time"},
    {"Switch_display_experience", T::displayExperience, "show_scores"},
    {"Switch_display_score", T::displayScore, ""},
    {"Switch_mistake_limit", T::mistakeLimit, "limit_mistakes"},
    {"Switch_hide_used_numbers", T::hideUsedNumbers, "hide_candidates"},
    {"Switch_highlight_areas", T::highlightAreas, "highlight_cells"},
    {"Switch_highlight_identical_numbers", T::HighlightIdenticalNumbers, "highlight_numbers"},
    {"Switch_auto_remove_notes", T::autoRemoveNotes, "autoremove_notes"},
    {"Switch_lightning_mode", T::lightningMode, "lightning_mode"},
    {"Switch_magic_note", T::magicNote, "magic_note"},
    {"Switch_automatic_autocomplete", T::automaticAutoComplete, ""},
    {"Switch_sudoku_streak_counter", T::sudokuStreakCounter, ""},
};
// The same three rows that have an empty report key in the table above; a new local switch belongs
// in both lists.
constexpr const char* kLocalRows[] = {"Switch_display_score", "Switch_automatic_autocomplete",
                                      "Switch_sudoku_streak_counter"};

class SettingsScreenTest : public GameScreenFixture {
  protected:
    SettingsScreenController* Settings() {
        return ScreensManager::Instance->GetScreen<SettingsScreenController>(E_ScreenName::Settings);
    }
    // Works from the dashboard and over a running game alike, since the button sits in the top
    // bar. The last check keeps a test from going on with some other screen in front.
    void OpenSettings() {
        platform::GameObject* button = Find(kSettingsButton);
        ASSERT_TRUE(button->activeInHierarchy()) << "the settings button shows from the first start";
        ASSERT_TRUE(app().Click(button));
        app().RunFrames(3);
        ASSERT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Settings));
    }
    // Scrolls the page until the row is in view, as a player's drag would.
    void ScrollTo(platform::GameObject* p_row) {
        platform::RectTransform& content = *Settings()->screenContentRectTransform;
        // Rows lie at negative y below the top of the content, so moving the content up by that
        // distance less 200 leaves the row 200 under the top. A row at -1000 puts the content at
        // 800.
        content.SetAnchoredPosition({0, -p_row->rectTransform().anchoredPosition().y - 200});
        // The click is aimed at where the row is drawn, so the move must have taken effect first.
        app().RunFrames(2);
    }
    // One experiment for each local switch. Group A is the control group, which hides the row; B
    // shows it. Call it before opening the page.
    void ForceVariants(const std::string& p_group) {
        for (E_ABType type :
             {E_ABType::AutomaticAutoComplete, E_ABType::SudokuStreakCounter, E_ABType::ScoreSystem})
            DataManager::ABTest()->ForceAB(static_cast<int32_t>(type), p_group);
    }
    SettingsSwitchController* Row(const char* p_row) {
        return Find(kRows + p_row)->GetComponent<SettingsSwitchController>();
    }
};

TEST_F(SettingsScreenTest, EverySwitchIsSavedReportedAndKeptAfterARestart) {
    StartApp();
    ForceVariants("B");
    OpenSettings();
    std::vector<bool> expected;
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.row);
        SettingsSwitchController* row = Row(c.row);
        ASSERT_TRUE(row->gameObject()->activeInHierarchy())
            << "outside the control groups every switch shows";
        // The starting value is read and not assumed, so the test holds whatever an option's
        // default is.
        const bool before = SettingsSwitchController::Value(c.type);
        EXPECT_EQ(row->IsDrawnOn(), before) << "drawn as stored";
        // Reports pile up in the queue over the loop, so only the growth caused by this tap
        // counts.
        const size_t reportsBefore = QueuedRequests(E_WssEndPoint::settings_update).size();
        ScrollTo(row->gameObject());
        ASSERT_TRUE(app().Click(row->gameObject()));
        app().RunFrames(2);
        EXPECT_EQ(SettingsSwitchController::Value(c.type), !before);
        EXPECT_EQ(row->IsDrawnOn(), !before);
        const std::vector<platform::Json> reports = QueuedRequests(E_WssEndPoint::settings_update);
        // Looks at the first character of the key: an empty key ends at once, which marks a local
        // switch.
        if (*c.reportedKey) {
            ASSERT_EQ(reports.size(), reportsBefore + 1);
            // The report carries the new state as text, not as a number or a boolean: a switch
            // that was on sends "0".
            EXPECT_EQ(reports.back()[c.reportedKey], before ? "0" : "1");
        } else {
            EXPECT_EQ(reports.size(), reportsBefore) << "a local switch is not reported";
        }
        // Gathered in table order, one value per switch, to be compared by index after the
        // restart.
        expected.push_back(!before);
    }

    // The groups aren't forced again after the restart, and the loop below compares only the
    // stored value and the drawing, not whether a row shows.
    RestartApp();
    OpenSettings();
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        SCOPED_TRACE(kSwitches[i].row);
        EXPECT_EQ(SettingsSwitchController::Value(kSwitches[i].type), expected[i]) << "kept after a restart";
        EXPECT_EQ(Row(kSwitches[i].row)->IsDrawnOn(), expected[i]);
    }
    // The feature's own object must agree with the switch, not just the stored option. 14 is that
    // switch's place in the table.
    EXPECT_TRUE(DataManager::AutomaticAutocomplete()->IsAutocompleteActive() == expected[14]);

    app().PressBack();
    app().RunFrames(3);
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Settings))
        << "the back key closes it";
    EXPECT_TRUE(ScreensManager::Instance->AreAllScreensClosed());
    EXPECT_TRUE(Find(kSettingsButton)->activeInHierarchy()) << "back on the dashboard";
}

TEST_F(SettingsScreenTest, TheLocalSwitchesShowOnlyOutsideTheControlGroups) {
    StartApp();
    ForceVariants("A");
    OpenSettings();
    // The page height with the three rows hidden is the base for the comparison at the end.
    const float controlHeight = Settings()->screenContentRectTransform->sizeDelta().y;
    for (const char* row : kLocalRows) EXPECT_FALSE(Find(kRows + row)->activeInHierarchy()) << row;
    // The page is closed before the groups change, so that opening it again lays the rows out for
    // the new group.
    ASSERT_TRUE(app().Click(Find("MasterCanvas/SafeArea/Screens/SettingsScreen/Content/Header/Close")));
    app().RunFrames(3);
    EXPECT_FALSE(ScreensManager::Instance->IsScreenAtQueue(E_ScreenName::Settings)) << "the close button";

    ForceVariants("B");
    OpenSettings();
    for (const char* row : kLocalRows) EXPECT_TRUE(Find(kRows + row)->activeInHierarchy()) << row;
    // The hidden rows must take no space in the control group; otherwise the growth would be less
    // than three row heights.
    EXPECT_FLOAT_EQ(Settings()->screenContentRectTransform->sizeDelta().y,
                    controlHeight + 3 * SettingsScreenController::SWITCH_HEIGHT)
        << "each shown local switch adds one row";
}

TEST_F(SettingsScreenTest, OverAGameThePageStopsTheClockUntilItCloses) {
    StartApp();
    StartNewGame();
    // Makes sure the pause seen next comes from the settings page and wasn't there already.
    ASSERT_FALSE(game()->IsGamePaused());
    OpenSettings();
    EXPECT_TRUE(game()->IsGamePaused());
    app().PressBack();
    app().RunFrames(3);
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Game));
    EXPECT_FALSE(game()->IsGamePaused());
}

TEST_F(SettingsScreenTest, RowsToScreensNotInTheGameStayHidden) {
    StartApp();
    OpenSettings();
    EXPECT_TRUE(Find(kRows + "HowToPlay")->activeInHierarchy());
    EXPECT_TRUE(Find(kRows + "Language")->activeInHierarchy());
    // Compared with the catalog and not with a fixed answer, so the test holds both with and
    // without a privacy screen.
    EXPECT_EQ(Find(kRows + "Privacy")->activeInHierarchy(),
              ScreenCatalog::Find(E_ScreenName::PrivacyOptions) != nullptr);
    ScrollTo(Find(kRows + "HowToPlay"));
    ASSERT_TRUE(app().Click(Find(kRows + "HowToPlay")));
    app().RunFrames(3);
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::HowToPlay));
}

// Turning the mistake limit on during a game that already went past three mistakes explains that the
// game stays without a limit; turning it off, or on during a game within the limit, says nothing.
TEST_F(SettingsScreenTest, TheMistakeLimitNoteShowsOnlyForAGamePastTheLimit) {
    StartApp();
    // Starts from a known state: the limit is off, whatever the default is.
    if (DataManager::Settings()->AllowMistakeLimit()) DataManager::Settings()->SwitchMistakeLimit();
    StartNewGame();
    OpenSettings();
    ScreenBase* note = Settings()->mistakesBlockedPopup;
    platform::GameObject* row = Find(kRows + "Switch_mistake_limit");
    ScrollTo(row);
    // The taps alternate: this one turns the limit on, the next one off again. The limit must be
    // off before the mistakes are made, so that the game runs on past the third.
    ASSERT_TRUE(app().Click(row));
    EXPECT_FALSE(note->IsScreenOpen()) << "the game is within the limit";
    ASSERT_TRUE(app().Click(row));
    app().PressBack();
    app().RunFrames(3);

    MakeMistakes(3);
    // The state the note depends on: this game has gone past the limit, so turning the limit on
    // can't apply to it.
    ASSERT_TRUE(game()->AreMistakesBlocked());
    OpenSettings();
    ScrollTo(row);
    // The third tap turns the limit on again, now with the game past it, and this time the note
    // opens.
    ASSERT_TRUE(app().Click(row));
    ASSERT_TRUE(note->IsScreenOpen());
    // Close the note first, so that the row can be tapped again and a second note would be
    // noticed.
    ASSERT_TRUE(app().Click(note->gameObject()->Find("Content/Card/Close")));
    EXPECT_FALSE(note->IsScreenOpen());
    ASSERT_TRUE(app().Click(row));
    EXPECT_FALSE(note->IsScreenOpen()) << "turning the limit off says nothing";
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Settings));
}

// Which account rows the page offers: the device's platform sign-in, and on a desktop each provider
// whose stand-in the settings script.
TEST_F(SettingsScreenTest, TheAccountRowsFollowTheDevicesSignIn) {
    using platform::Json;
    using K = platform::PlatformKind;
    const Json google = {{"google", Json::object()}};
    const Json apple = {{"apple", Json::object()}};
    const Json both = {{"google", Json::object()}, {"apple", Json::object()}};
    // Unlike a missing entry, this one is there but says that sign-in isn't supported, and the row
    // must stay hidden even on iOS.
    const Json noApple = {{"apple", {{"supported", false}}}};
    const struct {
        const char* name;
        K kind;
        Json signIn;
        bool google, apple;
    } cases[] = {
        {"Android", K::Android, both, true, false},
        {"iOS", K::IOS, both, false, true},
        {"iOS without support", K::IOS, noApple, false, false},
        {"desktop without stand-ins", K::Desktop, Json::object(), false, false},
        {"desktop with Google", K::Desktop, google, true, false},
        {"desktop with Apple", K::Desktop, apple, false, true},
        {"desktop with both", K::Desktop, both, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh app: platform and outcomes are set after the app is made and
        // before it starts.
        RecreateApp();
        platform::Device::SetPlatform(c.kind);
        AppSettings::SetStandInOutcomes({{"signIn", c.signIn}});
        StartApp();
        OpenSettings();
        EXPECT_EQ(Find(kRows + "GoogleAuth")->activeInHierarchy(), c.google);
        EXPECT_EQ(Find(kRows + "AppleAuth")->activeInHierarchy(), c.apple);
        // Looks at the row's own flag, so a hidden parent can't make the check pass by itself.
        EXPECT_FALSE(Find(kRows + "GoogleRevoke")->activeSelf()) << "nothing is linked yet";
        EXPECT_FALSE(Find(kRows + "AppleRevoke")->activeSelf());
        // The heading goes with the rows: one offered provider is enough to show it, none hides
        // it.
        EXPECT_EQ(Find(kRows + "Heading_settings_account")->activeSelf(), c.google || c.apple);
    }
    platform::Device::SetPlatform(K::Desktop);
    AppSettings::Reload();
}

}  // namespace
}  // namespace gridlark::testing
