/*
 * Checks the time bonus at the edges of its segments, the experience entry of each playable
 * difficulty, and the popup that shows experience over a square. The bonus tests build their own
 * data and need no fixture. The popup test connects the experience system to a popups trigger,
 * because the system queues the popup and the trigger releases it.
 */
#include <gtest/gtest.h>

#include <utility>

#include "engine/BoardMiniPopupsTriggerSO.h"
#include "engine/ExperienceSystemSO.h"
#include "support/TempDataDir.h"

namespace gridlark {
namespace {

// The numbers fit a segment of (600 - 60) / (10 - 1) = 60 s, counted from second 60. At 179 s one
// whole segment has passed, giving 9, and at 180 s two, giving 8. At the limit nine have passed,
// leaving 1; one second later the bonus is 0. Times before second 60, even negative ones, give the
// full 10.
TEST(PointsDifficultyDataTest, TheTimeBonusFallsByOnePerSegmentToOneAtTheLimit) {
    PointsDifficultyData points(E_SudokuDifficulty::easy, 1.5f, 10, 60, 600);  // segments of 60 s
    const std::pair<int32_t, int32_t> cases[] = {{0, 10},  {30, 10}, {60, 10},  {119, 10},
                                                 {120, 9}, {179, 9}, {180, 8},  {599, 2},
                                                 {600, 1}, {601, 0}, {5000, 0}, {-5, 10}};
    for (auto [seconds, bonus] : cases) EXPECT_EQ(points.GetTimeBonus(seconds), bonus) << seconds << " s";
}

// Here (400 - 45) / (7 - 1) is not a whole number, so the first step falls between 104 s and 105
// s. Rounding must not move the end: exactly 400 s still has to give 1.
TEST(PointsDifficultyDataTest, ALimitAtAnUnevenSegmentStillEndsAtOne) {
    PointsDifficultyData points(E_SudokuDifficulty::hard, 2, 7, 45, 400);  // segments of 59.1666 s
    const std::pair<int32_t, int32_t> cases[] = {{44, 7}, {45, 7}, {104, 7}, {105, 6}, {400, 1}, {401, 0}};
    for (auto [seconds, bonus] : cases) EXPECT_EQ(points.GetTimeBonus(seconds), bonus) << seconds << " s";
}

class ExperienceSystemTest : public testing::TempDataDir {};

TEST_F(ExperienceSystemTest, EveryDifficultyHasItsEntryByNumber) {
    auto* experience = platform::DataAsset::Create<ExperienceSystemSO>();
    for (auto difficulty :
         {E_SudokuDifficulty::easy, E_SudokuDifficulty::medium, E_SudokuDifficulty::hard,
          E_SudokuDifficulty::expert, E_SudokuDifficulty::daily_challenge, E_SudokuDifficulty::simple}) {
        // The list is indexed by the enum's number, so its order is part of the contract; at()
        // throws if an entry is missing, and the next check catches one in the wrong place.
        const PointsDifficultyData& entry =
            experience->pointsDifficultyList.at(static_cast<size_t>(difficulty));
        EXPECT_EQ(entry.Difficulty(), difficulty);
        EXPECT_GT(experience->GetCorrectCellExperience(difficulty), 0);
        EXPECT_GE(experience->GetTimeExperienceBonus(difficulty, 0), 2) << "the largest bonus is at least 2";
        // A time far beyond the limit, where no bonus may be left.
        EXPECT_EQ(experience->GetTimeExperienceBonus(difficulty, 100000), 0);
    }
}

TEST_F(ExperienceSystemTest, TheMiniPopupIsQueuedOverTheSquare) {
    auto* trigger = platform::DataAsset::Create<BoardMiniPopupsTriggerSO>();
    auto* experience = platform::DataAsset::Create<ExperienceSystemSO>();
    experience->SetReferences(trigger);
    std::vector<platform::Vector2Int> shown;
    // The subscription is kept in a variable declared after shown, so it is destroyed before the
    // vector its handler writes to.
    auto sub = experience->OnShowExperienceMiniPopup.Subscribe(
        [&](platform::Vector2Int p_square) { shown.push_back(p_square); });
    // Triggering the popup just queues it for square (6,2); it is shown when the queue of that
    // same square is triggered, which is why shown must still be empty in between.
    experience->TriggerMiniPopup(6, 2);
    EXPECT_TRUE(shown.empty());
    trigger->TriggerPopupsQueue(6, 2);
    EXPECT_EQ(shown, (std::vector<platform::Vector2Int>{{6, 2}}));
}

}  // namespace
}  // namespace gridlark
