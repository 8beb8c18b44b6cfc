// The ways on from the result screen as the shipped game offers them: the button group each kind of
// result leads on with (by type, tutorial, chapter and event state), the main button beside it, what each
// button opens, the review prompt after the reveal and the daily-streak part before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/DailyStreakCounterResult.h"
#include "board/GameResultScreenController.h"
#include "board/GameScreenFixture.h"
#include "engine/GameResultSO.h"
#include "events/DailyStreakCounterResultSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/ScreenCatalog.h"
#include "foundation/ScreenFrame.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Text.h"
#include "services/AskForReviewManager.h"
#include "services/TutorialSO.h"
#include "services/UserProgressSO.h"
#include "support/LogCapture.h"

namespace gridlark {
namespace {

using platform::TimeSpan;

// The state of both events as seen from now: never received, started three days ago with three to
// go, or over for two seconds.
enum class Event { none, running, ended };

class ResultButtonsTest : public testing::GameScreenFixture {
  protected:
    inline static const std::string kDesign = "MasterCanvas/SafeArea/Screens/ResultScreen/Content/Design/";
    // The path without a slash names the group itself, for checks of its active state; kResult is
    // the prefix for its children. The strings are built from one another, so they must stay in
    // this order.
    inline static const std::string kResultGroup = kDesign + "Result";
    inline static const std::string kResult = kResultGroup + "/";
    inline static const std::string kButtons = kResult + "ButtonsSlot/Buttons/";
    // ShownGroups() looks at these names and reports them in this order. A button group missing
    // from the list would go unnoticed in each test that compares groups.
    inline static const std::vector<std::string> kGroups = {
        "NewGame",         "Collect",           "CollectDouble", "ContinueChallenge",
        "ContinueRoadmap", "ContinueWinStreak", "Proceed"};

    ~ResultButtonsTest() override { ScreenCatalog::Clear(); }

    // Plain full screens for the screens the result's buttons open (before the app starts).
    static void RegisterStandIns(std::initializer_list<E_ScreenName> p_names) {
        // The name is captured by value, because the catalog keeps the builder and calls it after
        // this loop has ended.
        for (E_ScreenName name : p_names)
            ScreenCatalog::Register(name, [name](platform::GameObject* p_parent) {
                return BuildPlainScreen(p_parent, name, E_ScreenType::Full);
            });
    }
    GameResultScreenController* Result() {
        return ScreensManager::Instance->GetScreen<GameResultScreenController>(E_ScreenName::GameResult);
    }
    // True for a screen anywhere in the queue, also one with another screen over it.
    // IsPlayerAtScreen() is the question to ask about the one in front.
    bool IsOpen(E_ScreenName p_name) { return ScreensManager::Instance->IsScreenAtQueue(p_name); }

    // Both events' running time as the server's replies leave it in their stores.
    static void SetEvents(Event p_event) {
        // Taken once, so that start and end are offsets from the same moment.
        const platform::DateTime now = platform::Time::UtcNow();
        platform::Json dates = platform::Json::object();
        dates["_startDate"] =
            p_event == Event::none ? "" : DateTimeUtils::DateToString(now - TimeSpan::FromDays(3));
        // An ended event stopped two seconds ago, which keeps it close to the border between
        // running and ended. Empty strings stand for an event whose dates never arrived.
        dates["_endDate"] = p_event == Event::none ? ""
                            : p_event == Event::running
                                ? DateTimeUtils::DateToString(now + TimeSpan::FromDays(3))
                                : DateTimeUtils::DateToString(now - TimeSpan::FromSeconds(2));
        // Both stores get the same dates, so one case value serves roadmap and win streak games
        // alike.
        DataManager::RoadmapEvents()->OverwriteFromJson(dates);
        DataManager::WinStreakEvent()->OverwriteFromJson(dates);
    }
    static void SetTutorial(int32_t p_step, std::vector<int32_t> p_completed) {
        TutorialSO* tutorial = DataManager::Tutorial();
        tutorial->currentTutorialStep = p_step;
        // Replaces the whole list, so introductions completed in an earlier case do not count in
        // the next one.
        tutorial->tutorialsCompletedList = std::move(p_completed);
    }
    // Opens the result of a solved board of that type.
    void ShowResultOf(E_SudokuType p_type, bool p_chapterCompleted = false) {
        ShowResult([p_type, p_chapterCompleted](GameResultSO& p_result) {
            p_result.sudokuType = p_type;
            p_result.sudokuDifficulty = E_SudokuDifficulty::medium;
            p_result.currentCoins = 800;
            // A daily challenge earns no experience, and the check below then leaves its chapter
            // numbers unset. Other types get 120 and a chapter of 5 games.
            p_result.earnedExperience = p_type == E_SudokuType::daily_challenges ? 0 : 120;
            p_result.playedTime = 300;
            // Filled in for each type, also where the heading must not use it; the win streak
            // heading relies on this to tell the two levels apart.
            p_result.roadmapLevel = 7;
            if (p_result.earnedExperience > 0) {
                p_result.chapterProgressGamesTarget = 5;
                // A completed chapter goes in as 4 of 5 games with the flag set and a reward of
                // 50, an unfinished one as 1 of 5 with no reward.
                p_result.gamesCompleted = p_chapterCompleted ? 4 : 1;
            }
            p_result.hasCompletedChapterProgressGames = p_chapterCompleted;
            p_result.completedSudokusRewardValue = p_chapterCompleted ? 50 : 0;
        });
    }
    // The same, waiting for the end of its reveal.
    void OpenResult(E_SudokuType p_type, bool p_chapterCompleted = false) {
        // Not usable when the daily-streak part comes first: the reveal then waits for a tap and
        // the wait below would run out.
        ShowResultOf(p_type, p_chapterCompleted);
        WaitForTheRevealsEnd();
    }
    void WaitForTheRevealsEnd() {
        // Polls for up to 15 seconds, because the length of the reveal depends on what the result
        // has to show. The 1.2 seconds after it leave time for what follows, such as the review
        // prompt.
        ASSERT_TRUE(RunUntil([this] { return Result()->HasFinishedAnimFlow(); }, 15)) << "the reveal ends";
        app().Advance(1.2);
    }
    void CloseAll() {
        ScreensManager::Instance->CloseAllScreens();
        // Lets the screens finish closing, so that the next result opens afresh and not on top of
        // one that is still fading.
        app().Advance(0.8);
    }
    // Returns the names of all active groups and not just the first, so a test comparing the list
    // also fails when two groups show at once.
    std::vector<std::string> ShownGroups() {
        std::vector<std::string> shown;
        for (const std::string& group : kGroups)
            if (Find(kButtons + group)->activeSelf()) shown.push_back(group);
        return shown;
    }
    bool MainButtonShown() { return Find(kResult + "BottomSlot/MainButton")->activeSelf(); }
    std::string Heading() { return Find(kResult + "GoodJob")->GetComponent<platform::Text>()->text(); }
};

// The fields up to `events` describe the state before the result opens, the last two what it must
// show. An empty `groups` means that no group may show.
struct GroupCase {
    const char* name;
    E_SudokuType type;
    int32_t tutorialStep;
    std::vector<int32_t> introductionsDone;
    bool chapterCompleted;
    Event events;
    std::vector<std::string> groups;
    bool mainShown;
};

// Step 1 with introduction 1 not done: the daily challenge introduction is due; step 5 with 5 not done:
// the clubs introduction. Introductions 0 to 4 done at step 5 leave only the clubs one due.
const std::vector<int32_t> kPastTheStart = {0, 1, 2, 3, 4};

// Covers the order in which the rules win over each other, so a change to one rule should be
// checked against the cases that combine two.
TEST_F(ResultButtonsTest, EachResultLeadsOnWithItsOwnButtonGroup) {
    RegisterStandIns({E_ScreenName::RoadmapEvent, E_ScreenName::WinStreakEvent});
    // The chapter cases expect CollectDouble with a rewarded ad ready to play.
    platform::AdsService::Shared().outcomes.rewardedReady = true;
    StartApp();
    using T = E_SudokuType;
    // An event game leads back to its event only while that runs; ended or without dates it falls
    // back to NewGame. A due daily introduction replaces the usual group with Proceed, but a
    // completed chapter still gets CollectDouble, just without the main button. A due clubs
    // introduction wins even over the chapter.
    const GroupCase cases[] = {
        {"a normal game", T::normal, 2, {0, 1}, false, Event::none, {"NewGame"}, true},
        {"a challenge", T::daily_challenges, 2, {0, 1}, false, Event::none, {"ContinueChallenge"}, false},
        {"a running roadmap", T::roadmap_event, 2, {0, 1}, false, Event::running, {"ContinueRoadmap"}, true},
        {"an ended roadmap", T::roadmap_event, 2, {0, 1}, false, Event::ended, {"NewGame"}, true},
        {"a roadmap never received", T::roadmap_event, 2, {0, 1}, false, Event::none, {"NewGame"}, true},
        {"a win streak", T::win_streak_event, 2, {0, 1}, false, Event::running, {"ContinueWinStreak"}, true},
        {"an ended win streak", T::win_streak_event, 2, {0, 1}, false, Event::ended, {"NewGame"}, true},
        {"an unknown type", T::unknown, 2, {0, 1}, false, Event::none, {}, true},
        {"a completed chapter", T::normal, 2, {0, 1}, true, Event::none, {"CollectDouble"}, true},
        {"daily intro due", T::normal, 1, {0}, false, Event::none, {"Proceed"}, false},
        {"daily intro due, a roadmap", T::roadmap_event, 1, {0}, false, Event::running, {"Proceed"}, false},
        {"daily intro due, a chapter", T::normal, 1, {0}, true, Event::none, {"CollectDouble"}, false},
        {"clubs intro due", T::normal, 5, kPastTheStart, false, Event::none, {"Proceed"}, false},
        {"clubs intro due, a chapter", T::normal, 5, kPastTheStart, true, Event::none, {"Proceed"}, false},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both are set afresh in each pass and before the result opens, since the stores keep what
        // the case before left in them.
        SetTutorial(c.tutorialStep, c.introductionsDone);
        SetEvents(c.events);
        OpenResult(c.type, c.chapterCompleted);
        EXPECT_EQ(ShownGroups(), c.groups);
        EXPECT_EQ(MainButtonShown(), c.mainShown);
        CloseAll();
    }
}

// The two events count their levels differently, so each is read from its own result.
TEST_F(ResultButtonsTest, EventResultsReadTheirLevelInTheHeading) {
    StartApp();
    // Step 2 with introductions 0 and 1 done leaves none due, so the tutorial does not change what
    // the result shows.
    SetTutorial(2, {0, 1});
    OpenResult(E_SudokuType::roadmap_event);
    EXPECT_EQ(Heading(), "Level 7 completed!") << "the roadmap level as stored";
    CloseAll();
    OpenResult(E_SudokuType::win_streak_event);
    // The result data carries roadmap level 7 here too, so reading the wrong field would show
    // "Level 7". The fresh streak store stands at 0, and 0 + 1 gives 1.
    EXPECT_EQ(Heading(), "Level 1 completed!") << "the streak level + 1";
    CloseAll();
    OpenResult(E_SudokuType::normal);
    EXPECT_EQ(Heading(), "GOOD JOB!");
}

TEST_F(ResultButtonsTest, ARunningEventsGameLeadsBackToItsEvent) {
    // Created before the app starts, so that it also catches messages logged during the start.
    testing::LogCapture log;
    StartApp();
    SetTutorial(2, {0, 1});
    SetEvents(Event::running);
    // The roadmap is in the game: its game leads back to its path.
    for (E_SudokuType type : {E_SudokuType::roadmap_event, E_SudokuType::roadmap_event}) {
        OpenResult(type);
        EXPECT_EQ(ShownGroups(), std::vector<std::string>{"ContinueRoadmap"});
        CloseAll();
    }
    // A count of zero shows that the button found its screen, as a missing one would be named in
    // the log.
    EXPECT_EQ(log.Count("the game has no RoadmapEvent screen yet"), 0u) << log.Joined();
    // The tower is in the game: its game leads back to it.
    OpenResult(E_SudokuType::win_streak_event);
    EXPECT_EQ(ShownGroups(), std::vector<std::string>{"ContinueWinStreak"});
    EXPECT_EQ(log.Count("the game has no WinStreakEvent screen yet"), 0u);
    EXPECT_TRUE(Find(kResult + "Shop")->activeSelf()) << "the shop is there to open";
    EXPECT_EQ(log.Count("the game has no Shop screen yet"), 0u);
}

TEST_F(ResultButtonsTest, EachButtonOpensItsScreen) {
    RegisterStandIns({E_ScreenName::RoadmapEvent, E_ScreenName::WinStreakEvent, E_ScreenName::Shop});
    StartApp();
    SetTutorial(2, {0, 1});
    SetEvents(Event::running);
    // `resultStays` tells the two kinds of button apart: the event buttons leave the result for
    // good, while the shop opens over it and the player comes back to it.
    const struct {
        const char* name;
        E_SudokuType type;
        std::string button;
        E_ScreenName opens;
        bool resultStays;
    } buttons[] = {
        {"continue the roadmap", E_SudokuType::roadmap_event, kButtons + "ContinueRoadmap/Button",
         E_ScreenName::RoadmapEvent, false},
        {"continue the win streak", E_SudokuType::win_streak_event, kButtons + "ContinueWinStreak/Button",
         E_ScreenName::WinStreakEvent, false},
        {"the shop", E_SudokuType::normal, kResult + "Shop", E_ScreenName::Shop, true},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.name);
        OpenResult(b.type);
        // Asserted, since a click that hits nothing would make the checks below report a wrong
        // screen instead of a missed button.
        ASSERT_TRUE(app().Click(Find(b.button)));
        app().Advance(0.8);
        EXPECT_TRUE(ScreensManager::Instance->IsPlayerAtScreen(b.opens));
        EXPECT_EQ(IsOpen(E_ScreenName::GameResult), b.resultStays);
        CloseAll();
    }
}

TEST_F(ResultButtonsTest, TheProceedButtonGoesHomeAndMarksTheResultsIntroduction) {
    StartApp();
    // Introduction 5 is missing from the list at step 5, so the clubs introduction is due and the
    // result shows Proceed.
    SetTutorial(5, {1, 2, 3, 4});
    OpenResult(E_SudokuType::normal);
    ASSERT_TRUE(app().Click(Find(kButtons + "Proceed/Button")));
    app().Advance(0.8);
    EXPECT_FALSE(IsOpen(E_ScreenName::GameResult));
    EXPECT_EQ(MainUIGroupsManager::Instance->GroupMode(), E_UIGroupMode::Dashboard);
    // The tap itself must record this step, not merely close the result.
    EXPECT_TRUE(DataManager::Tutorial()->IsCompleted(TutorialSO::kResultProceedId));
}

// The prompt's state in the preference store: games completed, rated, dismissals and days since the last.
TEST_F(ResultButtonsTest, TheReviewPromptOpensAfterTheRevealWhenItsCoolDownAllows) {
    // The prompt is a plain screen here, as the test asks when it opens and not what it contains.
    RegisterStandIns({E_ScreenName::RateApp});
    StartApp();
    SetTutorial(2, {0, 1});
    // Three completed games are the least that bring the prompt. One dismissal then holds it back
    // for 7 days, two for 30, and a rating for good. The passing cases lie 0.01 days beyond the
    // limit, about 14 minutes, so the time the test itself takes does not matter. `daysSince` is
    // read only when `dismissed` is above 0.
    const struct {
        const char* name;
        int32_t games;
        bool rated;
        int32_t dismissed;
        double daysSince;
        bool prompt;
    } cases[] = {
        {"two games", 2, false, 0, 0, false},
        {"a third game", 3, false, 0, 0, true},
        {"rated before", 9, true, 0, 0, false},
        {"dismissed once, 6.9 days ago", 9, false, 1, 6.9, false},
        {"dismissed once, 7 days ago", 9, false, 1, 7.01, true},
        {"dismissed twice, 29 days ago", 9, false, 2, 29, false},
        {"dismissed twice, 30 days ago", 9, false, 2, 30.01, true},
    };
    using platform::Prefs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::UserProgress()->SetRecoveredTotalGames(c.games);
        // The preferences outlast a case, so a rating or dismissal from the one before would
        // otherwise decide this one.
        for (const char* key :
             {AskForReviewManager::kHasBeenViewedKey, AskForReviewManager::kClosedCounterKey,
              AskForReviewManager::kCooldownTimeKey})
            Prefs::DeleteKey(key);
        if (c.rated) Prefs::SetInt(AskForReviewManager::kHasBeenViewedKey, 1);
        // Without a dismissal both keys stay absent, as for a player who has not yet seen the
        // prompt.
        if (c.dismissed > 0) {
            Prefs::SetInt(AskForReviewManager::kClosedCounterKey, c.dismissed);
            Prefs::SetString(
                AskForReviewManager::kCooldownTimeKey,
                DateTimeUtils::DateToString(platform::Time::UtcNow() - TimeSpan::FromDays(c.daysSince)));
        }
        // Returns a little over a second after the reveal's end, by which time a due prompt is in
        // front.
        OpenResult(E_SudokuType::normal);
        EXPECT_EQ(ScreensManager::Instance->IsPlayerAtScreen(E_ScreenName::RateApp), c.prompt);
        EXPECT_TRUE(IsOpen(E_ScreenName::GameResult)) << "the prompt lies over the result";
        CloseAll();
    }
}

// The part needs both the streak counter's group B and a day completed just now; each of the other
// two cases takes one of these away.
TEST_F(ResultButtonsTest, AJustCompletedStreakDayShowsTheStreakPartBeforeTheReveal) {
    StartApp();
    SetTutorial(2, {0, 1});
    const struct {
        const char* name;
        const char* variant;
        bool completed, part;
    } cases[] = {
        {"completed, streak counter on", "B", true, true},
        {"completed, streak counter off", "A", true, false},
        {"not completed", "B", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager::ABTest()->ForceAB(static_cast<int32_t>(E_ABType::DailyStreakCounter), c.variant);
        // Clears the completion left by the case before; otherwise the third case would still
        // count as completed.
        DataManager::DailyStreakCounterResult()->ResetData();
        if (c.completed) DataManager::DailyStreakCounterResult()->SetStreakAsCompleted();
        // OpenResult() would wait for the reveal, which does not start until the part is
        // dismissed, so the waiting is done further down.
        ShowResultOf(E_SudokuType::normal);
        app().Advance(4);
        platform::GameObject* part = Find(kDesign + "DailyStreak");
        EXPECT_EQ(part->activeSelf(), c.part);
        // The part and the result group share the screen in turn: exactly one of them is active at
        // this point.
        EXPECT_EQ(Find(kResultGroup)->activeSelf(), !c.part);
        if (c.part) {
            EXPECT_FALSE(Result()->IsRevealRunning()) << "the reveal waits for the part";
            // The week's flames, the number and the bar animate before the part's buttons take a tap.
            DailyStreakCounterResult* streak = Result()->_dailyStreakCounterResult;
            // A tap before this state would be lost, so the test polls for up to 10 seconds
            // instead of guessing the animation's length.
            ASSERT_TRUE(RunUntil([streak] { return streak->IsWaitingForContinue(); }, 10));
            ASSERT_TRUE(app().Click(part->Find("Buttons/Continue")));
            app().Advance(0.6);
            EXPECT_FALSE(part->activeSelf());
            EXPECT_TRUE(Find(kResultGroup)->activeSelf());
        }
        // All three cases must get here, with or without the part: after Continue the reveal has
        // to run through to its end as usual.
        WaitForTheRevealsEnd();
        CloseAll();
    }
}

}  // namespace
}  // namespace gridlark
