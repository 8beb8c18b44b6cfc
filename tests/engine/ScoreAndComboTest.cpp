/*
 * Checks how points and combo counts grow as squares are filled, when their labels appear, and
 * what returns from disk after a save. Apart from the plain points formula and the popup case,
 * which builds its own pair of objects around one trigger, the tests drive the score and combo
 * objects of a registry started on a temporary folder. Both systems obey experiment variants, so
 * these are set before anything is counted. A test then feeds moves in play order, because a
 * result depends on the squares, rows, columns and boxes already used.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "StoresFixture.h"
#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ComboCounterSO.h"
#include "engine/ComboCounterSaveSO.h"
#include "engine/ScoreSystemSO.h"
#include "engine/ScoreSystemSaveSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "foundation/DateTimeUtils.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Vector2Int;

// The points are the base less the rate times the seconds, with the seconds held between 0 and
// 300. With {500, 2}, 150 s give 500 - 300 = 200, and -20 s count as 0. At 300 s the result is 500
// - 600 = -100, and 1000 s give the same, so the time is capped but the points may go below zero.
TEST(ScoreDifficultyDataTest, PointsFallPerSecondForFiveMinutesOnly) {
    const ScoreDifficultyData config{500, 2};
    const std::pair<int32_t, int32_t> cases[] = {{0, 500},   {-20, 500},  {1, 498},
                                                 {150, 200}, {300, -100}, {1000, -100}};
    for (auto [seconds, points] : cases) EXPECT_EQ(config.GetScore(seconds), points) << seconds << " s";
}

class ScoreAndComboTest : public testing::StoresFixture {
  protected:
    void SetUp() override {
        Start();
        // Variant 2 turns on both score and combo; with variant 1 nothing is counted, as
        // ControlGroupsCountNothing shows. The registry already runs here, so the values are read
        // at once.
        SetExperiments(1, 2, 2);
        _score = DataManager::SudokuSaveSystem()->ScoreSystem();
        _combo = DataManager::SudokuSaveSystem()->ComboCounter();
        _score->SetDifficultyConfigs({{100, 1}, {200, 1}, {300, 1}, {400, 1}, {300, 1}, {50, 1}});
        // Subscribed before InitScoreSystem(0), so the exact lists of changes expected later also
        // show that starting at 0 records no change.
        _scoreEvents = _score->OnScoreChange.Subscribe(
            [this](int32_t p_previous, int32_t p_now) { _scoreChanges.emplace_back(p_previous, p_now); });
        _score->InitScoreSystem(0);
        _combo->InitComboSystem(0);
    }

    ScoreSystemSO* _score = nullptr;
    ComboCounterSO* _combo = nullptr;
    std::vector<std::pair<int32_t, int32_t>> _scoreChanges;
    // Declared after _scoreChanges: members are destroyed in reverse order, so the subscription
    // goes before the vector its handler writes to.
    platform::Subscription _scoreEvents;
};

// The square, not the entry, earns the points. Hard starts at 300 and loses 1 a second, so {0, 0}
// at 10 s gives 290 and {5, 3} at 30 s adds 270, making 560. The repeats at 20 s and 40 s leave
// the total alone and raise no change event.
TEST_F(ScoreAndComboTest, ASquareScoresOncePerGameWhateverFillsItLater) {
    struct Move {
        Vector2Int square;
        int32_t seconds;
        int32_t scoreAfter;
    };
    // A correct entry, its erase and re-entry, a second square, the first once more.
    const Move moves[] = {{{0, 0}, 10, 290}, {{0, 0}, 20, 290}, {{5, 3}, 30, 560}, {{0, 0}, 40, 560}};
    for (const Move& move : moves) {
        _score->SetCorrectNumberScore(move.square.x, move.square.y, E_SudokuDifficulty::hard, move.seconds);
        EXPECT_EQ(_score->CurrentScore(), move.scoreAfter) << move.seconds;
    }
    EXPECT_EQ(_scoreChanges, (std::vector<std::pair<int32_t, int32_t>>{{0, 290}, {290, 560}}))
        << "one change per scoring square, the previous total first";
    EXPECT_EQ(_score->UsedCells(), (std::vector<Vector2Int>{{0, 0}, {5, 3}}));
    // The points of the last square that scored, 300 - 30, not the total; the repeat of {0, 0} at
    // 40 s does not replace them.
    EXPECT_EQ(_score->EarnedScore(), 270);
}

// Popups wait under the square that caused them until TriggerPopupsQueue is called for it. The
// score label reads its points when it runs, while a combo label comes some frames after the score
// label of the same square.
TEST_F(ScoreAndComboTest, PopupsAreQueuedAndShowWhatStandsWhenTheirTurnComes) {
    auto* trigger = platform::DataAsset::Create<BoardMiniPopupsTriggerSO>();
    auto* score = platform::DataAsset::Create<ScoreSystemSO>();
    score->SetReferences(nullptr, trigger, DataManager::ABTest());
    score->SetDifficultyConfigs({{100, 1}});
    auto* combo = platform::DataAsset::Create<ComboCounterSO>();
    combo->SetReferences(nullptr, trigger, DataManager::ABTest());
    std::vector<std::pair<Vector2Int, int32_t>> scorePopups, comboPopups;
    auto scoreSub = score->OnShowScorePopup.Subscribe(
        [&](Vector2Int p_square, int32_t p_points) { scorePopups.emplace_back(p_square, p_points); });
    auto comboSub = combo->OnShowComboPopup.Subscribe(
        [&](Vector2Int p_square, int32_t p_value) { comboPopups.emplace_back(p_square, p_value); });

    // Worth 100 points at 0 s. The second square earns 100 - 30 = 70 before any queue runs, so the
    // label at {1, 2} is expected to show 70.
    score->SetCorrectNumberScore(1, 2, E_SudokuDifficulty::easy, 0);
    score->SetCorrectNumberScore(3, 4, E_SudokuDifficulty::easy, 30);
    bool earned = false;
    combo->CheckComboCounter(1, 2, true, false, false, earned);
    combo->CheckComboCounter(3, 4, true, false, false, earned);
    EXPECT_TRUE(scorePopups.empty() && comboPopups.empty()) << "nothing shows before the queue runs";
    trigger->TriggerPopupsQueue(1, 2);
    EXPECT_EQ(scorePopups, (std::vector<std::pair<Vector2Int, int32_t>>{{{1, 2}, 70}}))
        << "the points of the last scored square at the moment it runs";
    // Gives a late combo label of {1, 2} time to appear. The counter already stands at 2 here, yet
    // none is expected, because the combo was 1 when that square was checked.
    engine().RunFrames(60);
    EXPECT_TRUE(comboPopups.empty()) << "a combo of 1 shows nothing";
    trigger->TriggerPopupsQueue(3, 4);
    EXPECT_TRUE(comboPopups.empty()) << "the combo label follows the score label";
    engine().RunFrames(31);
    EXPECT_EQ(comboPopups, (std::vector<std::pair<Vector2Int, int32_t>>{{{3, 4}, 2}}));
}

TEST_F(ScoreAndComboTest, ControlGroupsCountNothing) {
    SetExperiments(1, 1, 1);
    _score->SetCorrectNumberScore(0, 0, E_SudokuDifficulty::easy, 0);
    // Starts as true, so the final EXPECT_FALSE proves that the control group writes the flag and
    // does not just leave it.
    bool earned = true;
    _combo->CheckComboCounter(0, 0, true, true, true, earned);
    _combo->CheckComboCounter(1, 1, true, true, true, earned);
    EXPECT_EQ(_score->CurrentScore(), 0);
    EXPECT_TRUE(_scoreChanges.empty());
    EXPECT_TRUE(_score->UsedCells().empty());
    EXPECT_EQ(_combo->CurrentCombo(), 0);
    EXPECT_FALSE(earned);
    EXPECT_TRUE(_combo->ComboRows().empty());
}

// An action raises the combo by one if it completes a row, column or box not yet on the lists,
// however many it completes at once; otherwise the combo falls to 0. The extra point is earned
// from a combo of 2 upwards. Row 0 the second time therefore breaks the run, though its row flag
// is true.
TEST_F(ScoreAndComboTest, TheComboCountsActionsInARowThatCompleteSomethingNew) {
    struct Action {
        const char* what;
        Vector2Int square;
        bool row, col, box;
        int32_t combo;
        bool extraPoint;
    };
    const Action actions[] = {
        {"completes row 0", {0, 0}, true, false, false, 1, false},
        {"completes column 4", {4, 2}, false, true, false, 2, true},
        {"completes row and box at once", {8, 8}, true, false, true, 3, true},
        {"a note completes nothing", {3, 3}, false, false, false, 0, false},
        {"completes box 4", {4, 4}, false, false, true, 1, false},
        {"a wrong entry", {5, 5}, false, false, false, 0, false},
        {"row 0 again after an erase and re-entry", {1, 0}, true, false, false, 0, false},
        {"completes column 1", {1, 7}, false, true, false, 1, false},
        {"completes row 7", {2, 7}, true, false, false, 2, true},
    };
    for (const Action& a : actions) {
        // Seeded with the opposite of the expected value, so a call that left the flag untouched
        // would fail in both directions.
        bool earned = !a.extraPoint;
        _combo->CheckComboCounter(a.square.x, a.square.y, a.row, a.col, a.box, earned);
        EXPECT_EQ(_combo->CurrentCombo(), a.combo) << a.what;
        EXPECT_EQ(earned, a.extraPoint) << a.what;
    }
    // The lists keep the order of completion and outlive a broken combo. That is how row 0 is
    // still known as used after the counter has gone back to 0.
    EXPECT_EQ(_combo->ComboRows(), (std::vector<int32_t>{0, 8, 7}));
    EXPECT_EQ(_combo->ComboCols(), (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(_combo->ComboBoxes(), (std::vector<int32_t>{8, 4}));
}

TEST_F(ScoreAndComboTest, BoxNumbersFollowTheBoardsBoxes) {
    const std::pair<Vector2Int, int32_t> classic[] = {
        {{0, 0}, 0}, {{8, 0}, 2}, {{3, 4}, 4}, {{2, 8}, 6}, {{8, 8}, 8}};
    for (auto [square, box] : classic) EXPECT_EQ(_combo->GetBoxIndex(square.x, square.y), box);
    // From here boxes are 3 wide and 2 high, two to a band, so the index is (y / 2) * 2 + x / 3:
    // {4, 3} gives 2 + 1 = 3.
    _combo->SetBoardShape(SudokuBoardShape::Simple());
    const std::pair<Vector2Int, int32_t> simple[] = {
        {{0, 0}, 0}, {{5, 1}, 1}, {{0, 2}, 2}, {{4, 3}, 3}, {{3, 5}, 5}};
    for (auto [square, box] : simple) EXPECT_EQ(_combo->GetBoxIndex(square.x, square.y), box);
    // The box of rows 0-1 and then the box of rows 2-3 in the same box column are two boxes.
    bool earned = false;
    _combo->CheckComboCounter(1, 1, false, false, true, earned);
    // With boxes 3 high, rows 1 and 2 would share box 0 and this call would break the combo; here
    // it is box 2 and the combo reaches 2.
    _combo->CheckComboCounter(1, 2, false, false, true, earned);
    EXPECT_EQ(_combo->ComboBoxes(), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(_combo->CurrentCombo(), 2);
}

// Entries nest as year, month, day and are added in the order saved, so 2025 follows 2026. Saving
// January 4 again overwrites its 10 with 30 in place.
TEST_F(ScoreAndComboTest, DaysOfAMonthShareTheirYearAndMonthEntries) {
    struct Save {
        DateTime date;
        int32_t score;
    };
    for (Save s : {Save{DateTime(2026, 1, 4), 10}, Save{DateTime(2026, 1, 9), 20},
                   Save{DateTime(2026, 1, 4), 30}, Save{DateTime(2025, 12, 31), 40}}) {
        _score->InitScoreSystem(s.score);
        _score->SaveScoreDataByDate(s.date);
    }
    const platform::Json tree = StoreJson("ScoreSystemSaveSO")["_dailyChallengeSavedScore"]["yearList"];
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]["year"], 2026);
    ASSERT_EQ(tree[0]["monthsList"].size(), 1u);
    const platform::Json days = tree[0]["monthsList"][0]["daysList"];
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0]["day"], 4);
    EXPECT_EQ(days[0]["dayData"]["_score"], 30)
        << "the same day again keeps one entry with the latest values";
    EXPECT_EQ(days[1]["dayData"]["_score"], 20);
    EXPECT_EQ(tree[1]["year"], 2025);

    const std::pair<DateTime, int32_t> loads[] = {{DateTime(2026, 1, 9), 20},
                                                  {DateTime(2025, 12, 31), 40},
                                                  {DateTime(2026, 2, 9), 0},
                                                  {DateTime(2024, 1, 4), 0}};
    for (auto [date, score] : loads) {
        // A total of 99 beforehand shows that a date without an entry loads as 0 and does not keep
        // the old score. The last two dates miss at the month and at the year.
        _score->InitScoreSystem(99);
        _score->LoadScoreDataByDate(date);
        EXPECT_EQ(_score->CurrentScore(), score) << DateTimeUtils::DateToString(date);
    }
}

TEST_F(ScoreAndComboTest, SavedCombosSurviveARestart) {
    bool earned = false;
    // Completing row, column and box together counts as one action, so the next call brings the
    // combo to 2, not 4.
    _combo->CheckComboCounter(0, 0, true, true, true, earned);
    _combo->CheckComboCounter(1, 1, true, false, false, earned);
    _combo->SaveComboData();
    _combo->SaveComboDataByDate(DateTime(2026, 1, 15));
    EXPECT_EQ(
        testing::ReadText(StoreFile("ComboCounterSaveSO")),
        R"({"_savedCombo":{"_combo":2,"_comboRows":[0,1],"_comboCols":[0],"_comboBoxes":[0]},)"
        R"("_dailyChallengeSavedScore":{"yearList":[{"year":2026,"monthsList":[{"month":1,"daysList":[{"day":15,)"
        R"("dayData":{"_combo":2,"_comboRows":[0,1],"_comboCols":[0],"_comboBoxes":[0]}}]}]}]}})");

    Start();
    // Fetched again from the new registry, since _combo was taken from the one that SetUp started.
    ComboCounterSO& combo = *DataManager::SudokuSaveSystem()->ComboCounter();
    combo.LoadComboDataByDate(DateTime(2026, 1, 15));
    EXPECT_EQ(combo.CurrentCombo(), 2);
    EXPECT_EQ(combo.ComboRows(), (std::vector<int32_t>{0, 1}));
    combo.LoadComboDataByDate(DateTime(2026, 1, 16));
    EXPECT_EQ(combo.CurrentCombo(), 0);
    EXPECT_TRUE(combo.ComboRows().empty());
    combo.ResetComboSavedDataByDate(DateTime(2026, 1, 15));
    // Puts 2 back into the counter, so the 0 expected after the next load must come from the
    // cleared day.
    combo.LoadComboData();
    EXPECT_EQ(combo.CurrentCombo(), 2) << "the normal record stays";
    combo.LoadComboDataByDate(DateTime(2026, 1, 15));
    EXPECT_EQ(combo.CurrentCombo(), 0) << "a restarted day is empty";
}

}  // namespace
}  // namespace gridlark
