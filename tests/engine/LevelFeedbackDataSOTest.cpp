/*
 * Follows the answer given at a level start through memory, its file and the rating requests.
 * SetFeedbackData writes all three values at once, a restart loads them back, and SendFeedback
 * only reads them. CheckLevelFeedbackData changes memory but not the file, so the two can differ
 * until the next start. The tests therefore check the state both before and after a restart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LevelFeedbackDataSO.h"
#include "support/QueuedRequests.h"
#include "tests/engine/AfterGameFixture.h"

namespace gridlark {
namespace {

using testing::ReadText;

class LevelFeedbackDataSOTest : public testing::AfterGameFixture {
  protected:
    // Fetched on each call, so that after Restart() the checks read the newly loaded store.
    LevelFeedbackDataSO& Feedback() { return *DataManager::LevelFeedback(); }
    void ExpectState(bool p_must, int32_t p_level, int32_t p_difficulty, const char* p_when) {
        EXPECT_EQ(Feedback().MustShowFeedback(), p_must) << p_when;
        EXPECT_EQ(Feedback().Level(), p_level) << p_when;
        EXPECT_EQ(Feedback().Difficulty(), p_difficulty) << p_when;
    }
};

TEST_F(LevelFeedbackDataSOTest, TheLevelStartAnswerIsSavedAndSurvivesARestart) {
    ExpectState(false, 0, 0, "before any level start");
    Feedback().SetFeedbackData(false, 41, 2);
    // The exact text is compared, which fixes the key names, their order and the compact form. An
    // answer of false is written as well.
    EXPECT_EQ(ReadText(StoreFile("LevelFeedbackDataSO")),
              R"({"_mustShowFeedback":false,"_level":41,"_difficulty":2})");
    Feedback().SetFeedbackData(true, 42, 3);
    EXPECT_EQ(ReadText(StoreFile("LevelFeedbackDataSO")),
              R"({"_mustShowFeedback":true,"_level":42,"_difficulty":3})");
    Restart();
    ExpectState(true, 42, 3, "after a restart");
}

TEST_F(LevelFeedbackDataSOTest, SolvingAnotherLevelDropsThePendingRatingInMemoryOnly) {
    Feedback().SetFeedbackData(true, 42, 3);
    Feedback().CheckLevelFeedbackData(42);
    ExpectState(true, 42, 3, "the same level keeps it");
    // Level 7 is not the stored 42, so all three values go back to their defaults. The file is
    // left alone, which is why the restart below brings 42 back.
    Feedback().CheckLevelFeedbackData(7);
    ExpectState(false, 0, 0, "another level drops it");
    Restart();
    ExpectState(true, 42, 3, "the file still holds the last level start");
}

TEST_F(LevelFeedbackDataSOTest, ARatingSendsTheStoredLevelAndDifficulty) {
    Feedback().SetFeedbackData(true, 42, 3);
    Feedback().SendFeedback(1);
    // A rating of 0 is a real answer and must be queued like any other.
    Feedback().SendFeedback(0);
    const std::vector<platform::Json> sent = testing::QueuedRequests(E_WssEndPoint::level_feedback);
    ASSERT_EQ(sent.size(), 2u);
    for (size_t i = 0; i < sent.size(); ++i) {
        // The request carries the numbers as strings, unlike the file.
        EXPECT_EQ(sent[i]["level"], "42") << i;
        EXPECT_EQ(sent[i]["difficulty"], "3") << i;
    }
    EXPECT_EQ(sent[0]["rating"], "1");
    EXPECT_EQ(sent[1]["rating"], "0");
    ExpectState(true, 42, 3, "a rating changes nothing stored");
}

TEST_F(LevelFeedbackDataSOTest, DeleteClearsTheStateAndTheFile) {
    Feedback().SetFeedbackData(true, 42, 3);
    Feedback().DeleteData();
    ExpectState(false, 0, 0, "after the delete");
    EXPECT_FALSE(std::filesystem::exists(StoreFile("LevelFeedbackDataSO")));
    // Shows that nothing on disk brings the deleted state back.
    Restart();
    ExpectState(false, 0, 0, "after a restart");
}

}  // namespace
}  // namespace gridlark
