// The developer panel of a Development start, driven by taps through the shipped game: fake wins that
// the tutorial catches up with at the next dashboard load, a forced experiment, the wall clock's move,
// the win-streak switch and its next gift, the roadmap grid and its next prize, the ad debugger, the wipe
// and restart; and a production start without any of it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/AppSettings.h"
#include "foundation/E_SudokuDifficulty.h"
#include "foundation/GameManager.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/UIElementHighlighter.h"
#include "menus/RoadmapDevToolsCellview.h"
#include "menus/RoadmapDevToolsScroller.h"
#include "menus/SettingsDevToolsManager.h"
#include "menus/TutorialScreenController.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/StatisticsData.h"
#include "services/TutorialSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "support/QueuedRequests.h"
#include "support/ScreenBox.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark::testing {
namespace {

using platform::TimeSpan;

// Works the developer panel through its own fields and buttons, then checks the effect in the
// panel's message lines, in the data stores and in the queued server requests. StartApp comes
// first, then OpenPanel, and only then Type and Tap, which address controls by their path below
// the panel's content. What shows only after a load, such as a tutorial introduction, is reached
// with ToTheNextDashboard, which restarts the game while the stores keep their progress. Counts of
// requests and balances are mostly compared with a value taken before the tap, because a new
// player's start may already have changed them.
class DevToolsTest : public GameScreenFixture {
  protected:
    inline static const std::string kButton = "MasterCanvas/SafeArea/DashboardCenter/DevToolsButton";
    inline static const std::string kPanel = "MasterCanvas/SafeArea/DevTools/Panel";
    // Built from kPanel, so it has to stay below it: these statics are initialized in the order
    // they are declared.
    inline static const std::string kContent = kPanel + "/Card/Scroll/Content/";

    void OpenPanel() {
        ASSERT_TRUE(app().Click(Find(kButton)));
        ASSERT_TRUE(Find(kPanel)->activeInHierarchy());
    }
    // Puts the whole text into the field at once. A field keeps its text between taps, so a test
    // that types one field again can leave the others as they are.
    void Type(const std::string& p_field, const std::string& p_text) {
        Find(kContent + p_field)->GetComponent<platform::InputField>()->SetText(p_text);
    }
    void Tap(const std::string& p_button) { ASSERT_TRUE(app().Click(Find(kContent + p_button))); }
    // The label sits in a child named Text, so p_line names its parent: "WinStreakStatus/Pill"
    // reads the object "WinStreakStatus/Pill/Text".
    std::string TextOf(const std::string& p_line) {
        return Find(kContent + p_line + "/Text")->GetComponent<platform::Text>()->text();
    }
    // Brings the panel's last sections into view.
    void ScrollToTheEnd() {
        Find(kPanel + "/Card/Scroll")->GetComponent<platform::ScrollRect>()->SetVerticalNormalizedPosition(0);
        // The frames let the scrolled content settle before anything in it is looked up.
        app().RunFrames(2);
    }
    void ToTheNextDashboard() {
        GameManager::RestartGame();
        // Steps one frame at a time and gives up after 600, so a load that hangs fails on the
        // assertion below instead of looping forever. The loop relies on RestartGame having left
        // the dashboard scene when it returns; otherwise it would end at once.
        for (int i = 0; i < 600 && Scene() != "Scene_Dashboard"; ++i) app().RunFrames(1);
        ASSERT_EQ(Scene(), "Scene_Dashboard");
        app().RunFrames(2);
    }
};

// The development start comes first as a control: it proves that the two paths are right, so
// finding nothing at them in production means that the objects are absent and not merely renamed.
TEST_F(DevToolsTest, AProductionStartHasNeitherTheButtonNorThePanel) {
    StartApp();
    EXPECT_TRUE(Find(kButton)->activeInHierarchy()) << "a development start shows the button";
    EXPECT_FALSE(Find(kPanel)->activeInHierarchy()) << "and the panel waits closed";

    // The environment is set before the restart because the choice to build the tools is checked
    // on a fresh start, not on a running one.
    AppSettings::SetEnvironment(E_GameEnvironment::Production);
    RestartApp();
    EXPECT_EQ(app().engine().scenes().Find(kButton), nullptr);
    EXPECT_EQ(app().engine().scenes().Find("MasterCanvas/SafeArea/DevTools"), nullptr);
    // Searching by component as well would also find a panel that was kept under another name.
    EXPECT_TRUE(Find("MasterCanvas")->GetComponentsInChildren<SettingsDevToolsManager>(true).empty());
}

TEST_F(DevToolsTest, TenFakeWinsReachTheTenthWinsTutorialStepAtOnce) {
    StartApp();
    OpenPanel();
    Type("Wins/GamesInput", "10");
    Tap("Wins/RecordWins");
    UserProgressSO* progress = DataManager::UserProgress();
    EXPECT_EQ(progress->TotalCompletedGames(), 10);
    EXPECT_EQ(DataManager::Tutorial()->currentTutorialStep, 6) << "the step of a tenth win: bombs";
    EXPECT_EQ(TextOf("WinsMessage"), "10 wins recorded, 10 in all; tutorial step 6");
    // Each fake win queues a start and a completion like a played game, so ten wins must leave ten
    // of both. The values are sent as strings, hence "1" and not 1.
    const auto starts = QueuedRequests(E_WssEndPoint::level_start);
    const auto completes = QueuedRequests(E_WssEndPoint::level_complete);
    ASSERT_EQ(starts.size(), 10u);
    ASSERT_EQ(completes.size(), 10u);
    EXPECT_EQ(starts[0]["level"], "1");
    EXPECT_EQ(completes[0]["time"], "10");
    EXPECT_EQ(completes[0]["experience"], "25");
    EXPECT_EQ(completes[0]["mistakes"], "0");

    ToTheNextDashboard();
    // The step reached at the tap must survive the load, which works out the tutorial state for
    // itself: a jump that only the panel knew of would show here.
    EXPECT_EQ(DataManager::Tutorial()->currentTutorialStep, 6) << "and the next dashboard load agrees";
    EXPECT_TRUE(DataManager::Tutorial()->IsClubsUnlocked());
}

// A fresh player's first fake win moves the tutorial as a first solved board does: the next dashboard
// brings the daily challenge's introduction rather than skipping it.
TEST_F(DevToolsTest, AFreshPlayersFirstFakeWinBringsTheDailyChallengesIntroduction) {
    StartApp();
    OpenPanel();
    Type("Wins/GamesInput", "1");
    Tap("Wins/RecordWins");
    // The pointer is used again after the restart below, so it relies on the tutorial store
    // outliving the scene.
    TutorialSO* tutorial = DataManager::Tutorial();
    EXPECT_EQ(tutorial->currentTutorialStep, 1);
    EXPECT_EQ(TextOf("WinsMessage"), "1 wins recorded, 1 in all; tutorial step 1");
    EXPECT_TRUE(tutorial->CanShowDailyChallengeIntroduction());

    ToTheNextDashboard();
    EXPECT_EQ(tutorial->currentTutorialStep, 1) << "the dashboard load keeps the introduction pending";
    EXPECT_EQ(tutorial->tutorialStepToShow, E_TutorialStep::dailyChallenge);
    EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::Tutorial));

    // The daily challenge box is lifted over the dimming with the card above it; a tap on it ends the
    // introduction.
    app().Advance(0.5);
    auto* overlay = ScreensManager::Instance->GetScreen<TutorialScreenController>(E_ScreenName::Tutorial);
    TutorialScreenController::IntroductionView& view = overlay->View(E_TutorialStep::dailyChallenge);
    ASSERT_NE(view.highlighter, nullptr);
    EXPECT_TRUE(view.highlighter->IsHighlighted());
    const std::string box = "MasterCanvas/SafeArea/DashboardCenter/DailyChallengeBox";
    const ScreenBox card = ScreenBoxOf(view.card->gameObject());
    // Screen coordinates grow downwards, so the card is above the box when its bottom is not
    // greater than the box's top. The 1 allows for rounding.
    EXPECT_LE(card.bottom, ScreenBoxOf(Find(box)).top + 1) << "the card stands above the box";
    EXPECT_GE(card.top, 0);
    // The tap goes to the box itself while the tutorial screen is open, so it also proves that the
    // dimming doesn't swallow touches on the lifted box.
    ASSERT_TRUE(app().Click(Find(box)));
    app().RunFrames(2);
    EXPECT_FALSE(tutorial->CanShowDailyChallengeIntroduction());
    EXPECT_FALSE(view.highlighter->IsHighlighted());
}

// Fake wins count as solved boards do: started and won games, flawless wins and the player's experience,
// so that the profile's statistics and the dashboard's experience agree with the wins.
TEST_F(DevToolsTest, FakeWinsFillTheStatisticsAndTheExperienceAsWinsDo) {
    StartApp();
    // Taken before the wins, so that the check at the end sees only what they add: 3 wins at 25
    // each make 75.
    const int32_t experience = DataManager::UserInventory()->Experience();
    OpenPanel();
    Type("Wins/GamesInput", "3");
    Tap("Wins/RecordWins");
    // Fake wins are booked as normal games of easy difficulty. The pointer stays null if no such
    // entry exists, and the assertion after the loop stops the test before it is read.
    const StatisticsData* easy = nullptr;
    for (const auto& entry : DataManager::UserProgress()->StatisticsDataList())
        if (entry->sudokuType == E_SudokuType::normal && entry->sudokuDifficulty == E_SudokuDifficulty::easy)
            easy = entry.get();
    ASSERT_NE(easy, nullptr);
    EXPECT_EQ(easy->gamesStarted, 3);
    EXPECT_EQ(easy->gamesWon, 3);
    EXPECT_EQ(easy->winsWithoutMistakes, 3);
    EXPECT_EQ(DataManager::UserInventory()->Experience(), experience + 3 * 25);
}

// The button stays clear of the top bar and the sidebars, also once the balance widens for the shop
// button and a large number.
TEST_F(DevToolsTest, TheButtonStaysClearOfTheBarAndTheSidebars) {
    StartApp();
    OpenPanel();
    // Ten wins bring the tutorial to a step where more of the dashboard is unlocked, so the button
    // is measured among more neighbours than a new player has.
    Type("Wins/GamesInput", "10");
    Tap("Wins/RecordWins");
    ToTheNextDashboard();
    DataManager::UserInventory()->ModifyCoinsValue(9'000'000, true);
    app().Advance(3);
    // The shop button must really be there, or the test would measure a narrower balance than the
    // one it is about.
    ASSERT_TRUE(Find("MasterCanvas/SafeArea/TopBar/Coins/Shop")->activeInHierarchy());
    const ScreenBox button = ScreenBoxOf(Find(kButton));
    for (const char* other :
         {"TopBar/Coins", "TopBar/Settings", "TopBar/Features/Invite", "TopBar/Features/MoreGames",
          "TopBar/Features/SignIn", "TopBar/Profile/Avatar", "DashboardCenter/Emblem",
          "DashboardCenter/EventsSidebar/WinStreakSidebar/Button",
          "DashboardCenter/EventsSidebar/DailyGiftSidebar/Button"}) {
        platform::GameObject* object =
            app().engine().scenes().Find(std::string("MasterCanvas/SafeArea/") + other);
        // Which neighbours show depends on the player's state, so one that is missing or hidden is
        // passed over: it can't cover the button.
        if (!object || !object->activeInHierarchy()) continue;
        const ScreenBox box = ScreenBoxOf(object);
        // Two boxes are apart as soon as one side separates them; an overlap needs all four
        // comparisons to fail. Touching edges count as apart: a neighbour ending at 100 beside a
        // button starting at 100 passes.
        const bool apart = box.right <= button.left || button.right <= box.left || box.bottom <= button.top ||
                           button.bottom <= box.top;
        EXPECT_TRUE(apart) << other;
    }
}

// A field left empty stands for its placeholder; the clock line keeps time while the panel is open.
TEST_F(DevToolsTest, EmptyFieldsTakeTheirPlaceholdersAndTheClockLineTicks) {
    StartApp();
    OpenPanel();
    Tap("Wins/RecordWins");
    EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 10) << "the placeholder's 10";
    Tap("Clock/MoveClock");
    EXPECT_EQ(app().engine().clock().WallOffset(), TimeSpan(12, 0, 0)) << "the placeholder's 12h";
    // Both fields of the experiment are empty here, so the 90 and the B in the message come from
    // their placeholders.
    Tap("ForceAB/ChangeAB");
    EXPECT_EQ(TextOf("ABMessage"), "AB #90 was set to group B");
    const std::string clockLine = TextOf("ClockState");
    app().Advance(2);
    EXPECT_NE(TextOf("ClockState"), clockLine) << "two seconds later";
    // rfind with position 0 can only match at the very start, which makes it a test for the
    // prefix; the time after it changes with every second.
    EXPECT_EQ(TextOf("ClockState").rfind("Clock +12h: ", 0), 0u);
}

TEST_F(DevToolsTest, TheGamesCountIsAWholeNumberAndZeroRecordsNothing) {
    StartApp();
    OpenPanel();
    // The inputs run one after another in the same app, so the total of 0 has to hold across all
    // four. A typed "0" is a valid number that records nothing, unlike an empty field, which would
    // stand for 10; the other three are refused.
    for (const char* input : {"0", "ten", "-3", "2.5"}) {
        SCOPED_TRACE(input);
        Type("Wins/GamesInput", input);
        Tap("Wins/RecordWins");
        EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 0);
        EXPECT_TRUE(QueuedRequests(E_WssEndPoint::level_start).empty());
    }
    // The message quotes the last input of the loop.
    EXPECT_EQ(TextOf("WinsMessage"), "Games needs a whole number from 0 to 1000, not \"2.5\"");
}

TEST_F(DevToolsTest, AForcedVariantShowsInItsLabelAtOnceAndIsReported) {
    StartApp();
    OpenPanel();
    // A new player's own draws may already be in the queue, so only the growth by one is checked.
    const size_t reported = QueuedRequests(E_WssEndPoint::ab_test).size();
    Type("ForceAB/TestInput", "90");
    Type("ForceAB/GroupInput", "B");
    Tap("ForceAB/ChangeAB");
    EXPECT_EQ(TextOf("ABMessage"), "AB #90 was set to group B");
    EXPECT_EQ(DataManager::ABTest()->SudokuStreakCounter(), AB_SudokuStreakCounter::B_Active);
    // The panel stays open between the tap and this line, so the label must be refreshed by the
    // change itself.
    EXPECT_EQ(TextOf("AB_15"), "<b>#90 > SudokuStreakCounter</b> : B_Active");
    EXPECT_EQ(QueuedRequests(E_WssEndPoint::ab_test).size(), reported + 1);
    // The group of this test is drawn at random, so only the label's start is fixed, together with
    // the fact that some group was drawn.
    EXPECT_EQ(TextOf("AB_0").rfind("<b>#71 > LineBoxFillAnims</b> : ", 0), 0u);
    EXPECT_NE(TextOf("AB_0"), "<b>#71 > LineBoxFillAnims</b> : None") << "a new player's draw shows";

    Type("ForceAB/TestInput", "ninety");
    Tap("ForceAB/ChangeAB");
    EXPECT_EQ(TextOf("ABMessage"), "AB # needs a whole number, not \"ninety\"");
    // The refused number sends nothing: the count is still the one report of the valid change.
    EXPECT_EQ(QueuedRequests(E_WssEndPoint::ab_test).size(), reported + 1);
}

TEST_F(DevToolsTest, TheClockButtonMovesTheWallClockAndNotTheFrameTime) {
    StartApp();
    OpenPanel();
    platform::Clock& clock = app().engine().clock();
    const platform::DateTime before = platform::Time::UtcNow();
    const double frameTime = platform::Time::time();
    Type("Clock/SpanInput", "12h");
    Tap("Clock/MoveClock");
    const TimeSpan moved = platform::Time::UtcNow() - before;
    // The game keeps running during the tap, so the wall clock moves by the 12 hours plus the
    // frames spent. The lower bound proves the full jump, the upper one that nothing else was
    // added.
    EXPECT_GE(moved, TimeSpan(12, 0, 0));
    EXPECT_LT(moved, TimeSpan(12, 0, 1)) << "and a frame or two";
    // Frame time drives animations and waits; if it jumped along with the wall clock, all of them
    // would end at once.
    EXPECT_LT(platform::Time::time() - frameTime, 1.0);
    EXPECT_EQ(TextOf("ClockState").rfind("Clock +12h: ", 0), 0u);
    Type("Clock/SpanInput", "-90m");
    Tap("Clock/MoveClock");
    // Spans add up instead of replacing each other: 12h and then -90m leave 10h30.
    EXPECT_EQ(clock.WallOffset(), TimeSpan(10, 30, 0));

    Type("Clock/SpanInput", "soon");
    Tap("Clock/MoveClock");
    // Text that is no span leaves the offset as it was, and the error takes the place of the clock
    // line.
    EXPECT_EQ(clock.WallOffset(), TimeSpan(10, 30, 0));
    EXPECT_EQ(TextOf("ClockState"), "Clock: \"soon\" is no span such as 12h, 3d or -90m");
    Tap("Clock/ResetClock");
    EXPECT_EQ(clock.WallOffset(), TimeSpan::Zero());
}

TEST_F(DevToolsTest, TheWinStreakSwitchAndTheAdDebugger) {
    StartApp();
    OpenPanel();
    // The status before any tap is the hourly window; the switch replaces it with an event that is
    // always on.
    EXPECT_EQ(TextOf("WinStreakStatus/Pill"), "Status: <color=yellow> Active from XX:05-XX:25 </color>");
    Tap("WinStreak/ToggleWinStreak");
    EXPECT_TRUE(DataManager::WinStreakEvent()->IsEventAlwaysActive());
    EXPECT_EQ(TextOf("WinStreakStatus/Pill"), "Status: <color=green> Always active </color>");

    Tap("Other/AdsDebugger");
    // The debugger belongs to the ads service and not to the panel, so it is fetched from there
    // and closed by its own button.
    platform::GameObject* debugger = platform::AdsService::Shared().DebuggerObject();
    ASSERT_NE(debugger, nullptr);
    ASSERT_TRUE(app().Click(debugger->Find("Close")));
    app().RunFrames(1);
    EXPECT_EQ(platform::AdsService::Shared().DebuggerObject(), nullptr);
}

TEST_F(DevToolsTest, TheWipeBlocksInputAndRestartsASecondLaterAsANewPlayer) {
    StartApp();
    OpenPanel();
    // A copy, not a reference: the wipe gives the same profile object a new name, and a reference
    // would compare that name with itself.
    const std::string name = DataManager::UserProfile()->username;
    DataManager::UserProgress()->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 25);
    Tap("Other/RestartForNewAB");
    EXPECT_TRUE(MasterCanvasManager::Instance->IsInteractionBlocked());
    EXPECT_NE(DataManager::UserProfile()->username, name) << "a new random profile";
    // The two steps bracket the delay: at 0.9 seconds the dashboard still stands, at 1.1 the
    // restart has begun. In between, the blocked input keeps taps away from a game whose data is
    // already wiped.
    app().Advance(0.9);
    EXPECT_EQ(Scene(), "Scene_Dashboard");
    app().Advance(0.2);
    EXPECT_NE(Scene(), "Scene_Dashboard") << "the restart a second later";
    for (int i = 0; i < 600 && Scene() != "Scene_Dashboard"; ++i) app().RunFrames(1);
    ASSERT_EQ(Scene(), "Scene_Dashboard");
    EXPECT_FALSE(MasterCanvasManager::Instance->IsInteractionBlocked());
}

// From level 0 of a tower with gifts at 2 and 5, each press wins up to the next gift, then the top.
TEST_F(DevToolsTest, NextGiftWinsTowerLevelsUpToEachGiftInTurn) {
    StartApp();
    OpenPanel();
    WinStreakEventSO& event = *DataManager::WinStreakEvent();
    // Without event data there is no tower to climb, so the press only explains itself and the
    // level stays 0.
    Tap("WinStreak/NextGift");
    EXPECT_EQ(TextOf("WinStreakMessage"), "No tower yet: open the win-streak event once");
    EXPECT_EQ(event.NextStreaklevel(), 0);

    const auto gift = [](int p_level) {
        return platform::Json{{"position", p_level}, {"rewards", {{{"item", "coins"}, {"amount", 10}}}}};
    };
    event.ProcessEventData(
        {{"tree_height", 8}, {"rewards", {gift(2), gift(5)}}, {"claimed", platform::Json::array()}});
    // The first press wins 2 levels, the second 3 more up to the gift at 5. No gift is left after
    // that, so the third goes to the height of 8, and the fourth finds nothing to win and stays
    // there.
    for (int reached : {2, 5, 8, 8}) {
        SCOPED_TRACE(reached);
        // Each successful press closes the panel, so every round has to open it again.
        OpenPanel();
        Tap("WinStreak/NextGift");
        EXPECT_EQ(event.NextStreaklevel(), reached);
        EXPECT_FALSE(Find(kPanel)->activeInHierarchy()) << "the tools close for the tower's climb";
    }
    EXPECT_TRUE(event.PlayerMadeProgress()) << "the tower has a climb to show";
}

// The grid shows the store's path five to a row; the next-prize button wins the levels before the first
// chest or medal, and the grid shows them completed.
TEST_F(DevToolsTest, TheRoadmapGridShowsThePathAndNextPrizeWinsUpToItsFirstPrize) {
    StartApp();
    DataManager::RoadmapEvents()->UpdateUserReloadData(
        {{"event_week", "2026.15"}, {"event_starts", 0}, {"event_ends", 86400}});
    DataManager::RoadmapEvents()->EventData();  // the event's path, as its screen would lay it out
    RoadmapLevelsSO& levels = *DataManager::RoadmapLevels();
    // Copied before any level is won, so the expectations below are worked out from the path as it
    // was at the start.
    const std::vector<RoadmapLevelData> path = levels.RoadmapLevels();
    OpenPanel();
    ScrollToTheEnd();
    auto* grid = Find(kContent + "RoadmapPath/RoadmapGrid")->GetComponent<RoadmapDevToolsScroller>();
    // Adding 4 before the division rounds up to whole rows: 10 entries need 2 rows and 11 need 3.
    EXPECT_EQ(grid->_scroller->numberOfCells(), static_cast<int>((path.size() + 4) / 5));
    // The scroller holds cells only for rows in view, so a row is found by its data index and not
    // by its place in the list. The result is null when that row isn't shown, and callers check
    // this first.
    const auto cell = [grid](int p_row, int p_cell) -> RoadmapDevToolsCellview* {
        for (platform::CellView* row : grid->_scroller->activeCells())
            if (row->dataIndex == p_row)
                return static_cast<RoadmapDevToolsMainCellView*>(row)
                    ->cellviewsList[static_cast<size_t>(p_cell)];
        return nullptr;
    };
    ASSERT_NE(cell(0, 0), nullptr);
    EXPECT_TRUE(cell(0, 0)->_currentGroup->activeSelf());
    EXPECT_EQ(cell(0, 0)->_currentValueText->text(), "1");
    std::string difficulty(DifficultyName(path[0].difficulty));
    // toupper is undefined for negative values, and char may be signed, so each letter passes
    // through unsigned char.
    for (char& c : difficulty) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(cell(0, 0)->_difficultyText->text(), difficulty);
    const int32_t eventLevel = DataManager::RoadmapEvents()->RoadmapCurrentLevel();

    Tap("Roadmap/NextPrize");
    // The first entry that is no level is the prize. Its levelIndex equals the number of levels
    // before it, which is why it serves both as the count of wins and as the level the prize
    // follows.
    const auto prize = std::find_if(path.begin(), path.end(),
                                    [](const RoadmapLevelData& p_row) { return !p_row.IsLevel(); });
    ASSERT_NE(prize, path.end());
    const RoadmapLevelData at = levels.CurrentLevelData();
    EXPECT_EQ(at.levelType, prize->levelType);
    EXPECT_EQ(at.levelIndex, prize->levelIndex);
    // The event's own level counter must advance by the same wins as the path, whatever it stood
    // at before.
    EXPECT_EQ(DataManager::RoadmapEvents()->RoadmapCurrentLevel(), eventLevel + prize->levelIndex);
    EXPECT_EQ(
        TextOf("RoadmapMessage"),
        fmt::format("{} roadmap levels won; a {} follows level {}", prize->levelIndex,
                    prize->levelType == E_RoadmapLevelType::reward ? "chest" : "medal", prize->levelIndex));
    // The grid needs a moment to redraw after the wins; the cells are looked up afresh afterwards,
    // since the scroller may have changed them.
    app().RunFrames(2);
    EXPECT_TRUE(cell(0, 0)->_completedGroup->activeSelf());
    EXPECT_EQ(cell(0, 0)->_completedValueText->text(), "1");
    // The position counts every entry of the path, prizes included: entry 7 sits in row 1, cell 2.
    const size_t prizeAt = static_cast<size_t>(prize - path.begin());
    RoadmapDevToolsCellview* prizeCell = cell(static_cast<int>(prizeAt / 5), static_cast<int>(prizeAt % 5));
    ASSERT_NE(prizeCell, nullptr);
    EXPECT_TRUE(
        (prize->levelType == E_RoadmapLevelType::reward ? prizeCell->_rewardGroup : prizeCell->_medalGroup)
            ->activeSelf());

    // A row past the end of the path shows five cleared cells.
    auto* row = static_cast<RoadmapDevToolsMainCellView*>(grid->_scroller->activeCells().front());
    // Starting at the size of the list puts all five cells past its end. A reused row must then
    // drop its old entries, or it would go on showing the levels it held before.
    row->SetData(grid->LevelsList(), grid->LevelsList().size());
    for (RoadmapDevToolsCellview* cleared : row->cellviewsList) {
        EXPECT_FALSE(cleared->Data().has_value());
        EXPECT_FALSE(cleared->_currentGroup->activeSelf() || cleared->_completedGroup->activeSelf() ||
                     cleared->_rewardGroup->activeSelf() || cleared->_medalGroup->activeSelf());
    }
}

}  // namespace
}  // namespace gridlark::testing
