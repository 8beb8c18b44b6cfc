/*
 * Checks that a message is not repeated while it is among the last five shown. GetMessage draws a
 * text, adds its number to the list and saves the list at once, so a restart continues with the
 * same history. Loading repairs the list by dropping numbers outside 1 to 10 and keeping the
 * newest five. Because ten messages exist, at least five are free at each draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/MotivationalMessagesSO.h"
#include "platform/core/Random.h"
#include "tests/engine/AfterGameFixture.h"

namespace gridlark {
namespace {

using testing::ReadText;
using testing::WriteText;
using Numbers = std::vector<int32_t>;

// The test table's texts of messages 1 to 10.
constexpr std::array<const char*, 10> kTexts{"Great!",      "Superb!",    "Brilliant!", "Amazing!",
                                             "Fantastic!",  "Wonderful!", "Excellent!", "Outstanding!",
                                             "Impressive!", "Terrific!"};

// Turns a text back into its number, counted from 1, so "Superb!" gives 2. The result 0 is no
// valid number and marks a text that is not in the table.
int32_t NumberOf(const std::string& p_text) {
    const auto it = std::ranges::find(kTexts, p_text);
    return it == kTexts.end() ? 0 : static_cast<int32_t>(it - kTexts.begin()) + 1;
}

class MotivationalMessagesSOTest : public testing::AfterGameFixture {
  protected:
    MotivationalMessagesSO& Messages() { return *DataManager::MotivationalMessages(); }
    std::string SavedText() { return ReadText(StoreFile("MotivationalMessagesSO")); }
};

TEST_F(MotivationalMessagesSOTest, NoneOfTheLastFiveComesAgainAndEachPickIsSaved) {
    platform::Random::Seed(7);
    Numbers shownBefore;
    for (int round = 0; round < 200; ++round) {
        const std::string text = Messages().GetMessage();
        const int32_t number = NumberOf(text);
        ASSERT_NE(number, 0) << "not a message text: " << text;
        // The list still holds only the earlier picks here, so a match means a message came back
        // too soon.
        ASSERT_EQ(std::ranges::count(shownBefore, number), 0)
            << "message " << number << " in round " << round;
        shownBefore.push_back(number);
        // The oldest number stands first and leaves when a sixth arrives, the same order the store
        // must keep.
        if (shownBefore.size() > 5) shownBefore.erase(shownBefore.begin());
        ASSERT_EQ(Messages().AlreadyShownMotivationalMessages(), shownBefore);
        // The file is read after every pick, so a save put off to a later moment would fail here.
        ASSERT_EQ(platform::ParseJson(SavedText()).value_or(nullptr)["_alreadyShownMotivationalMessages"],
                  platform::ToJsonValue(shownBefore));
    }
    Restart();
    EXPECT_EQ(Messages().AlreadyShownMotivationalMessages(), shownBefore) << "the list survives a restart";
}

// The kept numbers are the list expected right after loading, oldest first.
struct FileCase {
    const char* name;
    const char* file;
    Numbers kept;
};

TEST_F(MotivationalMessagesSOTest, AFullOrDamagedFileKeepsTheLastFiveValidNumbersAndTheDrawEnds) {
    // The type is written out because nested braces alone give the loop none to deduce. "Last"
    // means the end of the list and not the highest numbers: the long history keeps 8, 9, 10, 1,
    // 2. Of the unknown numbers 0, 11, -2 and 99 fall out, leaving 4 and 7.
    for (const FileCase& c : std::initializer_list<FileCase>{
             {"every message",
              R"({"_alreadyShownMotivationalMessages":[1,2,3,4,5,6,7,8,9,10]})",
              {6, 7, 8, 9, 10}},
             {"a long history",
              R"({"_alreadyShownMotivationalMessages":[3,4,5,6,7,8,9,10,1,2]})",
              {8, 9, 10, 1, 2}},
             {"unknown numbers", R"({"_alreadyShownMotivationalMessages":[0,11,4,-2,99,7]})", {4, 7}},
             {"a list of another type", R"({"_alreadyShownMotivationalMessages":"1,2,3"})", {}},
             {"not JSON", "{{{", {}},
             {"five valid numbers",
              R"({"_alreadyShownMotivationalMessages":[2,4,6,8,10]})",
              {2, 4, 6, 8, 10}}}) {
        // The file is replaced behind the running store, so only the restart brings its content
        // in.
        WriteText(StoreFile("MotivationalMessagesSO"), c.file);
        Restart();
        ASSERT_EQ(Messages().AlreadyShownMotivationalMessages(), c.kept) << c.name;
        for (int draw = 0; draw < 20; ++draw) {
            // Copied before the draw, because the draw itself adds its number to the list.
            const Numbers before = Messages().AlreadyShownMotivationalMessages();
            const int32_t number = NumberOf(Messages().GetMessage());
            ASSERT_NE(number, 0) << c.name;
            EXPECT_EQ(std::ranges::count(before, number), 0) << c.name << ": message " << number;
        }
    }
    EXPECT_TRUE(log.Contains(
        "[MotivationalMessagesSO] The file listed 10 shown messages; kept the last 5 valid ones"));
}

TEST_F(MotivationalMessagesSOTest, DeleteEmptiesTheListAndRemovesTheFile) {
    // The draw is made for its save, which creates the file that the delete must remove.
    Messages().GetMessage();
    ASSERT_TRUE(std::filesystem::exists(StoreFile("MotivationalMessagesSO")));
    Messages().DeleteData();
    EXPECT_TRUE(Messages().AlreadyShownMotivationalMessages().empty());
    EXPECT_FALSE(std::filesystem::exists(StoreFile("MotivationalMessagesSO")));
}

}  // namespace
}  // namespace gridlark
