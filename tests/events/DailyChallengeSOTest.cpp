/*
 * Checks how the daily-challenge calendar keeps one record per date, in memory and in its JSON
 * file. A typical test puts days into the calendar, hands a running game to the save system, then
 * selects the date and reads its status and record. Calling Start() again plays the next app
 * start, so what is read afterwards comes from the files. A game saved for a date the calendar
 * holds replaces that day's record, while for an unknown date just the saved game's own file is
 * written. CurrentDayStatus, CreateNewChallenge and RestartSelectedChallenge work on the selected
 * date, so it has to be set before them.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ScoreSystemSO.h"
#include "engine/SudokuSaveSystemSO.h"
#include "engine/SudokuSavedDataSO.h"
#include "events/DailyChallengeLevelsSO.h"
#include "events/DailyChallengeSO.h"
#include "foundation/DateTimeUtils.h"
#include "support/LogCapture.h"
#include "support/TestLevels.h"
#include "tests/engine/StoresFixture.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Json;
using testing::LogCapture;

// Returns the keys in the order the object iterates them. The expected lists are not alphabetical,
// so comparing with them pins the written key order as well as the set of keys.
std::vector<std::string> KeysOf(const Json& p_object) {
    std::vector<std::string> keys;
    for (auto it = p_object.begin(); it != p_object.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The accessors ask DataManager on each call instead of keeping a reference, so a test can call
// Start() in the middle and go on using them.
class DailyChallengeSOTest : public testing::StoresFixture {
  protected:
    void SetUp() override { Start(); }

    static DailyChallengeSO& Calendar() { return *DataManager::DailyChallenge(); }
    static SudokuSaveSystemSO& SaveSystem() { return *DataManager::SudokuSaveSystem(); }
    static SudokuLevelData Level() {
        SudokuLevelData level;
        level.difficulty = E_SudokuDifficulty::hard;
        // 77 works as a marker: a record that still shows it kept this level, while a day dealt
        // anew shows the index that the level store gives for its date.
        level.levelIndex = 77;
        level.unsolvedData = testing::kPuzzle9;
        level.solvedData = testing::kSolution9;
        return level;
    }
    // A day not played yet (completed before when p_completed), written into the calendar's file.
    static void AddDay(DateTime p_date, bool p_completed = false) {
        DailyChallengeData day(p_date, Level());
        day.isBoardCompleted = p_completed;
        // SaveByDate changes the list in memory; the SaveData call after it is what lets a later
        // Start() find the day in the file.
        Calendar().dailyChallengesList.SaveByDate(p_date, std::move(day));
        Calendar().SaveData();
    }
    // The running daily-challenge game of the date as the board engine hands it over.
    static SavedGameState DailyGame(DateTime p_date) {
        // The progress fields get recognisable values, so a field that is lost on the way to the
        // file, or not reset later, shows up in the checks. A test that needs another state
        // changes its own copy.
        SavedGameState game;
        game.sudokuType = E_SudokuType::daily_challenges;
        game.sudokuDifficulty = E_SudokuDifficulty::hard;
        game.SetChallengeDate(p_date);
        game.gamePoints = 7.5f;
        game.mistakesDone = 1;
        game.gameTime = 95;
        game.playersCompletedPercentage = "64";
        // The event week belongs to the saved game alone. The calendar's record has no key for it,
        // so it reads back empty from there after a restart.
        game.eventWeek = "2026.51";
        game.isMagicNoteActive = true;
        game.lastSelectedPosition = {3, 1};
        game.baseLevelData = Level();
        game.savedLevelSquaresList = testing::SquaresOf(testing::kPuzzle9, testing::kSolution9);
        game.savedLevelSquaresList[1]->inputNumber = 8;
        // One undo step makes this a game with a move in it. On a completed day that is the
        // difference between Completed and CompletedInProgress.
        auto step = std::make_shared<UndoActions>();
        step->squaresStateList.emplace_back(platform::Vector2Int{1, 0}, SudokuSquareData{});
        game.savedUndoQueue.push_back(step);
        return game;
    }
    DailyChallengeData& Select(DateTime p_date) {
        Calendar().SetSelectedDay(p_date);
        return Calendar().GetSelectedChallengeData();
    }
};

TEST_F(DailyChallengeSOTest, ASavedDailyGameReplacesItsDayUnderTheDayKeysAndARestartReadsItBack) {
    // The later year is added first on purpose: the file must list 2026 before 2025, which a list
    // sorted by year would not do.
    const DateTime today(2026, 12, 25), earlier(2025, 3, 5);
    AddDay(today);
    AddDay(earlier, true);
    // Restarting here makes the save below work on days that were read from the file, not on the
    // objects AddDay just built.
    Start();
    SaveSystem().SaveCurrentGame(DailyGame(today));

    const Json file = StoreJson("DailyChallengeSO");
    EXPECT_EQ(KeysOf(file), std::vector<std::string>{"dailyChallengesList"});
    const Json& years = file["dailyChallengesList"];
    ASSERT_EQ(years.size(), 2u) << "years stand in creation order";
    EXPECT_EQ(years[0]["year"], 2026);
    EXPECT_EQ(years[1]["year"], 2025);
    EXPECT_EQ(KeysOf(years[0]), (std::vector<std::string>{"year", "monthsList"}));
    EXPECT_EQ(KeysOf(years[0]["monthsList"][0]), (std::vector<std::string>{"month", "daysList"}));
    const Json& day = years[0]["monthsList"][0]["daysList"][0];
    EXPECT_EQ(KeysOf(day), (std::vector<std::string>{"day", "dayChallenge"}));
    const Json& record = day["dayChallenge"];
    // The record's key list is exact, so a field added to, removed from or moved within the
    // calendar's format fails here. The completed flag is stored as isChallengeCompleted although
    // the member is isBoardCompleted.
    EXPECT_EQ(KeysOf(record),
              (std::vector<std::string>{"isChallengeCompleted", "sudokuType", "difficulty", "_challengeDate",
                                        "gamePoints", "mistakesDone", "areMistakesBlocked", "gameTime",
                                        "playersCompletedPercentage", "isMagicNoteUsed", "isMagicNoteActive",
                                        "lastSelectedPosition", "baseLevelData", "savedLevelSquaresList",
                                        "savedUndoQueue"}));
    // Both enums are stored as numbers, so reordering their values would change the meaning of
    // files already written.
    EXPECT_EQ(record["sudokuType"], 2);
    EXPECT_EQ(record["difficulty"], 2);
    EXPECT_EQ(record["_challengeDate"], "2026-12-25 00:00:00");
    EXPECT_EQ(record["gamePoints"], 7.5);
    EXPECT_EQ(record["lastSelectedPosition"].dump(), R"({"x":3,"y":1})");
    EXPECT_EQ(record["savedLevelSquaresList"].size(), 81u);
    EXPECT_EQ(record["savedLevelSquaresList"][1]["inputNumber"], 8);
    EXPECT_EQ(record["savedUndoQueue"].size(), 1u);
    EXPECT_TRUE(years[1]["monthsList"][0]["daysList"][0]["dayChallenge"]["isChallengeCompleted"])
        << "another day is left as it was";
    EXPECT_EQ(StoreJson("SudokuSavedDataSO")["eventWeek"], "2026.51") << "the saved game keeps its own keys";

    Start();  // the next app start
    const DailyChallengeData& loaded = Select(today);
    EXPECT_EQ(Calendar().CurrentDayStatus(), E_DailyChallengeStatus::InProgress);
    EXPECT_EQ(loaded.ChallengeDate(), today);
    EXPECT_EQ(loaded.sudokuDifficulty, E_SudokuDifficulty::hard);
    EXPECT_EQ(loaded.mistakesDone, 1);
    EXPECT_EQ(loaded.gameTime, 95);
    EXPECT_EQ(loaded.playersCompletedPercentage, "64");
    EXPECT_TRUE(loaded.eventWeek.empty());
    EXPECT_TRUE(loaded.isMagicNoteActive);
    EXPECT_EQ(loaded.baseLevelData.levelIndex, 77);
    ASSERT_EQ(loaded.savedLevelSquaresList.size(), 81u);
    EXPECT_EQ(loaded.savedLevelSquaresList[1]->inputNumber, 8);
    // Writing the loaded calendar again must give the very text of the file, which covers the
    // fields that are not checked one by one above.
    EXPECT_EQ(platform::DumpJson(Calendar().ToJson()), testing::ReadText(StoreFile("DailyChallengeSO")));
}

TEST_F(DailyChallengeSOTest, ADayGoesFromInProgressToCompletedAndAReplayWithAMoveIsCompletedInProgress) {
    const DateTime today(2026, 12, 25);
    std::vector<DateTime> selectedWhenRaised;
    // The handler notes the selected date at the moment of the event. The first selection yields
    // MinValue, the date before it. The second selects the same day again and yields today, so the
    // event is raised even when the date does not change.
    auto sub = DailyChallengeSO::OnDaySelected.Subscribe(
        [&] { selectedWhenRaised.push_back(Calendar().SelectedDate()); });
    Calendar().SetSelectedDay(today);
    EXPECT_EQ(Calendar().CurrentDayStatus(), E_DailyChallengeStatus::NotCreated);
    AddDay(today);
    Select(today);
    EXPECT_EQ(Calendar().CurrentDayStatus(), E_DailyChallengeStatus::InProgress);
    EXPECT_EQ(selectedWhenRaised, (std::vector<DateTime>{DateTime::MinValue(), today}))
        << "raised before the date changes";

    LogCapture log;
    SaveSystem().SaveCurrentGame(DailyGame(today));
    // Completing sets the flag and clears the progress of the day's record, but leaves
    // baseLevelData, so the same level can be played again.
    SaveSystem().SaveGameAsCompleted(E_SudokuType::daily_challenges, today);
    EXPECT_TRUE(log.Contains("[SAVE DAILY COMPLETE] 2026-12-25 00:00:00")) << log.Joined();
    const DailyChallengeData& solved = Select(today);
    EXPECT_EQ(Calendar().CurrentDayStatus(), E_DailyChallengeStatus::Completed);
    EXPECT_TRUE(solved.isBoardCompleted);
    EXPECT_EQ(solved.gameTime, 0);
    EXPECT_EQ(solved.gamePoints, 0);
    EXPECT_EQ(solved.mistakesDone, 0);
    EXPECT_FALSE(solved.isMagicNoteActive);
    EXPECT_TRUE(solved.savedLevelSquaresList.empty());
    EXPECT_EQ(solved.baseLevelData.levelIndex, 77) << "the level stays";
    EXPECT_TRUE(StoreJson("DailyChallengeSO")["dailyChallengesList"][0]["monthsList"][0]["daysList"][0]
                                             ["dayChallenge"]["isChallengeCompleted"]);

    struct Replay {
        const char* name;
        bool withMove;
        E_DailyChallengeStatus status;
    };
    // Both replays carry 95 seconds, a mistake and a filled square, yet the one without undo steps
    // still reads Completed. The undo queue therefore decides whether a finished day counts as in
    // progress again, not the time or the board.
    for (const Replay& r :
         {Replay{"saved before a move", false, E_DailyChallengeStatus::Completed},
          Replay{"saved after a move", true, E_DailyChallengeStatus::CompletedInProgress}}) {
        SCOPED_TRACE(r.name);
        SavedGameState replay = DailyGame(today);
        replay.isBoardCompleted = true;
        if (!r.withMove) replay.savedUndoQueue.clear();
        SaveSystem().SaveCurrentGame(replay);
        Select(today);
        EXPECT_EQ(Calendar().CurrentDayStatus(), r.status);
        EXPECT_TRUE(Calendar().GetSelectedChallengeData().isBoardCompleted);
    }
}

TEST_F(DailyChallengeSOTest, AMonthIsCompletedWhenEveryOneOfItsDaysIs) {
    struct Case {
        const char* name;
        int year, month;
        int completedDays, unfinishedDays;
        bool completed;
    };
    // February appears in a leap and a common year because 28 completed days are enough in 2023
    // but not in 2024. A missing day and an unfinished one must both keep the month open.
    const Case cases[] = {
        {"February 2024, all 29", 2024, 2, 29, 0, true},
        {"February 2024, 28 and one unfinished", 2024, 2, 28, 1, false},
        {"February 2024, 28 only", 2024, 2, 28, 0, false},
        {"February 2023, all 28", 2023, 2, 28, 0, true},
        {"December 2026, 30 of 31", 2026, 12, 30, 0, false},
        {"no record", 2025, 7, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the third case would still hold February 29 from the second as an
        // unfinished record, and would no longer test a day that is missing.
        Calendar().DeleteData();
        // The completed days come first: with 28 and 1, days 1 to 28 are completed and day 29 is
        // not. With 0 and 0 the loop adds nothing and the month has no record.
        for (int d = 1; d <= c.completedDays + c.unfinishedDays; ++d)
            AddDay(DateTime(c.year, c.month, d), d <= c.completedDays);
        // Day 3 merely stands for its month; the answer covers the whole month.
        EXPECT_EQ(Calendar().IsMonthCompleted(DateTime(c.year, c.month, 3)), c.completed);
    }
}

TEST_F(DailyChallengeSOTest, ADailyGameLostByMistakesRestartsItsDayAtTheNextStart) {
    struct Case {
        const char* name;
        bool completedBefore;
        E_DailyChallengeStatus statusAfter;
    };
    const Case cases[] = {
        {"an unfinished day starts afresh with its level", false, E_DailyChallengeStatus::InProgress},
        {"a completed day stays completed", true, E_DailyChallengeStatus::Completed},
    };
    const DateTime today(2026, 12, 25);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        SetExperiments(1, 2, 1);
        AddDay(today, c.completedBefore);
        // A correct digit is scored before the game is saved, so the score of 0 expected at the
        // end is the result of a reset and not just a day that was never scored.
        SaveSystem().ScoreSystem()->SetCorrectNumberScore(3, 3, E_SudokuDifficulty::daily_challenge, 10);
        SavedGameState lost = DailyGame(today);
        lost.isBoardCompleted = c.completedBefore;
        // This mistake count is what makes the saved game a lost one; DailyGame itself has a
        // single mistake.
        lost.mistakesDone = 3;
        SaveSystem().SaveCurrentGame(lost);

        Start();  // the loading scene's check
        // Dropping the saved game also selects its day: the test does not call SetSelectedDay
        // before checking the date. The status read next is still that of the lost game, so a
        // completed day shows CompletedInProgress here and Completed after the next start.
        SaveSystem().DeleteSavedGame();
        EXPECT_EQ(Calendar().SelectedDate(), today);
        EXPECT_EQ(Calendar().CurrentDayStatus(), c.completedBefore
                                                     ? E_DailyChallengeStatus::CompletedInProgress
                                                     : E_DailyChallengeStatus::InProgress)
            << "the status before the restart";

        Start();
        // An unfinished day reads InProgress before and after, so its status alone proves nothing.
        // The zeroed mistakes and time and the empty square list show that it was restarted.
        const DailyChallengeData& day = Select(today);
        EXPECT_EQ(Calendar().CurrentDayStatus(), c.statusAfter);
        EXPECT_EQ(day.isBoardCompleted, c.completedBefore);
        EXPECT_EQ(day.ChallengeDate(), today);
        EXPECT_EQ(day.mistakesDone, 0);
        EXPECT_EQ(day.gameTime, 0);
        EXPECT_TRUE(day.savedLevelSquaresList.empty());
        // An unfinished day is dealt its date's level anew; a completed one keeps the level it had.
        const int32_t datesLevel =
            DataManager::DailyChallengeLevels()->GetDailyChallengeSudoku(today)->levelIndex;
        EXPECT_EQ(day.baseLevelData.levelIndex, c.completedBefore ? 77 : datesLevel);
        ScoreSystemSO& score = *SaveSystem().ScoreSystem();
        // The day's score has to be loaded before CurrentScore is read, so that the 0 is about
        // this date.
        score.LoadScoreDataByDate(today);
        EXPECT_EQ(score.CurrentScore(), 0) << "the day's saved score is reset";
    }
}

TEST_F(DailyChallengeSOTest, ADateMissingFromTheCalendarIsLoggedAndTheCalendarKept) {
    const DateTime known(2026, 12, 24), missing(2026, 12, 26);
    AddDay(known);
    // The file's text is kept to compare at the end: saving, completing, selecting and restarting
    // a missing date must together leave it unchanged.
    const std::string before = testing::ReadText(StoreFile("DailyChallengeSO"));
    LogCapture log;

    SaveSystem().SaveCurrentGame(DailyGame(missing));
    EXPECT_TRUE(log.Contains(
        "[DailyChallenge] The calendar holds no day 2026-12-26 00:00:00: the running game is not "
        "kept in it"))
        << log.Joined();
    EXPECT_EQ(StoreJson("SudokuSavedDataSO")["_challengeDate"], "2026-12-26 00:00:00")
        << "the saved game is still written";

    SaveSystem().SaveGameAsCompleted(E_SudokuType::daily_challenges, missing);
    EXPECT_TRUE(log.Contains("no day is marked completed"));

    const DailyChallengeData& standIn = Select(missing);
    EXPECT_EQ(Calendar().CurrentDayStatus(), E_DailyChallengeStatus::NotCreated);
    EXPECT_EQ(standIn.ChallengeDate(), missing);
    EXPECT_TRUE(standIn.baseLevelData.unsolvedData.empty());
    EXPECT_TRUE(log.Contains("an empty record is handed out"));

    // Restarting acts on the selected day, which is still the missing one after the Select above.
    Calendar().RestartSelectedChallenge();
    EXPECT_TRUE(log.Contains("nothing is restarted"));
    EXPECT_EQ(testing::ReadText(StoreFile("DailyChallengeSO")), before);
    EXPECT_FALSE(Calendar().IsMonthCompleted(DateTime(2026, 11, 1)));
}

TEST_F(DailyChallengeSOTest, ARecoveredAccountsDaysBecomeCompletedDaysAndWhatIsNoDateIsSkipped) {
    AddDay(DateTime(2024, 2, 29));  // an unfinished local day that the recovery overwrites
    // Nine of the 13 entries are refused, among them February 29 of a common year, month 13, too
    // few or too many parts, a letter O among the digits, a leading minus, a number and a null.
    // Months may lack the leading zero, so the first two entries name the same day and the four
    // accepted ones give three records.
    const Json recovered = Json::parse(R"({"daily_challenges": [
        "2024-2-29", "2024-02-29", "2023-03-05", "2023-2-29", "2023-13-01", "2023-03", "2023-03-05-1",
        "2023-O3-05", "-2023-03-05", "", 20230305, null, "2025-12-31"]})");
    LogCapture log;
    Calendar().RecoverDailyChallengesData(recovered);
    EXPECT_EQ(log.Count("is no date: skipped"), 9u) << log.Joined();

    Start();  // the days come back from the file
    struct Day {
        DateTime date;
        E_DailyChallengeStatus status;
    };
    // The last two dates guard against lenient parsing: "2023-2-29" must not roll over to March 1,
    // and "2023-13-01" must not be read as January 13.
    for (const Day d : {Day{DateTime(2024, 2, 29), E_DailyChallengeStatus::Completed},
                        Day{DateTime(2023, 3, 5), E_DailyChallengeStatus::Completed},
                        Day{DateTime(2025, 12, 31), E_DailyChallengeStatus::Completed},
                        Day{DateTime(2023, 3, 1), E_DailyChallengeStatus::NotCreated},
                        Day{DateTime(2023, 1, 13), E_DailyChallengeStatus::NotCreated}}) {
        SCOPED_TRACE(DateTimeUtils::DateToString(d.date));
        // IsDayCompleted answers through its return value and this output, which it must also set
        // for a date without a record, as nothing is assigned here beforehand.
        E_DailyChallengeStatus status;
        EXPECT_EQ(Calendar().IsDayCompleted(d.date, status), d.status == E_DailyChallengeStatus::Completed);
        EXPECT_EQ(status, d.status);
    }
    const Json file = StoreJson("DailyChallengeSO")["dailyChallengesList"];
    ASSERT_EQ(file.size(), 3u) << "one node per year, in the order first listed: " << file.dump();
    EXPECT_EQ(file[0]["year"], 2024);
    EXPECT_EQ(file[0]["monthsList"][0]["daysList"].size(), 1u) << "a day listed twice is one record";
    EXPECT_EQ(file[1]["year"], 2023);
    const DailyChallengeData& leap = Select(DateTime(2024, 2, 29));
    EXPECT_EQ(leap.gameTime, 0) << "a recovered day carries no progress";
    EXPECT_TRUE(leap.savedLevelSquaresList.empty());
}

TEST_F(DailyChallengeSOTest, ARecoveryWithoutAListOfDaysOnlySaves) {
    // The key is absent, its list is empty, or it holds a string where a list is expected. The
    // three must end alike, with an empty calendar written to disk.
    for (const char* payload :
         {R"({})", R"({"daily_challenges": []})", R"({"daily_challenges": "2024-1-1"})"}) {
        SCOPED_TRACE(payload);
        // The calendar is cleared for each payload, so the file found below is the work of this
        // recovery.
        Calendar().DeleteData();
        Calendar().RecoverDailyChallengesData(Json::parse(payload));
        ASSERT_TRUE(HasStoreFile("DailyChallengeSO"));
        EXPECT_TRUE(StoreJson("DailyChallengeSO")["dailyChallengesList"].empty());
    }
}

TEST_F(DailyChallengeSOTest, ANewChallengeTakesItsDatesLevelAndReplacesAnyRecordOfTheDate) {
    const DateTime today(2026, 12, 28);
    Calendar().SetSelectedDay(today);
    // Both outputs start at -1 so that the zeros below show they are written even when the date
    // has no record.
    float percentage = -1;
    int32_t time = -1;
    EXPECT_EQ(Calendar().GetChallengeStatus(today, percentage, time), E_DailyChallengeStatus::NotCreated);
    EXPECT_EQ(percentage, 0);
    EXPECT_EQ(time, 0);

    Calendar().CreateNewChallenge();
    // The level is asked for a second time here, so the comparison relies on a date giving the
    // same level at each call.
    const auto level = DataManager::DailyChallengeLevels()->GetDailyChallengeSudoku(today);
    EXPECT_EQ(Calendar().GetChallengeStatus(today, percentage, time), E_DailyChallengeStatus::InProgress);
    EXPECT_EQ(time, 0);
    EXPECT_EQ(Calendar().CurrentDailyChallengePlayTime(), 0);
    const DailyChallengeData& created = Calendar().GetSelectedChallengeData();
    EXPECT_EQ(created.baseLevelData.levelIndex, level->levelIndex);
    EXPECT_EQ(created.sudokuDifficulty, level->difficulty);
    // Both coordinates lie outside the board, so a new challenge starts with no square selected.
    EXPECT_EQ(created.lastSelectedPosition, (platform::Vector2Int{-1, -1}));

    // A played and then completed day made anew is fresh and unfinished again; the file agrees.
    SaveSystem().SaveCurrentGame(DailyGame(today));
    EXPECT_EQ(Calendar().CurrentDailyChallengePlayTime(), 95);
    Calendar().SaveDailyAsCompleted(today);
    // The date is still selected, so this replaces its record instead of adding a second one, and
    // the completed flag goes with the old record.
    Calendar().CreateNewChallenge();
    Start();
    EXPECT_EQ(Calendar().GetChallengeStatus(today, percentage, time), E_DailyChallengeStatus::InProgress);
    EXPECT_EQ(StoreJson("DailyChallengeSO")["dailyChallengesList"][0]["monthsList"][0]["daysList"].size(),
              1u);
}

TEST_F(DailyChallengeSOTest, TheCompletedShareCountsTheEmptySquaresFilledCorrectly) {
    const DateTime date(2026, 12, 20);
    AddDay(date);
    // A '0' in the puzzle text marks an empty square; their number is the divisor of the share.
    const auto empties = std::count(testing::kPuzzle9.begin(), testing::kPuzzle9.end(), '0');
    const struct {
        int filled;  // empty squares given their correct digit
        int wrong;   // squares holding a wrong digit
    } rows[] = {{0, 0}, {1, 0}, {static_cast<int>(empties), 0}, {3, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(fmt::format("{} filled, {} wrong", row.filled, row.wrong));
        SavedGameState game = DailyGame(date);
        // DailyGame has already entered an 8 in square 1, which would upset the count of filled
        // squares, so the list is built afresh.
        game.savedLevelSquaresList = testing::SquaresOf(testing::kPuzzle9, testing::kSolution9);
        int filled = 0, wrong = 0;
        for (auto& square : game.savedLevelSquaresList) {
            if (square->inputNumber != 0) continue;
            // Right digits are given out before wrong ones. The row {3, 2} fills the first three
            // empty squares correctly, the next two wrongly and leaves the rest, so the share is 3
            // divided by all empty squares.
            if (filled < row.filled) {
                square->inputNumber = square->correctNumber;
                ++filled;
            } else if (wrong < row.wrong) {
                // Gives another digit from 1 to 9 that is never the correct one: 4 becomes 5, and
                // 9 wraps round to 1.
                square->inputNumber = square->correctNumber % 9 + 1;
                ++wrong;
            }
        }
        SaveSystem().SaveCurrentGame(game);
        float percentage = 0;
        int32_t time = 0;
        Calendar().GetChallengeStatus(date, percentage, time);
        // Empty squares still empty and squares holding a wrong digit both miss their digit.
        EXPECT_NEAR(percentage, static_cast<double>(row.filled) / static_cast<double>(empties), 1e-5);
        EXPECT_EQ(time, 95);
    }
}

}  // namespace
}  // namespace gridlark
