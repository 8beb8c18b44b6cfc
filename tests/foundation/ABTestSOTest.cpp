/*
 * Checks how players are put into experiment groups, and what follows from a group: the stored
 * variant, the report queued for the server and the feature it switches. The fixture replaces the
 * random draws with fixed values and reads the offline queue for reports, so each test can compare
 * exact groups and counts. New players draw and report, old players get the control group
 * silently, recovery takes the server's groups, and forcing sets a single one. The last tests
 * follow one experiment, automatic completion, into the store that applies its rules.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/AutomaticAutocompleteSO.h"
#include "engine/SudokuStreakCounterSO.h"
#include "foundation/ABTestSO.h"
#include "foundation/SettingsSO.h"
#include "services/AdBidFloorRequestBonusSO.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/UserProgressSO.h"
#include "support/QueuedRequests.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using Json = platform::Json;
using Report = std::pair<int32_t, std::string>;

class ABTestSOTest : public testing::FoundationFixture {
  protected:
    // The registry has to be started first, because ab() takes its store from DataManager. The
    // fixed draws then make sure that no test depends on chance.
    ABTestSOTest() {
        StartRegistry();
        Draws(50, 0);
    }
    // The "ab_test" reports queued since the last call, as (test, group).
    std::vector<Report> NewReports() {
        // Works as a cursor over the whole queue: with 21 reports seen and 22 queued, only the
        // entry at index 21 is returned. A test that empties the queue must set _reportsSeen back
        // to 0.
        std::vector<Report> reports;
        const std::vector<Json> queued = testing::QueuedRequests(E_WssEndPoint::ab_test);
        for (size_t i = _reportsSeen; i < queued.size(); ++i)
            reports.emplace_back(std::stoi(queued[i]["test"].get<std::string>()), queued[i]["group"]);
        _reportsSeen = queued.size();
        return reports;
    }
    static bool StreakCounterOn() { return DataManager::SudokuStreakCounter()->IsStreakCounterActive(); }
    ABTestSO& ab() { return *DataManager::ABTest(); }
    // Every draw gives these values; counts how many were taken.
    void Draws(float p_percent, int p_coin) {
        // Both sources add to the same counter, so draws is the total of share draws and coin
        // draws. The values are copied into the lambdas, and a later call replaces both sources.
        ab().SetDrawSources(
            [this, p_percent] {
                ++draws;
                return p_percent;
            },
            [this, p_coin] {
                ++draws;
                return p_coin;
            });
    }

    size_t _reportsSeen = 0;
    int draws = 0;
};

TEST_F(ABTestSOTest, DrawsFallOnTheUpperBoundOfEachShare) {
    struct Case {
        float r;
        AB_LineBoxFillAnims lineBox;
        AB_AutomaticAutoComplete automatic;
        AB_CheckmarkForCompletedNumbers checkmark;
        AB_DarkModeChanges darkMode;
        AB_ScoreSystem score;
    };
    // A share includes its upper bound: 52 still gives the control group for the line and box
    // animations, and 52.0001 is the first value to give B. The ends 0 and 100 must land in the
    // first and the last group.
    const Case cases[] = {
        {0, AB_LineBoxFillAnims::A_Control, AB_AutomaticAutoComplete::A_Control,
         AB_CheckmarkForCompletedNumbers::A_Control, AB_DarkModeChanges::A_Control,
         AB_ScoreSystem::A_Control},
        {50, AB_LineBoxFillAnims::A_Control, AB_AutomaticAutoComplete::A_Control,
         AB_CheckmarkForCompletedNumbers::A_Control, AB_DarkModeChanges::A_Control,
         AB_ScoreSystem::A_Control},
        {52, AB_LineBoxFillAnims::A_Control, AB_AutomaticAutoComplete::B_Off_Manual,
         AB_CheckmarkForCompletedNumbers::A_Control, AB_DarkModeChanges::B_Blues, AB_ScoreSystem::A_Control},
        {52.0001f, AB_LineBoxFillAnims::B_Cell_Fade, AB_AutomaticAutoComplete::B_Off_Manual,
         AB_CheckmarkForCompletedNumbers::A_Control, AB_DarkModeChanges::B_Blues, AB_ScoreSystem::A_Control},
        {70, AB_LineBoxFillAnims::D_Cell_Slam, AB_AutomaticAutoComplete::C_On,
         AB_CheckmarkForCompletedNumbers::B_DarkGray, AB_DarkModeChanges::D_Contrast,
         AB_ScoreSystem::A_Control},
        {85, AB_LineBoxFillAnims::F_Radial_Quorrel, AB_AutomaticAutoComplete::E_Off_OnAfterThreeTimesUse,
         AB_CheckmarkForCompletedNumbers::C_LightGray, AB_DarkModeChanges::F_Blues_Contrast,
         AB_ScoreSystem::B_Active},
        {100, AB_LineBoxFillAnims::G_Radial_Slam, AB_AutomaticAutoComplete::F_Off_OnAfterFiveSudokus,
         AB_CheckmarkForCompletedNumbers::D_Blue, AB_DarkModeChanges::H_Blues_Gridlines_Contrast,
         AB_ScoreSystem::C_ActivePlusBoosters},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        // A variant that is already stored is not drawn again, so without the reset every case
        // after the first would keep the first case's groups.
        ab().ResetData();
        Draws(c.r, 1);
        ab().SetNewUsersABTest();
        EXPECT_EQ(ab().LineBoxFillAnims(), c.lineBox);
        EXPECT_EQ(ab().AutomaticAutoComplete(), c.automatic);
        EXPECT_EQ(ab().CheckmarkForCompletedNumbers(), c.checkmark);
        EXPECT_EQ(ab().DarkModeChanges(), c.darkMode);
        EXPECT_EQ(ab().ScoreSystem(), c.score);
        // These two are decided by the coin and not by the percentage. The coin is 1 in every
        // case, so they are B throughout.
        EXPECT_EQ(ab().DailyChallengeHabitBased(), AB_DailyChallengeHabitBased::B_DifficultyHabitBased);
        EXPECT_EQ(ab().ResultTimerTopTag(), AB_ResultTimerTopTag::B_ShowTimerTag);
    }
}

TEST_F(ABTestSOTest, NewPlayerDrawsReportsAndSavesOnceAndNeverDrawsAgain) {
    Draws(60, 0);
    ab().SetNewUsersABTest();
    // One draw is taken for each reported experiment. The file holds 22 entries, one more, because
    // the simple difficulty is stored but not drawn.
    EXPECT_EQ(draws, 21);
    const std::vector<Report> queued = NewReports();
    ASSERT_EQ(queued.size(), 21u);
    EXPECT_EQ(queued.front(), Report(71, "B"));
    EXPECT_EQ(queued[5], Report(79, "A")) << "the even draw's 0 gives A";
    EXPECT_EQ(queued[13], Report(106, "A"));
    EXPECT_EQ(queued.back(), Report(94, "A"));
    for (const Report& r : queued) EXPECT_NE(r.first, 53) << "the simple difficulty is never reported";
    const Json file = StoreJson("ABTestSO");
    // Variants are stored as numbers: 0 means none given yet, 1 is A and 2 is B. The draw of 60
    // gives test 71 group B, hence the 2 on the next line.
    EXPECT_EQ(file["_simpleSudoku"], 0);
    EXPECT_EQ(file["_lineBoxFillAnims"], 2);
    EXPECT_EQ(file.size(), 22u);
    const size_t reports = DataManager::OfflineRequestsQueue()->requestList.size();
    DataManager::OfflineRequestsQueue()->LoadData();
    EXPECT_EQ(DataManager::OfflineRequestsQueue()->requestList.size(), reports)
        << "the reports are in the queue's file when the draw is over";

    // A second start as an unregistered player (offline) draws nothing, and the reports still waiting
    // in the queue are not queued a second time.
    draws = 0;
    ab().SetNewUsersABTest();
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(NewReports().empty());
    // A report answered, or lost with the queue, is queued again; so is one whose variant changed.
    OfflineRequestsQueueSO& queue = *DataManager::OfflineRequestsQueue();
    // An entry marked as processed no longer counts as waiting. The first one belongs to test 71,
    // so only that report is queued again, with its stored group and without a new draw.
    queue.requestList.front().isProcessed = true;
    ab().SetNewUsersABTest();
    EXPECT_EQ(NewReports(), (std::vector<Report>{Report(71, "B")}));
    ab().ForceAB(71, "C");
    EXPECT_EQ(NewReports(), (std::vector<Report>{Report(71, "C")}));
    ab().SetNewUsersABTest();
    EXPECT_TRUE(NewReports().empty()) << "the forced variant's report waits already";
    queue.DeleteData();
    // The cursor stands at 23 by now, after 21 reports, one repeat and one forced. Left there, it
    // would hide the 21 reports that are queued into the emptied list.
    _reportsSeen = 0;
    ab().SetNewUsersABTest();
    EXPECT_EQ(NewReports().size(), 21u);

    // The next start as a registered player fills what is left with the control group.
    ab().SetOldUsersABTest();
    // Only the 0 of the simple difficulty was left to fill, and it becomes 1, the control group.
    EXPECT_EQ(StoreJson("ABTestSO")["_simpleSudoku"], 1);
    EXPECT_EQ(ab().SimpleSudoku(), AB_SimpleSudoku::A_Control);
}

TEST_F(ABTestSOTest, DrawnVariantsSwitchTheirFeatures) {
    Draws(70, 0);  // automatic completion C_On, puzzle streak A, score A
    ab().SetNewUsersABTest();
    EXPECT_TRUE(DataManager::AutomaticAutocomplete()->IsAutocompleteActive());
    EXPECT_EQ(StoreJson("AutomaticAutocompleteSO")["_isAutocompleteActive"], true);
    EXPECT_FALSE(StreakCounterOn()) << "the control group has no puzzle streak";
    EXPECT_FALSE(DataManager::Settings()->DisplayScore());

    // The variants and the completion store are both cleared, so the second half shows what the
    // new groups do and not what C_On left behind.
    ab().ResetData();
    DataManager::AutomaticAutocomplete()->DeleteData();
    Draws(80, 0);  // automatic completion D: left alone; puzzle streak B; score B
    ab().SetNewUsersABTest();
    EXPECT_FALSE(DataManager::AutomaticAutocomplete()->IsAutocompleteActive());
    // Variant D writes nothing when it is drawn, so the file deleted above must not come back.
    EXPECT_FALSE(std::filesystem::exists(StoreFolder() / "AutomaticAutocompleteSO.zqgl.dev"));
    EXPECT_TRUE(StreakCounterOn());
    EXPECT_TRUE(DataManager::Settings()->DisplayScore());
    EXPECT_EQ(StoreJson("SettingsSO")["_displayScore"], true);
}

TEST_F(ABTestSOTest, OldPlayersGetTheControlGroupWithoutReportsOrSideEffects) {
    ab().SetOldUsersABTest();
    // Going through the store's own list of experiments covers new ones without a change here.
    // Variant 1 is group A.
    for (const auto& e : ABTestSO::Experiments()) EXPECT_EQ(ab().StoredVariant(e.type), 1) << e.key;
    EXPECT_TRUE(NewReports().empty());
    EXPECT_FALSE(std::filesystem::exists(StoreFolder() / "SudokuStreakCounterSO.zqgl.dev"))
        << "the puzzle streak is left alone";
    EXPECT_EQ(draws, 0);
}

TEST_F(ABTestSOTest, RecoveryTakesTheServersVariantsOnly) {
    testing::LogCapture log;
    // The score display is switched on beforehand and must survive, since neither the control
    // group nor the recovery may touch the setting.
    DataManager::Settings()->Force_DisplayScore(AB_ScoreSystem::B_Active);
    ab().SetOldUsersABTest();
    // The entries cover a plain group, a test named twice, a group that does not exist, an unknown
    // test, a test number given as text and an entry that is no object. The bad ones must not stop
    // the good ones from being read.
    ab().RecoverABData(Json::parse(R"({"ab_tests":[
        {"test":92,"group":"C"}, {"test":71,"group":"B"}, {"test":71,"group":"D"},
        {"test":86,"group":"Z"}, {"test":5,"group":"B"}, {"test":"77","group":"B"}, 17]})"));
    EXPECT_EQ(ab().ScoreSystem(), AB_ScoreSystem::C_ActivePlusBoosters);
    EXPECT_EQ(ab().LineBoxFillAnims(), AB_LineBoxFillAnims::D_Cell_Slam)
        << "a repeated test keeps the last group";
    EXPECT_EQ(ab().CheckmarkForCompletedNumbers(), AB_CheckmarkForCompletedNumbers::A_Control);
    EXPECT_EQ(ab().AutomaticAutoComplete(), AB_AutomaticAutoComplete::A_Control);
    EXPECT_EQ(StoreJson("ABTestSO")["_simpleSudoku"], 1);
    EXPECT_TRUE(DataManager::Settings()->DisplayScore()) << "recovery runs no side effect";
    EXPECT_TRUE(NewReports().empty());
    EXPECT_TRUE(log.Contains("[ABTest] Group Z doesnt exists or cannot be converted"));
    EXPECT_EQ(log.Count("Skipped a recovered entry"), 2u);

    // A reply without the list does not keep the earlier result: the score system goes from C back
    // to A, so recovery starts from the control group each time.
    ab().RecoverABData(Json::parse(R"({"account":{}})"));
    EXPECT_EQ(ab().ScoreSystem(), AB_ScoreSystem::A_Control);
}

TEST_F(ABTestSOTest, ForcingAVariantRunsItsSideEffectAndSendsAtOnce) {
    DataManager::BidFloorRequestBonus_IS()->requestBonus = 10;
    DataManager::BidFloorRequestBonus_RV()->requestBonus = 20;
    // Only a saved bonus has a file, and the check further down that no such file remains needs
    // one to have existed.
    DataManager::BidFloorRequestBonus_RV()->SaveData();
    AutomaticAutocompleteSO& automatic = *DataManager::AutomaticAutocomplete();

    ab().ForceAB(77, "C");
    EXPECT_EQ(ab().AutomaticAutoComplete(), AB_AutomaticAutoComplete::C_On);
    EXPECT_TRUE(automatic.IsAutocompleteActive());
    // Two switches leave the mode on but mark it as changed by hand. Forcing D must then clear the
    // mode, the mark and the counter, so that the new variant starts fresh.
    automatic.SwitchValue();
    automatic.SwitchValue();
    ab().ForceAB(77, "D");
    EXPECT_FALSE(automatic.IsAutocompleteActive());
    EXPECT_FALSE(automatic.HasBeenManuallyActivated());
    EXPECT_EQ(automatic.UsesCounter(), 0);

    ab().ForceAB(92, "B");
    EXPECT_TRUE(DataManager::Settings()->DisplayScore());
    ab().ForceAB(90, "B");
    EXPECT_TRUE(StreakCounterOn());
    // Three other experiments have been forced by now, and the bonus is still the 10 set at the
    // start.
    EXPECT_EQ(DataManager::BidFloorRequestBonus_IS()->requestBonus, 10)
        << "only its own experiment resets it";
    ab().ForceAB(106, "C");
    // Forcing this experiment clears both bonuses to 0 whatever the group's name says; the 10 and
    // the 20 set above are gone from memory and from disk.
    EXPECT_EQ(DataManager::BidFloorRequestBonus_IS()->requestBonus, 0);
    EXPECT_EQ(DataManager::BidFloorRequestBonus_RV()->requestBonus, 0);
    for (const std::string& name : StoreFiles())
        EXPECT_FALSE(name.starts_with("AdBidFloor")) << name << ": both bonuses' files are deleted";
    EXPECT_EQ(ab().BidFloorNextIncreaseRequest(), AB_BidFloorNextRequestIncreased::C_Bonus10);

    ab().ForceAB(5, "b");  // not an experiment of the store: still sent as given, and saved
    // Each forced variant queues exactly one report, in the order of the calls, even when test 77
    // is forced twice in a row.
    EXPECT_EQ(NewReports(),
              (std::vector<Report>{{77, "C"}, {77, "D"}, {92, "B"}, {90, "B"}, {106, "C"}, {5, "b"}}));
    EXPECT_EQ(StoreJson("ABTestSO")["_scoreSystem"], 2);
}

TEST_F(ABTestSOTest, GroupLettersConvertBothWays) {
    testing::LogCapture log;
    // Letters A to L stand for 1 to 12. A number outside that range gives X and a log line, while
    // a text that is no such letter gives 0, the same value that marks a variant as not given.
    EXPECT_EQ(ABTestSO::ServerTestGroup(1), "A");
    EXPECT_EQ(ABTestSO::ServerTestGroup(12), "L");
    EXPECT_EQ(ABTestSO::ServerTestGroup(13), "X");
    EXPECT_EQ(ABTestSO::ServerTestGroup(0), "X");
    EXPECT_TRUE(log.Contains("[ABTest] Group 13 doesnt exists or cannot be converted"));
    EXPECT_EQ(ABTestSO::ConvertTestGroup("A"), 1);
    EXPECT_EQ(ABTestSO::ConvertTestGroup("L"), 12);
    // The conversion is strict: capitals only, exactly one letter and nothing after L.
    EXPECT_EQ(ABTestSO::ConvertTestGroup("a"), 0);
    EXPECT_EQ(ABTestSO::ConvertTestGroup("M"), 0);
    EXPECT_EQ(ABTestSO::ConvertTestGroup("AB"), 0);
    EXPECT_EQ(ABTestSO::ConvertTestGroup(""), 0);
}

TEST_F(ABTestSOTest, SimpleDifficultyStaysHiddenWhateverIsStored) {
    ab().RecoverABData(Json::parse(R"({"ab_tests":[{"test":53,"group":"B"}]})"));
    // The server's group B is stored as 2, but the getter still answers with the control group, so
    // code that needs the real value must ask for the stored variant.
    EXPECT_EQ(ab().StoredVariant(E_ABType::SimpleSudoku), 2);
    EXPECT_EQ(ab().SimpleSudoku(), AB_SimpleSudoku::A_Control);
}

TEST_F(ABTestSOTest, DeletingTheFileKeepsTheVariantsUntilTheNextStart) {
    ab().SetOldUsersABTest();
    ab().DeleteData();
    // Deleting removes only the file. The variants in memory stay readable, unlike after
    // ResetData(), which lets them be drawn again.
    EXPECT_EQ(ab().ScoreSystem(), AB_ScoreSystem::A_Control);
    EXPECT_FALSE(std::filesystem::exists(StoreFolder() / "ABTestSO.zqgl.dev"));
}

// The automatic-completion rules by variant.
class AutomaticAutocompleteTest : public ABTestSOTest {
  protected:
    AutomaticAutocompleteSO& automatic() { return *DataManager::AutomaticAutocomplete(); }
};

TEST_F(AutomaticAutocompleteTest, UsesSwitchTheModeOnByVariant) {
    ab().ForceAB(77, "D");
    // Under D a single use is enough: the counter goes to 1 and the mode switches on.
    automatic().IncreaseUsesCounter();
    EXPECT_TRUE(automatic().IsAutocompleteActive());
    EXPECT_EQ(automatic().UsesCounter(), 1);
    automatic().IncreaseUsesCounter();
    EXPECT_EQ(automatic().UsesCounter(), 1) << "an active mode counts no more";

    // Forcing E also switches the mode off and sets the counter back to 0. Uses one and two are
    // only counted and saved, and the third switches it on.
    ab().ForceAB(77, "E");
    automatic().IncreaseUsesCounter();
    automatic().IncreaseUsesCounter();
    EXPECT_FALSE(automatic().IsAutocompleteActive());
    EXPECT_EQ(StoreJson("AutomaticAutocompleteSO")["_usesCounter"], 2);
    automatic().IncreaseUsesCounter();
    EXPECT_TRUE(automatic().IsAutocompleteActive());

    // These groups do not go by uses, so the counter stays at 0 as well. The mode left on by E is
    // cleared by the forcing.
    for (const char* group : {"A", "B", "F"}) {
        ab().ForceAB(77, group);
        automatic().IncreaseUsesCounter();
        EXPECT_FALSE(automatic().IsAutocompleteActive()) << group;
        EXPECT_EQ(automatic().UsesCounter(), 0) << group;
    }
}

TEST_F(AutomaticAutocompleteTest, FiveWonGamesSwitchItOnUnlessSwitchedByHand) {
    // The number of won games is set through the progress store's file and a reload, so the rule
    // reads it the way it does after a real start.
    const auto completed = [this](int p_total) {
        testing::WriteText(StoreFolder() / "UserProgressSO.zqgl.dev",
                           fmt::format(R"({{"_totalCompletedGames":{}}})", p_total));
        DataManager::UserProgress()->LoadData();
    };
    completed(4);
    ab().ForceAB(77, "F");
    automatic().AutoActivateAfterCompleteGames();
    EXPECT_FALSE(automatic().IsAutocompleteActive());
    completed(5);
    automatic().AutoActivateAfterCompleteGames();
    EXPECT_TRUE(automatic().IsAutocompleteActive());

    // The five games are still there, so the rule would switch the mode on again if the change by
    // hand did not take precedence.
    automatic().SwitchValue();  // off by hand
    automatic().AutoActivateAfterCompleteGames();
    EXPECT_FALSE(automatic().IsAutocompleteActive());
    EXPECT_TRUE(automatic().HasBeenManuallyActivated());

    ab().ForceAB(77, "D");
    // Forcing D cleared the earlier mark, so it is set again here. Two switches end with the mode
    // off, and the use that would normally activate D has no effect.
    automatic().SwitchValue();
    automatic().SwitchValue();
    automatic().IncreaseUsesCounter();
    EXPECT_FALSE(automatic().IsAutocompleteActive()) << "switched by hand, no rule changes it";
}

}  // namespace
}  // namespace gridlark
