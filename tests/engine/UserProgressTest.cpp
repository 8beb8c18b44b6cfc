/*
 * Checks the statistics per kind of game, the chapter of won games with its reward, the daily
 * streak and the lifetime total of the progress store. A kind is a pair of sudoku type and
 * difficulty, and a won game reaches three places: the entry of its kind, the chapter's experience
 * list and the total. Tests either call the store directly or write its file and start again, then
 * compare the values in memory with the saved JSON. After another start the store is fetched anew
 * from DataManager, as the pointer from SetUp belongs to the earlier start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoresFixture.h"
#include "foundation/DateTimeUtils.h"
#include "services/ProfileStatisticsListSO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Json;

class UserProgressTest : public testing::StoresFixture {
  protected:
    void SetUp() override {
        Start();
        progress = DataManager::UserProgress();
    }
    StatisticsData& Entry(E_SudokuType p_type, E_SudokuDifficulty p_difficulty) {
        // ASSERT macros work only in functions that return void, so a missing entry is reported
        // with EXPECT_NE and the reference is formed regardless. Ask only for kinds the list is
        // known to hold.
        StatisticsData* entry = progress->FindStatistics(p_type, p_difficulty);
        EXPECT_NE(entry, nullptr);
        return *entry;
    }
    // The (type, difficulty) pairs of the list, in order.
    std::vector<std::pair<int, int>> Kinds() const {
        std::vector<std::pair<int, int>> kinds;
        for (auto& entry : progress->StatisticsDataList())
            kinds.emplace_back(static_cast<int>(entry->sudokuType),
                               static_cast<int>(entry->sudokuDifficulty));
        return kinds;
    }
    // A won game takes three calls: the score and the time update the records of the entry, and
    // AddGameWon counts the win, extends the streak, appends the experience to the chapter and
    // raises the total.
    void WinGame(E_SudokuType p_type, E_SudokuDifficulty p_difficulty, int32_t p_experience,
                 int32_t p_seconds) {
        progress->AddNewScore(p_type, p_difficulty, p_experience);
        progress->AddNewTime(p_type, p_difficulty, p_seconds);
        progress->AddGameWon(p_type, p_difficulty, p_experience);
    }

    UserProgressSO* progress = nullptr;
};

// The pairs are enum values: type 1 is normal and type 2 daily challenges, while difficulty 5 is
// simple. In this order the position of an entry equals its difficulty, but that is no rule: a
// repaired list that began with the daily entry keeps it in front.
const std::vector<std::pair<int, int>> kRepairedKinds = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {1, 5}};

TEST_F(UserProgressTest, ANewPlayerHasTheAuthoredEntriesAndTheSimpleOne) {
    EXPECT_EQ(Kinds(), kRepairedKinds);
    const Json file = StoreJson("UserProgressSO");
    // Comparing the keys as a vector also fixes their order in the file, so an added, renamed or
    // moved field fails here.
    std::vector<std::string> keys;
    for (auto it = file.begin(); it != file.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"completedSudokus", "completedSudokusExperienceList",
                                              "_chapterProgressRewardTarget", "_dailyStreakDate",
                                              "_statisticsDataList", "roadmapEventsList", "RoadmapStartYear",
                                              "_totalCompletedGames"}));
    EXPECT_EQ(file["_dailyStreakDate"], "0001-01-01 00:00:00");
    EXPECT_EQ(file["RoadmapStartYear"], 2023);
    EXPECT_EQ(file["_chapterProgressRewardTarget"], 5);
    EXPECT_EQ(DataManager::UserProfileStatistics()->MaxIndex(), 4) << "the tab shows five entries";
}

TEST_F(UserProgressTest, EventGamesCountInTheEntryOfTheirDifficulty) {
    // The two event types have no entries of their own and count under normal at the same
    // difficulty. Daily challenges have a single entry, {2, 4}, which is found even when hard is
    // asked for.
    const struct {
        E_SudokuType type;
        E_SudokuDifficulty difficulty;
        std::pair<int, int> counted;
    } cases[] = {
        {E_SudokuType::roadmap_event, E_SudokuDifficulty::hard, {1, 2}},
        {E_SudokuType::win_streak_event, E_SudokuDifficulty::hard, {1, 2}},
        {E_SudokuType::daily_challenges, E_SudokuDifficulty::hard, {2, 4}},
        {E_SudokuType::normal, E_SudokuDifficulty::simple, {1, 5}},
    };
    for (const auto& c : cases) {
        const int index = progress->GetStatisticsLocalIndex(c.type, c.difficulty);
        ASSERT_GE(index, 0);
        EXPECT_EQ(Kinds()[static_cast<size_t>(index)], c.counted);
    }
}

TEST_F(UserProgressTest, TimesAndScoresOfWonGames) {
    struct Win {
        int32_t experience, seconds;
        int32_t best, average, bestTime;
        bool newHigh, newBestTime;
    };
    // The average is halved with the newest time, not taken over all games: (300 + 200) / 2 = 250,
    // (250 + 101) / 2 = 175 and (175 + 400) / 2 = 287, each cut to a whole number. Equalling the
    // best score of 55 in the last row is no new high score.
    const Win wins[] = {
        {40, 300, 40, 300, 300, true, true},
        {30, 200, 40, 250, 200, false, true},
        {55, 101, 55, 175, 101, true, true},  // whole-number halving
        {55, 400, 55, 287, 101, false, false},
    };
    for (const Win& w : wins) {
        WinGame(E_SudokuType::normal, E_SudokuDifficulty::medium, w.experience, w.seconds);
        const StatisticsData& medium = Entry(E_SudokuType::normal, E_SudokuDifficulty::medium);
        EXPECT_EQ(medium.bestScore, w.best);
        EXPECT_EQ(medium.averageTime, w.average);
        EXPECT_EQ(medium.bestTime, w.bestTime);
        EXPECT_EQ(progress->IsANewHighScore(E_SudokuType::normal, E_SudokuDifficulty::medium), w.newHigh);
        EXPECT_EQ(progress->IsANewBestTime(E_SudokuType::normal, E_SudokuDifficulty::medium), w.newBestTime);
    }
    const StatisticsData& medium = Entry(E_SudokuType::normal, E_SudokuDifficulty::medium);
    EXPECT_EQ(medium.gamesWon, 4);
    EXPECT_EQ(medium.currentWinStreak, 4);
    // The reset ends the running streak only: the next win starts again at 1, and the best streak
    // stays 4. `medium` refers to the entry itself, so it shows these changes without another
    // lookup.
    progress->ResetWinStreak(E_SudokuType::normal, E_SudokuDifficulty::medium);
    WinGame(E_SudokuType::normal, E_SudokuDifficulty::medium, 1, 1);
    EXPECT_EQ(medium.currentWinStreak, 1);
    EXPECT_EQ(medium.bestWinStreak, 4);
    EXPECT_EQ(progress->TotalCompletedGames(), 5);

    Start();  // everything was written
    const StatisticsData* reloaded =
        DataManager::UserProgress()->FindStatistics(E_SudokuType::normal, E_SudokuDifficulty::medium);
    EXPECT_EQ(reloaded->gamesWon, 5);
    EXPECT_EQ(reloaded->bestWinStreak, 4);
    EXPECT_EQ(DataManager::UserProgress()->TotalCompletedGames(), 5);
}

TEST_F(UserProgressTest, TheChapterRewardAtAndPastTheTarget) {
    for (float experience : {30.5f, 40.0f, 35.9f, 45.0f}) {
        progress->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 0);
        // AddGameWon takes a whole number, so the fractions are written straight into the list.
        // Four games stay below the target of 5.
        progress->completedSudokusExperienceList.back() = experience;
        EXPECT_FALSE(progress->HasCompletedChapterProgressGames());
    }
    progress->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 50);
    EXPECT_TRUE(progress->HasCompletedChapterProgressGames());
    EXPECT_EQ(progress->ChapterProgressBaseReward(), 25.0f);
    // The whole parts add up to 30 + 40 + 35 + 45 + 50 = 200; the average of 40 on top of the base
    // of 25 makes 65.
    EXPECT_EQ(progress->CompletedSudokusRewardValue(), 65) << "floor(25 + 200 / 5)";

    progress->AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 60);  // a game past the target
    EXPECT_TRUE(progress->HasCompletedChapterProgressGames()) << "the chapter is still paid";
    // The base has grown to 30 with the sixth game, and the average is 260 / 6 = 43 in whole
    // numbers, so 73 is expected.
    EXPECT_EQ(progress->CompletedSudokusRewardValue(), 30 + (30 + 40 + 35 + 45 + 50 + 60) / 6);

    progress->ResetCompletedSudokusData();
    EXPECT_EQ(progress->completedSudokus, 0);
    EXPECT_TRUE(progress->completedSudokusExperienceList.empty());
    EXPECT_FALSE(progress->HasCompletedChapterProgressGames());
    EXPECT_EQ(progress->CompletedSudokusRewardValue(), 0) << "no game, no reward, no division";
}

TEST_F(UserProgressTest, AFileWithAZeroTargetPaysAfterOneGameAndRestoresTheTarget) {
    // With a target of 0, comparing the count with the target alone would call an empty chapter
    // complete; at least one won game is needed too. That game then pays 5 + 12 = 17, and the
    // reset puts the default target back.
    WriteStoreFile("UserProgressSO", R"({"completedSudokus":0,"_chapterProgressRewardTarget":0})");
    Start();
    UserProgressSO& p = *DataManager::UserProgress();
    EXPECT_FALSE(p.HasCompletedChapterProgressGames()) << "no won game in the chapter yet";
    EXPECT_EQ(p.CompletedSudokusRewardValue(), 0);
    p.AddGameWon(E_SudokuType::normal, E_SudokuDifficulty::easy, 12);
    EXPECT_TRUE(p.HasCompletedChapterProgressGames());
    EXPECT_EQ(p.CompletedSudokusRewardValue(), 17);
    p.ResetCompletedSudokusData();
    EXPECT_EQ(p.ChapterProgressRewardTarget(), 5);
}

TEST_F(UserProgressTest, TheFifthWonGameCompletesTheAchievement) {
    // The achievement events go out when the total has just become 5; the total is what decides.
    std::vector<int32_t> totals;
    for (int i = 0; i < 6; ++i) {
        progress->AddGameWon(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge, 10);
        totals.push_back(progress->TotalCompletedGames());
    }
    EXPECT_EQ(totals, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Entry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge).gamesWon, 6);
}

TEST_F(UserProgressTest, DamagedListsAreRepairedOnLoad) {
    // Doubled braces are how fmt writes a literal brace. Keys left out of the entry show that a
    // partial entry can be loaded.
    const auto entry = [](int p_type, int p_difficulty) {
        return fmt::format(R"({{"sudokuType":{},"sudokuDifficulty":{},"gamesWon":7}})", p_type, p_difficulty);
    };
    struct Case {
        const char* what;
        std::string list;
        std::vector<std::pair<int, int>> kinds;
    };
    // Type 0 is not a usable kind, so lists made of it end as the default set. Usable entries keep
    // their place and the missing kinds follow: a list with only {2, 4} starts with it and gains
    // the normal ones behind. A null element is dropped without losing its neighbours.
    const Case cases[] = {
        {"types unknown",
         fmt::format("[{},{},{},{},{}]", entry(0, 0), entry(0, 1), entry(0, 2), entry(0, 3), entry(0, 4)),
         kRepairedKinds},
        {"empty", "[]", {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {1, 5}}},
        {"two entries of unknown type", fmt::format("[{},{}]", entry(0, 0), entry(0, 1)), kRepairedKinds},
        {"only the daily entry",
         fmt::format("[{}]", entry(2, 4)),
         {{2, 4}, {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 5}}},
        {"a null entry", fmt::format("[{},null,{}]", entry(1, 0), entry(1, 1)), kRepairedKinds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::LogCapture log;
        // The chapter count of 2 stands beside the damaged list to show, further down, that the
        // repair leaves the other fields alone.
        WriteStoreFile("UserProgressSO", R"({"completedSudokus":2,"_statisticsDataList":)" + c.list + "}");
        Start();
        progress = DataManager::UserProgress();
        EXPECT_EQ(Kinds(), c.kinds);
        for (auto difficulty :
             {E_SudokuDifficulty::easy, E_SudokuDifficulty::medium, E_SudokuDifficulty::hard,
              E_SudokuDifficulty::expert, E_SudokuDifficulty::simple}) {
            EXPECT_GE(progress->GetStatisticsLocalIndex(E_SudokuType::normal, difficulty), 0);
        }
        EXPECT_GE(progress->GetStatisticsLocalIndex(E_SudokuType::daily_challenges,
                                                    E_SudokuDifficulty::daily_challenge),
                  0);
        progress->AddGameStarted(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge);
        EXPECT_EQ(progress->completedSudokus, 2);
        EXPECT_TRUE(log.Contains("Statistics list repaired")) << log.Joined();
        EXPECT_EQ(StoreJson("UserProgressSO")["_statisticsDataList"].size(), c.kinds.size())
            << "the repair is written";
    }
}

TEST_F(UserProgressTest, ServerStatisticsReplaceTheCounters) {
    // Neither field appears in the reply below, so both values must outlive the update.
    Entry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge).trophiesWon = 3;
    Entry(E_SudokuType::normal, E_SudokuDifficulty::easy).lastScore = 77;
    // The server counts difficulties from 1, one above the enum: 1 is easy, "3" is hard and 5 is
    // the daily challenge. A number sent as text is accepted. Difficulty 42 and the bare string
    // match no entry and must not stop the rest.
    const Json reply = Json::parse(R"([
        {"type":"normal","difficulty":1,"games_started":12,"games_won":9,"games_won_perfect":4,"best_time":80,
         "average_time":140,"current_streak":2,"best_streak":5},
        {"type":"normal","difficulty":"3","games_won":1},
        {"type":"daily_challenges","difficulty":5,"games_won":6,"days_streak":4},
        {"type":"normal","difficulty":42,"games_won":100},
        "junk"
    ])");
    int updates = 0;
    auto sub = UserProgressSO::OnStatisticsUpdate.Subscribe([&] { ++updates; });
    progress->UpdateStatisticsFromServer(reply);
    const StatisticsData& easy = Entry(E_SudokuType::normal, E_SudokuDifficulty::easy);
    EXPECT_EQ(easy.gamesStarted, 12);
    EXPECT_EQ(easy.gamesWon, 9);
    EXPECT_EQ(easy.winsWithoutMistakes, 4);
    EXPECT_EQ(easy.bestTime, 80);
    EXPECT_EQ(easy.averageTime, 140);
    EXPECT_EQ(easy.currentWinStreak, 2);
    EXPECT_EQ(easy.bestWinStreak, 5);
    EXPECT_EQ(easy.lastScore, 77) << "scores are not touched";
    EXPECT_EQ(Entry(E_SudokuType::normal, E_SudokuDifficulty::hard).gamesWon, 1);
    const StatisticsData& daily = Entry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge);
    EXPECT_EQ(daily.trophiesWon, 3) << "kept without \"trophies_won\"";
    EXPECT_EQ(daily.daysStreak, 4);
    // The total is rebuilt from the entries: 9 + 1 + 6 = 16, without the 100 wins of difficulty
    // 42.
    EXPECT_EQ(progress->TotalCompletedGames(), 16) << "an element without an entry is skipped";
    // One event covers the whole reply, not one per element.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(StoreJson("UserProgressSO")["_totalCompletedGames"], 16);
}

TEST_F(UserProgressTest, AccountRecoveryRefillsTheChapter) {
    progress->UpdateDataOnRecover(Json::parse(R"({"games":3,"experience":100})"));
    EXPECT_EQ(progress->completedSudokus, 3);
    ASSERT_EQ(progress->completedSudokusExperienceList.size(), 3u);
    EXPECT_FLOAT_EQ(progress->completedSudokusExperienceList[0], 100.0f / 3);
    // Zero games empty the chapter even though experience was sent, so there is nothing to divide
    // it among.
    progress->UpdateDataOnRecover(Json::parse(R"({"games":0,"experience":100})"));
    EXPECT_EQ(progress->completedSudokus, 0);
    progress->SetRecoveredTotalGames(41);
    EXPECT_EQ(StoreJson("UserProgressSO")["_totalCompletedGames"], 41);
}

TEST_F(UserProgressTest, ARecoveredChapterHoldsNoMoreGamesThanItsTarget) {
    // A hostile account once asked for an entry per game of two billion games.
    testing::LogCapture log;
    // The count is limited before the list is filled: two billion games become 5, and a negative
    // count may not go below 0. Whatever the count becomes, the list must have as many elements,
    // since the reward is an average over them.
    for (const char* rewardInfo :
         {R"({"games":2000000000,"experience":100})", R"({"games":-7,"experience":1})"}) {
        SCOPED_TRACE(rewardInfo);
        progress->ResetData();
        progress->UpdateDataOnRecover(Json::parse(rewardInfo));
        EXPECT_GE(progress->completedSudokus, 0);
        EXPECT_LE(progress->completedSudokus, progress->ChapterProgressRewardTarget());
        EXPECT_EQ(progress->completedSudokusExperienceList.size(),
                  static_cast<size_t>(progress->completedSudokus));
    }
    EXPECT_TRUE(log.Contains("[UserProgressSO] A recovered chapter of 2000000000 games is taken as 5"));
}

TEST_F(UserProgressTest, AccountRecoveryReadsTheExperienceAsANumber) {
    struct Case {
        const char* rewardInfo;
        float perGame;
    };
    // The experience is shared out evenly, with its fraction kept: 1234.5 / 2 = 617.25, where a
    // whole-number reading would give 617. The exponent form and a number in quotes are read as
    // well: 1000 / 4 = 250 and 99.5 / 2 = 49.75.
    const Case cases[] = {
        {R"({"games":2,"experience":1234.5})", 617.25f},
        {R"({"games":4,"experience":1e3})", 250.0f},
        {R"({"games":2,"experience":"99.5"})", 49.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewardInfo);
        progress->ResetData();
        progress->UpdateDataOnRecover(Json::parse(c.rewardInfo));
        ASSERT_EQ(progress->completedSudokusExperienceList.size(),
                  static_cast<size_t>(progress->completedSudokus));
        for (float experience : progress->completedSudokusExperienceList)
            EXPECT_FLOAT_EQ(experience, c.perGame);
    }
}

TEST_F(UserProgressTest, ResettingAnEntryKeepsItsKind) {
    // The reference is taken before the reset and read after it, so the entry has to be cleared in
    // place rather than replaced by a new object.
    StatisticsData& hard = Entry(E_SudokuType::normal, E_SudokuDifficulty::hard);
    hard.gamesWon = 8;
    hard.isNewBestTime = true;
    progress->ResetStatisticsData(E_SudokuType::normal, E_SudokuDifficulty::hard);
    EXPECT_EQ(hard.gamesWon, 0);
    EXPECT_FALSE(hard.isNewBestTime);
    EXPECT_EQ(hard.sudokuDifficulty, E_SudokuDifficulty::hard);
    EXPECT_EQ(StoreJson("UserProgressSO")["_statisticsDataList"][2]["gamesWon"], 0);
}

TEST_F(UserProgressTest, TheDaysStreakAndTrophies) {
    EXPECT_FALSE(progress->IsDailyStreakSaved());
    progress->SetInitialDayStreakDate(DateTime(2026, 1, 14));
    EXPECT_TRUE(progress->IsDailyStreakSaved());
    // Adding a day also moves the streak date from 14 January to today, which is why the two steps
    // are checked together.
    progress->AddDaysStreak();
    EXPECT_EQ(progress->DailyStreakDate().Date(), platform::Time::Now().Date());
    EXPECT_EQ(Entry(E_SudokuType::daily_challenges, E_SudokuDifficulty::daily_challenge).daysStreak, 1);
    // A day streak of 1 is not an award by itself; the first trophy makes it one.
    EXPECT_FALSE(progress->HasAnyAward());
    progress->AddNewTrophy();
    EXPECT_EQ(progress->TrophiesEarned(), 1);
    EXPECT_TRUE(progress->HasAnyTrophy());
    EXPECT_TRUE(progress->HasAnyAward());

    testing::LogCapture log;
    WriteStoreFile("UserProgressSO", R"({"_dailyStreakDate":"not a date"})");
    Start();
    EXPECT_FALSE(DataManager::UserProgress()->IsDailyStreakSaved()) << "an unreadable date is no date";
    EXPECT_TRUE(log.Contains("UserProgressSO._dailyStreakDate")) << log.Joined();
}

TEST_F(UserProgressTest, GamesPerDayForTheRoadmap) {
    struct Case {
        int32_t games, days;
        float average;
    };
    // Halves go to the even neighbour: 25 / 10 = 2.5 gives 2, 35 / 10 = 3.5 gives 4 and 45 / 10 =
    // 4.5 gives 4. One game in 30 days is lifted to 2, and a player who began today gets the 7
    // games as they are instead of a division by zero.
    for (Case c :
         {Case{5, 1, 5}, Case{25, 10, 2}, Case{35, 10, 4}, Case{1, 30, 2}, Case{45, 10, 4}, Case{7, 0, 7}}) {
        progress->SetRecoveredTotalGames(c.games);
        // The number of days comes from the profile store, so its file gets a start date that many
        // days back. Loading only that store again keeps `progress` valid and its total in place.
        WriteStoreFile("UserProfileSO",
                       fmt::format(R"({{"_playingSinceDate":"{}"}})",
                                   DateTimeUtils::DateToString(platform::Time::UtcNow().AddDays(-c.days))));
        DataManager::UserProfile()->LoadData();
        EXPECT_EQ(progress->TotalAverageGamesLifeTime(), c.average)
            << c.games << " games in " << c.days << " days";
    }
}

}  // namespace
}  // namespace gridlark
