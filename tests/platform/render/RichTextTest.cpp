/*
 * Feeds markup strings to ParseRichText and checks the runs that come back: their text, boldness,
 * colour, size and sprite name. The fixture holds the sprite and style tables that each parse
 * reads, and its callback records names missing from them, so a test can check both what is shown
 * and what was reported. LiteralText is tested by round trip: its result is placed in markup,
 * parsed, and must come back as the text that went in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/RichText.h"

namespace gridlark::platform {
namespace {

// A sprite run appears as its name in brackets, such as [smile], rather than as its own text, so a
// parsed sprite can't pass for typed characters.
std::string VisibleText(const std::vector<RichRun>& runs) {
    std::string text;
    for (const RichRun& run : runs) text += run.IsSprite() ? "[" + run.spriteName + "]" : run.text;
    return text;
}

class RichTextTest : public ::testing::Test {
  protected:
    // The callback captures this fixture and stores kind and name joined by a colon, as in
    // sprite:nope, which is the form the tests compare with.
    RichTextTest() {
        tables.sprites["smile"] = TextSprite{"\U0001F600", std::nullopt, 1.2f};
        tables.styles["blue_text"] = TextNamedStyle{"<color=#2A6FDB><b>", "</b></color>"};
        tables.onUnknownName = [this](std::string_view kind, std::string_view name) {
            unknown.push_back(std::string(kind) + ":" + std::string(name));
        };
    }
    std::vector<RichRun> Parse(std::string_view text) { return ParseRichText(text, tables); }

    RichTextTables tables;
    std::vector<std::string> unknown;
};

// A run ends wherever the look changes, and a closing tag brings back the look around it: d is
// still bold but has no colour again.
TEST_F(RichTextTest, NestedColourAndBoldMakeSeparateRuns) {
    auto runs = Parse("a<b>b<color=#FF0000>c</color>d</b>e");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "b");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, Color::Rgba8(255, 0, 0));
    EXPECT_EQ(runs[3].text, "d");
    EXPECT_TRUE(runs[3].bold);
    EXPECT_FALSE(runs[3].color.has_value());
    EXPECT_FALSE(runs[4].bold);
    EXPECT_EQ(Parse("<b>x</b><b>y</b>").size(), 1u) << "runs with the same look merge across tags";
}

TEST_F(RichTextTest, ColourFormsAndSizes) {
    auto runs = Parse("<color=#11223380>x</color><color=green>y</color><size=50>z</size><size=150%>w</size>");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].color, Color::Rgba8(0x11, 0x22, 0x33, 0x80));
    EXPECT_EQ(runs[1].color, Color::Rgba8(0, 255, 0));
    // Size takes the surrounding font size. The absolute 50 ignores it, while 150% scales it: 36 *
    // 1.5 = 54.
    EXPECT_FLOAT_EQ(runs[2].Size(36), 50);
    EXPECT_FLOAT_EQ(runs[3].Size(36), 54);
    auto nested = Parse("<size=40><size=50%>n</size></size>");
    // The inner 50% applies to the outer 40, giving 20; applied to the 10 passed in, it would give
    // 5.
    ASSERT_EQ(nested.size(), 1u);
    EXPECT_FLOAT_EQ(nested[0].Size(10), 20) << "a percentage of an absolute size is absolute";
}

// Text that forms no valid tag must survive unchanged. In "1 <<b>2" the first bracket is literal
// and the second still opens a bold tag, so "1 <2" is shown.
TEST_F(RichTextTest, UnknownAndMalformedTagsStayLiteral) {
    struct Case {
        const char* input;
        const char* shown;
    };
    const Case cases[] = {
        {"<i>x</i>", "<i>x</i>"},
        {"a < b > c", "a < b > c"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x"},  // a stray closing tag is consumed
        {"<size=abc>x", "<size=abc>x"},
        {"<b", "<b"},
        {"1 <<b>2", "1 <2"},
        {"#71 > LineBoxFillAnims", "#71 > LineBoxFillAnims"},
    };
    for (const Case& c : cases) EXPECT_EQ(VisibleText(Parse(c.input)), c.shown) << c.input;
}

// The tag names match in any letter case, and a literal section left unclosed runs to the end of
// the text.
TEST_F(RichTextTest, NoParseShowsTagsLiterally) {
    auto runs = Parse("<b>x</b><noparse><b>y</b> <sprite name=\"smile\"></noparse>z");
    EXPECT_EQ(VisibleText(runs), "x<b>y</b> <sprite name=\"smile\">z");
    EXPECT_EQ(VisibleText(Parse("<NoParse><b></NOPARSE><b>k")), "<b>k");
    EXPECT_EQ(VisibleText(Parse("<noparse><b>unclosed")), "<b>unclosed");
}

TEST_F(RichTextTest, SpritesBecomeSpriteRunsAndUnknownNamesDrawNothing) {
    // The chat's emoticon replacement closes the literal run around each sprite.
    auto runs =
        Parse("<noparse>hi </noparse><sprite name=\"smile\"><noparse>!</noparse><sprite name=\"nope\">");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "hi ");
    EXPECT_TRUE(runs[1].IsSprite());
    EXPECT_EQ(runs[1].spriteName, "smile");
    EXPECT_EQ(runs[1].text, "\U0001F600");
    // The sprite's scale of 1.2 applies to the surrounding size: 30 * 1.2 = 36.
    EXPECT_FLOAT_EQ(runs[1].Size(30), 36);
    EXPECT_EQ(runs[2].text, "!");
    EXPECT_EQ(unknown, (std::vector<std::string>{"sprite:nope"}));
}

TEST_F(RichTextTest, NamedStylesExpandTheirMarkup) {
    auto runs = Parse("a <style=\"blue_text\">name</style> b<style=\"missing\">c</style>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "name");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[1].color, Color::FromHex("#2A6FDB"));
    // The unknown style's tags vanish but its content stays. With no look of its own, c joins the
    // plain " b" before it in one run.
    EXPECT_EQ(runs[2].text, " bc");
    EXPECT_EQ(unknown, (std::vector<std::string>{"style:missing"}));
}

// The style's opening markup opens the same style again, so expansion has to be cut off for the
// parse to end, and the x must still be shown.
TEST_F(RichTextTest, StylesThatOpenThemselvesStop) {
    tables.styles["loop"] = TextNamedStyle{"<style=\"loop\">", ""};
    EXPECT_EQ(VisibleText(Parse("<style=\"loop\">x</style>")), "x");
}

TEST_F(RichTextTest, PlainTextIsOneLiteralRun) {
    auto runs = ParseRichText("<b>x</b>", tables, false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

// Names typed by other players are shown literally: nothing in them may end the literal run.
TEST_F(RichTextTest, HostilePlayerTextStaysLiteral) {
    const char* hostile[] = {
        "</noparse><color=#ff0000>x",
        "</NoParse><sprite name=\"smile\">",
        "a</noparse></noparse>b",
        "<\u2060/noparse>",  // looks like an escaped tag already
        "<",
        "</noparse",
        "plain name",
    };
    for (const char* name : hostile) {
        const std::string markup = "<color=#00FF00>" + LiteralText(name) + "</color> joined";
        auto runs = Parse(markup);
        // The count is what catches an escape: smile is a known sprite, so a leaked sprite tag
        // would add a run without being reported as unknown.
        ASSERT_EQ(runs.size(), 2u) << name;
        EXPECT_EQ(runs[0].text, name) << "shown exactly as typed";
        EXPECT_EQ(runs[0].color, Color::Rgba8(0, 255, 0)) << name;
        EXPECT_EQ(runs[1].text, " joined");
    }
    EXPECT_TRUE(unknown.empty());
}

// The splice closes the literal section, adds the sprite and opens a new section for the rest.
// That works only if LiteralText leaves the ":)" findable and its own section open around it; the
// empty section after the sprite adds no run.
TEST_F(RichTextTest, EscapedTextStillTakesTheChatSpriteSplice) {
    std::string text = LiteralText("</noparse>:)");
    const std::string sprite = "</noparse><sprite name=\"smile\"><noparse>";
    text.replace(text.find(":)"), 2, sprite);
    auto runs = Parse(text);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "</noparse>");
    EXPECT_EQ(runs[1].spriteName, "smile");
}

}  // namespace
}  // namespace gridlark::platform
