/*
 * Checks which "TOP n%" tag a finishing time earns at each difficulty. One asset is created with
 * four colours, and a table of times placed at and just past the limits is run through
 * TryGetTimerTagData. For each row the returned bool, the text and the colour must agree, and a
 * time without a tag must leave the output cleared.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ResultTimerTopTagSO.h"
#include "platform/core/DataAsset.h"
#include "tests/engine/AfterGameFixture.h"

namespace gridlark {
namespace {

using platform::Color;

class ResultTimerTopTagSOTest : public testing::AfterGameFixture {};

// One time at one difficulty, with the percentage of the tag it should earn.
struct TagCase {
    E_SudokuDifficulty difficulty;
    int32_t seconds;
    std::optional<int> top;  // nothing: no tag
};

TEST_F(ResultTimerTopTagSOTest, EachDifficultysBoundsAreInclusive) {
    // Four different colours, so that a tag that takes its neighbour's colour is noticed.
    const Color top1 = Color::Rgba8(255, 0, 0), top10 = Color::Rgba8(0, 255, 0),
                top30 = Color::Rgba8(0, 0, 255), top50 = Color::Rgba8(9, 9, 9);
    const auto* tags = platform::DataAsset::Create<ResultTimerTopTagSO>(top1, top10, top30, top50);
    // Anything other than 1, 10 or 30 yields the colour of the top 50, so it is called only for
    // rows that expect a tag.
    const auto colorOf = [&](int p_top) {
        return p_top == 1 ? top1 : p_top == 10 ? top10 : p_top == 30 ? top30 : top50;
    };
    using D = E_SudokuDifficulty;
    // On easy, 168 s is the last time for the top 1 and 169 s the first for the top 10. 180, 204
    // and 240 s are still inside the top 10, 30 and 50, and 241 s earns nothing. The rows for
    // simple, the daily challenge and none agree with the easy limits. Medium, hard and expert
    // have limits of their own: 180 s is top 1 on medium but top 10 on easy.
    for (const TagCase& c : std::initializer_list<TagCase>{{D::easy, 0, 1},
                                                           {D::easy, 168, 1},
                                                           {D::easy, 169, 10},
                                                           {D::easy, 180, 10},
                                                           {D::easy, 204, 30},
                                                           {D::easy, 205, 50},
                                                           {D::easy, 240, 50},
                                                           {D::easy, 241, {}},
                                                           {D::simple, 168, 1},
                                                           {D::simple, 241, {}},
                                                           {D::daily_challenge, 169, 10},
                                                           {D::none, 240, 50},
                                                           {D::medium, 180, 1},
                                                           {D::medium, 181, 10},
                                                           {D::medium, 240, 30},
                                                           {D::medium, 300, 50},
                                                           {D::medium, 301, {}},
                                                           {D::hard, 336, 1},
                                                           {D::hard, 337, 10},
                                                           {D::hard, 408, 30},
                                                           {D::hard, 480, 50},
                                                           {D::hard, 481, {}},
                                                           {D::expert, 420, 1},
                                                           {D::expert, 450, 10},
                                                           {D::expert, 451, 30},
                                                           {D::expert, 600, 50},
                                                           {D::expert, 601, {}}}) {
        // Begins with a text and colour that no row expects, so an output that the call left
        // untouched would fail either branch below.
        TimerTopTagData tag{"stale", Color::White()};
        const bool found = tags->TryGetTimerTagData(c.difficulty, c.seconds, tag);
        // Names the row in a failure message, as the loop alone would not tell which one failed.
        const std::string label = std::string(DifficultyName(c.difficulty)) + " " + std::to_string(c.seconds);
        // Ends the test at the first wrong answer, because the checks below depend on whether a
        // tag was found.
        ASSERT_EQ(found, c.top.has_value()) << label;
        if (c.top) {
            EXPECT_EQ(tag.tagText, "TOP " + std::to_string(*c.top) + "%") << label;
            EXPECT_EQ(tag.tagColor, colorOf(*c.top)) << label;
        } else {
            EXPECT_EQ(tag.tagText, "") << label << ": the tag is cleared";
            EXPECT_EQ(tag.tagColor, Color::Clear()) << label;
        }
    }
}

}  // namespace
}  // namespace gridlark
