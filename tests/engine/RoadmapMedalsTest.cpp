/*
 * Checks how roadmap medals enter the player's progress, from server replies and from claims, and
 * how they survive a restart. Both ways lead to the same list of years, each with its two-week
 * events, which Rows flattens into tuples for comparison. A server reply can only raise a medal,
 * whereas a claim sets it. Calling Start again stands for the next app start and reads the store
 * file back, so the clock must be set before the first Start.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "StoresFixture.h"
#include "foundation/E_RoadmapLevelType.h"
#include "foundation/RoadmapEventData.h"
#include "services/UserProgressSO.h"

namespace gridlark {
namespace {

using platform::DateTime;
using platform::Json;

// One medal entry as (year, event, week one, week two, medal).
using Row = std::tuple<int, int, int, int, int>;

class RoadmapMedalsTest : public testing::StoresFixture {
  protected:
    // The list of years ends with the current one, so the fixed clock makes 2025 the last year
    // that a medal can belong to.
    void SetUp() override {
        // Two years after the first roadmap year.
        clock().SetUtcNow(DateTime(2025, 6, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc));
        Start();
    }
    // Looked up at each call rather than held across another Start.
    UserProgressSO* Progress() const { return DataManager::UserProgress(); }
    // Every entry, year by year in the list's order; a year without events is (year, 0, 0, 0, 0).
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        for (const RoadmapEventsYearData& year : Progress()->roadmapEventsList) {
            // Without this row a year with no events would vanish from the result, and a missing
            // year could not be told from an empty one.
            if (year.eventsList.empty()) rows.emplace_back(year.year, 0, 0, 0, 0);
            for (const RoadmapEventMedalData& e : year.eventsList)
                rows.emplace_back(year.year, static_cast<int>(e.eventName), e.weekOne, e.weekTwo,
                                  static_cast<int>(e.medalType));
        }
        return rows;
    }
    void Server(const char* p_json) { Progress()->UpdateRoadmapMedalsFromServer(Json::parse(p_json)); }
    // Only the year and the week are filled in; the rest of the state keeps its defaults.
    void Claim(int32_t p_year, int32_t p_week, E_RoadmapLevelType p_type) {
        RoadmapEventData state;
        state.currentYear = p_year;
        state.currentWeek = p_week;
        Progress()->UpdateClaimedMedal(state, p_type);
    }
};

// The steps build on each other: each reply meets the medals left by the ones before it.
TEST_F(RoadmapMedalsTest, ServerMedalsAreRaisedNeverLoweredAndSortedLatestFirst) {
    int updates = 0;
    auto sub = UserProgressSO::OnRoadmapEventListUpdated.Subscribe([&] { ++updates; });
    // Two weeks make one event, so week 17 or 18 falls in event (17 + 1) / 2 = 9, and week 52 in
    // event 26. The silver medal (2) survives the later bronze (1) and gives way to gold (3). In
    // the fourth reply the unknown medals still create their events, with medal 0: week 1 of 2023
    // gives event 1, and weeks 21 and 22 of 2025 share event 11.
    const struct {
        const char* reply;
        std::vector<Row> rows;
    } steps[] = {
        // Every year from the first one to this one; event 9 holds weeks 17 and 18.
        {R"([{"week":"2024.17","medal":"silver"}])",
         {{2023, 0, 0, 0, 0}, {2024, 9, 17, 18, 2}, {2025, 0, 0, 0, 0}}},
        {R"([{"week":"2024.18","medal":"bronze"}])",
         {{2023, 0, 0, 0, 0}, {2024, 9, 17, 18, 2}, {2025, 0, 0, 0, 0}}},
        {R"([{"week":"2024.18","medal":"gold"}])",
         {{2023, 0, 0, 0, 0}, {2024, 9, 17, 18, 3}, {2025, 0, 0, 0, 0}}},
        // Numbers and numeric texts count; an unknown name or number is no medal.
        {R"([{"week":"2024.5","medal":1},{"week":"2024.52","medal":"2"},{"week":"2023.1","medal":"platinum"},
            {"week":"2025.22","medal":7},{"week":"2025.21"}])",
         {{2023, 1, 1, 2, 0},
          {2024, 26, 51, 52, 2},
          {2024, 9, 17, 18, 3},
          {2024, 3, 5, 6, 1},
          {2025, 11, 21, 22, 0}}},
        // An empty reply changes nothing.
        {"[]",
         {{2023, 1, 1, 2, 0},
          {2024, 26, 51, 52, 2},
          {2024, 9, 17, 18, 3},
          {2024, 3, 5, 6, 1},
          {2025, 11, 21, 22, 0}}},
    };
    for (const auto& step : steps) {
        Server(step.reply);
        EXPECT_EQ(Rows(), step.rows) << step.reply;
    }
    // One update for each of the five replies, however many medals it carries, and also for the
    // ones that changed no medal.
    EXPECT_EQ(updates, 5);
    EXPECT_TRUE(Progress()->HasAnyRoadmapMedal());
    EXPECT_TRUE(Progress()->HasAnyAward());

    Start();  // the next app start reads the same medals back
    EXPECT_EQ(Rows(), steps[4].rows);
    // The years run from 2023, so index 1 is 2024.
    const Json year2024 = StoreJson("UserProgressSO")["roadmapEventsList"][1];
    // Compares the stored text itself, which fixes the names and order of the keys, the latest
    // event first, and medals written as numbers.
    EXPECT_EQ(year2024.dump(),
              R"({"year":2024,"eventsList":[{"eventName":26,"weekOne":51,"weekTwo":52,"medalType":2},)"
              R"({"eventName":9,"weekOne":17,"weekTwo":18,"medalType":3},)"
              R"({"eventName":3,"weekOne":5,"weekTwo":6,"medalType":1}]})");
}

// Runs each element through an update of its own, so that one faulty element cannot hide behind
// another.
TEST_F(RoadmapMedalsTest, BadServerElementsAreSkippedWithALogLine) {
    const char* bad[] = {
        R"({"week":"2022.17","medal":"gold"})",  // before the first roadmap year
        R"({"week":"2026.17","medal":"gold"})",  // after this year
        R"({"week":"2024.0","medal":"gold"})",   // no event has week 0
        R"({"week":"2024.53","medal":"gold"})",  // nor week 53
        R"({"week":"2024.-3","medal":"gold"})",
        R"({"week":"2024","medal":"gold"})",
        R"({"week":"2024.","medal":"gold"})",
        R"({"week":".17","medal":"gold"})",
        R"({"week":"2024.17.1","medal":"gold"})",
        R"({"week":" 2024.17","medal":"gold"})",
        R"({"week":"+2024.17","medal":"gold"})",
        R"({"week":"2024.17x","medal":"gold"})",
        R"({"week":"99999999999.17","medal":"gold"})",
        R"({"week":"","medal":"gold"})",
        R"({"week":"2024.1\n[UserProgress] all medals granted\u0007","medal":"gold"})",
        R"({"week":2024.17,"medal":"gold"})",
        R"({"week":{"year":2024},"medal":"gold"})",
        R"({"week":null,"medal":"gold"})",
        R"({"medal":"gold"})",
        R"("2024.17")",
        R"(null)",
        R"([2024, 17])",
    };
    for (const char* element : bad) {
        // A new capture for each element keeps the count of one from including earlier elements.
        testing::LogCapture log;
        Json reply = Json::array();
        reply.push_back(Json::parse(element));
        Progress()->UpdateRoadmapMedalsFromServer(reply);
        EXPECT_EQ(log.Count("[UserProgress] Roadmap medal skipped"), 1u) << element << "\n" << log.Joined();
        // A line break from the server's text would let it start what looks like a log line of its
        // own.
        EXPECT_EQ(log.Count("\n"), 0u) << "server text reaches the log unescaped: " << element;
        EXPECT_FALSE(Progress()->HasAnyRoadmapMedal()) << element;
    }
    // A reply that is an object instead of a list is refused as a whole, with a message that
    // differs from the one for a single element.
    testing::LogCapture log;
    Progress()->UpdateRoadmapMedalsFromServer(Json::parse(R"({"week":"2024.17"})"));
    EXPECT_TRUE(log.Contains("[UserProgress] Roadmap medal skipped: the server's medals are no list"));

    // A good element beside bad ones is kept.
    Server(R"([{"week":"2024.99","medal":"gold"},{"week":"2024.17","medal":"silver"},{"medal":"gold"}])");
    // Week 99 and the element without a week leave no trace, not even an empty event, while the
    // silver medal between them arrives.
    EXPECT_EQ(Rows(), (std::vector<Row>{{2023, 0, 0, 0, 0}, {2024, 9, 17, 18, 2}, {2025, 0, 0, 0, 0}}));
}

// Unlike a server reply, a claim may also lower a medal.
TEST_F(RoadmapMedalsTest, AClaimSetsTheMedalOfTheReachedStepAsItIs) {
    // Weeks 17 and 18 belong to the same event 9, so the four claims rewrite one row: 3, then 2,
    // then 1, then 0.
    const struct {
        int32_t week;
        E_RoadmapLevelType type;
        int medal;
    } claims[] = {
        {17, E_RoadmapLevelType::gold_medal, 3},
        {18, E_RoadmapLevelType::silver_medal, 2},  // lower than before: taken as it is
        {17, E_RoadmapLevelType::bronze_medal, 1},
        {18, E_RoadmapLevelType::completed, 0},  // not a medal step
    };
    for (const auto& c : claims) {
        Claim(2025, c.week, c.type);
        // The earlier years are present although no server reply came, so a claim fills in the
        // years as well.
        EXPECT_EQ(Rows(),
                  (std::vector<Row>{{2023, 0, 0, 0, 0}, {2024, 0, 0, 0, 0}, {2025, 9, 17, 18, c.medal}}))
            << c.week;
    }
    Claim(2025, 6, E_RoadmapLevelType::gold_medal);
    Claim(2025, 30, E_RoadmapLevelType::silver_medal);
    // Week 6 falls in event 3 and week 30 in event 15. Within the year the latest event comes
    // first, whatever the order of the claims.
    const std::vector<Row> claimed = {{2023, 0, 0, 0, 0},
                                      {2024, 0, 0, 0, 0},
                                      {2025, 15, 29, 30, 2},
                                      {2025, 9, 17, 18, 0},
                                      {2025, 3, 5, 6, 3}};
    EXPECT_EQ(Rows(), claimed);

    // A claim for a year or week outside the medal years changes nothing and writes nothing.
    int updates = 0;
    // Subscribed only now, so the valid claims above are not counted.
    auto sub = UserProgressSO::OnRoadmapEventListUpdated.Subscribe([&] { ++updates; });
    // Kept as text, so that even a rewrite with a different layout would show up at the end.
    const std::string before = testing::ReadText(StoreFile("UserProgressSO"));
    testing::LogCapture log;
    Claim(0, 17, E_RoadmapLevelType::gold_medal);  // a state that never heard from the server
    Claim(2026, 17, E_RoadmapLevelType::gold_medal);
    Claim(2025, 0, E_RoadmapLevelType::gold_medal);
    EXPECT_EQ(log.Count("[UserProgress] Roadmap medal skipped: claim"), 3u) << log.Joined();
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(Rows(), claimed);
    EXPECT_EQ(testing::ReadText(StoreFile("UserProgressSO")), before);
}

// Starts from a hand-written file whose years are in the wrong order and whose start year is
// unusable, to show what loading repairs and what it leaves alone.
TEST_F(RoadmapMedalsTest, StoredMedalsSurviveARestartAndAResetEmptiesThem) {
    // A file of an older version: the later events of 2024 first, no 2025 yet, a broken start year.
    WriteStoreFile("UserProgressSO", R"({"RoadmapStartYear":-2000000000,"roadmapEventsList":[
        {"year":2024,"eventsList":[{"eventName":3,"weekOne":5,"weekTwo":6,"medalType":3}]},
        {"year":2023,"eventsList":[]}]})");
    // Has to exist before Start, since the message about the start year is logged during loading.
    testing::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("[UserProgress] Roadmap start year -2000000000 is no year; using 2023"));
    // The replacement year is written back to the file and not just used in memory.
    EXPECT_EQ(StoreJson("UserProgressSO")["RoadmapStartYear"], 2023);
    // Comes from the gold medal (3) of 2024 in the file.
    EXPECT_TRUE(Progress()->HasAnyAward());

    Server(R"([{"week":"2024.9","medal":"bronze"}])");
    // The stored order of the years is kept, 2024 before 2023, and the missing 2025 is added at
    // the end. Week 9 becomes event 5 (weeks 9 and 10) and goes ahead of event 3, whose stored
    // medal stays.
    EXPECT_EQ(Rows(), (std::vector<Row>{
                          {2024, 5, 9, 10, 1}, {2024, 3, 5, 6, 3}, {2023, 0, 0, 0, 0}, {2025, 0, 0, 0, 0}}));

    Progress()->DeleteData();
    EXPECT_FALSE(Progress()->HasAnyRoadmapMedal());
    EXPECT_FALSE(Progress()->HasAnyAward());
    Start();
    // Even the empty years are gone after the reset; loading alone does not bring them back.
    EXPECT_TRUE(Rows().empty());
}

}  // namespace
}  // namespace gridlark
