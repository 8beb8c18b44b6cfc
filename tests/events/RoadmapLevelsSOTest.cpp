// The roadmap event's path and progress as the game's stores keep them: a new event's path with its
// medals and chests, completing rows, the repair from the server's progress, the endless extension, the
// chest table, and a lost path built again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/RoadmapCachedRewardSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/RoadmapLevelsSO.h"
#include "foundation/DateTimeUtils.h"
#include "platform/core/Engine.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/UserProgressSO.h"
#include "support/LogCapture.h"
#include "tests/engine/StoresFixture.h"

namespace gridlark {
namespace {

using platform::Json;
using T = E_RoadmapLevelType;

class RoadmapLevelsSOTest : public testing::StoresFixture {
  protected:
    void SetUp() override { Start(); }
    static RoadmapLevelsSO& Levels() { return *DataManager::RoadmapLevels(); }
    static RoadmapEventsSO& Events() { return *DataManager::RoadmapEvents(); }
    // A player who completes p_perDay games a day (on the first day of play).
    static void PlaysPerDay(int32_t p_perDay) {
        DataManager::UserProfile()->OverwriteFromJson(
            {{"_playingSinceDate", DateTimeUtils::DateToString(platform::Time::UtcNow())}});
        DataManager::UserProgress()->OverwriteFromJson({{"_totalCompletedGames", p_perDay}});
    }
    // The rows that are no playable level, as "type@level".
    static std::vector<std::string> Prizes() {
        std::vector<std::string> prizes;
        for (const RoadmapLevelData& row : Levels().RoadmapLevels()) {
            if (row.IsLevel()) continue;
            const char* name = row.levelType == T::reward         ? "chest"
                               : row.levelType == T::bronze_medal ? "bronze"
                               : row.levelType == T::silver_medal ? "silver"
                                                                  : "gold";
            prizes.push_back(std::string(name) + "@" + std::to_string(row.levelIndex));
        }
        return prizes;
    }
    static int32_t LastLevel() { return Levels().RoadmapLevels().back().levelIndex; }
};

TEST_F(RoadmapLevelsSOTest, ANewPathPlacesMedalsByHowMuchThePlayerPlaysAndChestsBetweenLevels) {
    struct Case {
        int32_t perDay;
        int32_t bronze, silver, gold, lastLevel;
    } cases[] = {{2, 6, 12, 28, 120}, {3, 9, 17, 42, 120}, {8, 23, 45, 112, 124}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perDay);
        PlaysPerDay(c.perDay);
        EXPECT_EQ(Levels().BronzeBreakpoint(), c.bronze);
        EXPECT_EQ(Levels().SilverBreakpoint(), c.silver);
        EXPECT_EQ(Levels().GoldBreakpoint(), c.gold);
        Levels().CreateEventLevels();
        EXPECT_EQ(LastLevel(), c.lastLevel) << "the first batch and the 12 levels always added";
        int32_t expected = 0;
        for (const RoadmapLevelData& row : Levels().RoadmapLevels()) {
            if (!row.IsLevel()) continue;
            EXPECT_EQ(row.levelIndex, ++expected) << "levels are numbered without gaps";
            EXPECT_EQ(row.levelType, T::locked);
            EXPECT_NE(row.difficulty, E_SudokuDifficulty::none);
        }
    }
    // With two games a day: chests after 2, 5, 9, 14, 20, 27 and 35, then after every third level; the
    // bronze medal follows 6 and the gold 28; a chest never follows a medal directly.
    PlaysPerDay(2);
    Levels().CreateEventLevels();
    const std::vector<std::string> prizes = Prizes();
    const std::vector<std::string> first(prizes.begin(), prizes.begin() + 12);
    EXPECT_EQ(first, (std::vector<std::string>{"chest@2", "chest@5", "bronze@6", "chest@9", "silver@12",
                                               "chest@14", "chest@20", "chest@27", "gold@28", "chest@35",
                                               "chest@38", "chest@41"}));
    EXPECT_EQ(Levels().CurrentLevelData().levelType, T::current) << "the first level is the player's";
}

TEST_F(RoadmapLevelsSOTest, AChestDueRightAfterAMedalWaitsOneLevel) {
    // Three games a day put the bronze medal after level 9, where a chest is due as well.
    PlaysPerDay(3);
    Levels().CreateEventLevels();
    std::vector<std::string> rows;
    for (const RoadmapLevelData& row : Levels().RoadmapLevels()) {
        if (row.levelIndex < 8 || row.levelIndex > 11) continue;
        rows.push_back(std::to_string(static_cast<int>(row.levelType)) + "@" +
                       std::to_string(row.levelIndex));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"2@8", "2@9", "5@9", "2@10", "4@10", "2@11"}))
        << "level 9, the bronze medal, level 10, the chest, level 11";
}

TEST_F(RoadmapLevelsSOTest, CompletingRowsMovesThePlayerAndTheEndOfThePathGrows) {
    PlaysPerDay(2);
    Levels().CreateEventLevels();
    Levels().CompleteLevel();  // level 1
    ASSERT_EQ(Levels().CurrentLevelData().levelIndex, 2);
    Levels().CompleteLevel();  // level 2
    EXPECT_EQ(Levels().CurrentLevelData().levelType, T::reward) << "the chest after level 2";
    const size_t rows = Levels().RoadmapLevels().size();
    Levels().CompleteLevel();  // the chest leaves the path
    EXPECT_EQ(Levels().RoadmapLevels().size(), rows - 1);
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 3);
    EXPECT_EQ(Levels().CurrentLevelData().levelType, T::current);
    EXPECT_EQ(Levels().LastCompleteIndex() + 1, 3) << "the position's index + 1 is the level played";

    // Near the end of the path 12 more levels are added at a time.
    while (LastLevel() == 120) Levels().CompleteLevel();
    EXPECT_EQ(LastLevel(), 132);
    EXPECT_GE(static_cast<int32_t>(Levels().RoadmapLevels().size()) - Levels().LastCompleteIndex(),
              RoadmapLevelsSO::INFINITE_LEVELS_THRESHOLD);
}

TEST_F(RoadmapLevelsSOTest, TheServersProgressRepairsAPathTwoOrMoreLevelsBehind) {
    struct Case {
        int32_t progress;
        bool repaired;
        int32_t current;  // the level played next afterwards
    } cases[] = {{10, true, 10}, {4, false, 5}, {5, false, 5}, {6, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        Events().UpdateUserReloadData(
            {{"event_week", "2026.15"}, {"event_starts", 0}, {"event_ends", 86400}});
        Levels().CreateEventLevels();
        for (int32_t level = 1; level <= 4; ++level) Levels().CompleteLevel();
        while (Levels().CurrentLevelData().levelIndex != 5 || !Levels().CurrentLevelData().IsLevel())
            Levels().CompleteLevel();  // past the chest after level 2
        int fixes = 0;
        platform::Subscription fixed = Events().OnRoadmapLevelsFix.Subscribe([&] { ++fixes; });
        Events().UpdateServerData({{"event_week", "2026.15"},
                                   {"event_starts", 0},
                                   {"event_ends", 86400},
                                   {"progress", c.progress},
                                   {"position", 7},
                                   {"players", 300}});
        EXPECT_EQ(fixes, c.repaired ? 1 : 0);
        EXPECT_EQ(Levels().CurrentLevelData().levelIndex, c.current);
        EXPECT_EQ(Levels().CurrentLevelData().levelType, T::current);
        for (const RoadmapLevelData& row : Levels().RoadmapLevels())
            if (row.levelIndex < Levels().CurrentLevelData().levelIndex) {
                EXPECT_EQ(row.levelType, T::completed) << "no chest or medal is left below the player";
            }
        EXPECT_EQ(Events().EventData().playersAmount, 300);
    }
}

TEST_F(RoadmapLevelsSOTest, ANewThemeStartsAFreshPathAndALostPathIsBuiltAgainAtThePlayersLevel) {
    const auto reply = [](const char* p_week, int32_t p_progress) {
        return Json{{"event_week", p_week},   {"event_starts", 0}, {"event_ends", 86400},
                    {"progress", p_progress}, {"position", 40},    {"players", 90}};
    };
    // The first reply of a theme starts its path at level 1, even with a progress along.
    Events().UpdateServerData(reply("2026.15", 7));
    EXPECT_EQ(Events().EventData().currentEvent, E_RoadmapEvent::spring);
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 1);
    Events().UpdateServerData(reply("2026.16", 7));
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 7) << "the same theme's next reply repairs the path";

    // Week 17 is the next theme: its progress, even when sent along, starts afresh.
    Events().UpdateServerData(reply("2026.17", 7));
    const RoadmapEventData next = Events().EventData();
    EXPECT_EQ(next.currentEvent, E_RoadmapEvent::earth_day);
    EXPECT_EQ(next.currentLevel, 1);
    EXPECT_EQ(next.rankPosition, 0);
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 1);

    // The path's file is lost while the event runs: it is built again, at the level the player is on.
    Events().UpdateLevelCompleteServerData({{"progress", 4}, {"position", 12}});
    testing::LogCapture log;
    Levels().DeleteData();
    EXPECT_EQ(Levels().CurrentLevelData().levelType, T::none) << "an empty path answers an empty row";
    Levels().CompleteLevel();  // and completing on it does nothing
    EXPECT_TRUE(Levels().RoadmapLevels().empty());
    Events().EventData();
    EXPECT_TRUE(log.Contains("no level path")) << log.Joined();
    EXPECT_EQ(Levels().CurrentLevelData().levelIndex, 5);
}

TEST_F(RoadmapLevelsSOTest, APathReadBackKeepsItsChestsAsItGrows) {
    PlaysPerDay(2);
    Levels().CreateEventLevels();
    Start();  // the next start of the app reads the path back
    while (LastLevel() == 120) Levels().CompleteLevel();
    std::vector<std::string> late;
    for (const std::string& prize : Prizes())
        if (std::stoi(prize.substr(prize.find('@') + 1)) > 120) late.push_back(prize);
    EXPECT_EQ(late, (std::vector<std::string>{"chest@122", "chest@125", "chest@128", "chest@131"}));
}

TEST_F(RoadmapLevelsSOTest, AChestIsDrawnByWeightAndCreditsItsItem) {
    struct Case {
        float roll;
        E_ItemType type;
        int32_t amount;
    } cases[] = {{0, E_ItemType::coins, 25},   {35, E_ItemType::coins, 25},  {35.5f, E_ItemType::coins, 50},
                 {80.5f, E_ItemType::bomb, 1}, {99.9f, E_ItemType::hint, 3}, {100, E_ItemType::hint, 3}};
    for (const Case& c : cases) {
        const DailyReward reward = RoadmapRewardsSO::RewardAt(c.roll);
        EXPECT_EQ(reward.rewardType, c.type) << c.roll;
        EXPECT_EQ(reward.amount, c.amount) << c.roll;
    }
    float total = 0;
    for (const DailyReward& reward : RoadmapRewardsSO::RewardsList()) total += reward.weight;
    EXPECT_FLOAT_EQ(total, 100);

    UserInventorySO& inventory = *DataManager::UserInventory();
    inventory.SetCoinsValue(1000);
    RoadmapCachedRewardSO chest;
    chest.currentReward = {E_ItemType::coins, 50, 20};
    chest.previousRewardValue = inventory.Coins();
    chest.ClaimSingleReward();
    EXPECT_EQ(chest.previousRewardValue, 1000);
    EXPECT_EQ(chest.currentRewardValue, 1050);
    EXPECT_EQ(inventory.Coins(), 1050);
}

TEST_F(RoadmapLevelsSOTest, TheRankShownIsTheServersOrAnEstimate) {
    struct Case {
        int32_t rank, level, players;
        const char* shown;
    } cases[] = {{12345, 3, 20000, "12 345"}, {0, 5, 100, "95"}, {0, 150, 100, "1"}, {0, 0, 100, "0"}};
    for (const Case& c : cases) {
        RoadmapEventData data;
        data.rankPosition = c.rank;
        data.currentLevel = c.level;
        data.playersAmount = c.players;
        EXPECT_EQ(data.CurrentRankPosition(), c.shown) << c.rank << " " << c.level;
    }
}

}  // namespace
}  // namespace gridlark
