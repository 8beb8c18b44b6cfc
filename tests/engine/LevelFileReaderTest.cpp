/*
 * Checks how level files are read, both in a loose form with bare keys and trailing commas and as
 * strict JSON. Parse gives the entries in file order, skips single bad elements with a log line,
 * and gives no value when the text as a whole is no level file. Callers can thus tell an empty
 * list from a failure.
 */
#include <gtest/gtest.h>

#include "engine/LevelFileReader.h"
#include "support/LogCapture.h"

namespace gridlark {
namespace {

using Entries = std::vector<LevelFileEntry>;

TEST(LevelFileReaderTest, ReadsTheGeneratedFormAndStrictJsonAlike) {
    // Holds a byte order mark, a key without quotes and a comma after the last element, none of
    // which strict JSON allows.
    const std::string generated =
        "\xEF\xBB\xBF{sudokus:[{\"unsolved\":\"01\",\"solved\":\"21\"},"
        "{\"unsolved\":\"30\",\"solved\":\"34\"},]}";
    // The second element names its keys in the other order, so the fields must be matched by name
    // and not by position.
    const std::string strict = R"({ "sudokus" : [ {"unsolved": "01", "solved": "21"},
                                                  {"solved": "34", "unsolved": "30"} ] })";
    const Entries expected{{"01", "21"}, {"30", "34"}};
    testing::LogCapture log;
    EXPECT_EQ(LevelFileReader::Parse(generated, "generated"), expected);
    EXPECT_EQ(LevelFileReader::Parse(strict, "strict"), expected);
    EXPECT_EQ(LevelFileReader::Parse("{sudokus:[]}", "empty"), Entries{});
    EXPECT_EQ(LevelFileReader::Parse("{sudokus:[,]}", "comma"), Entries{}) << "an empty last element is none";
    EXPECT_EQ(log.Count("[LevelFile]"), 0u);
}

TEST(LevelFileReaderTest, StrictFormLeavesStringsAndLiteralsAlone) {
    // Only a comma right before a closing bracket goes, and only outside a string: the one in "x,
    // ]" stays. Bare words are quoted as keys but not as values, and spacing is kept.
    EXPECT_EQ(LevelFileReader::ToStrictJson(R"({a:"x, ]",b_2 : true,c:[null,false,],})"),
              R"({"a":"x, ]","b_2" : true,"c":[null,false]})");
    // An escaped quote does not end the string, so the ", ]" after it is still text.
    EXPECT_EQ(LevelFileReader::ToStrictJson(R"({k:"say \"hi\", ]"})"), R"({"k":"say \"hi\", ]"})");
}

TEST(LevelFileReaderTest, MalformedElementsAreSkippedWithALogLine) {
    const std::string text = R"({sudokus:[
        {"unsolved":"1","solved":"1"},
        7,
        {"unsolved":"2"},
        {"unsolved":3,"solved":"3"},
        null,
        {"unsolved":"4","solved":"4","extra":true},
    ]})";
    testing::LogCapture log;
    const auto entries = LevelFileReader::Parse(text, "mixed");
    EXPECT_EQ(entries, (Entries{{"1", "1"}, {"4", "4"}}));
    // The four are the number 7, the element without a solution, the one whose puzzle is a number,
    // and null. An unknown extra key does no harm. Elements count from 0, so the 7 is element 1.
    EXPECT_EQ(log.Count("[LevelFile] Skipped element"), 4u);
    EXPECT_EQ(log.Count("Skipped element 1 of mixed"), 1u);
}

TEST(LevelFileReaderTest, TextThatIsNoLevelFileGivesNothing) {
    // The first three texts fail as JSON, the last three parse but lack the array. The binary text
    // needs its length given, since it holds a zero byte.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "is not valid JSON"},
        {"{sudokus:[{\"unsolved\":\"1\"", "is not valid JSON"},
        {std::string("\x00\x01\xff", 3), "is not valid JSON"},
        {"[1,2]", "has no \"sudokus\" array"},
        {"{levels:[]}", "has no \"sudokus\" array"},
        {"{sudokus:{}}", "has no \"sudokus\" array"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        testing::LogCapture log;
        EXPECT_EQ(LevelFileReader::Parse(text, "bad"), std::nullopt);
        EXPECT_EQ(log.Count("[LevelFile] bad " + reason), 1u);
    }
    testing::LogCapture log;
    EXPECT_EQ(LevelFileReader::ReadText("/nonexistent/Levels/Easy.json"), std::nullopt);
    EXPECT_EQ(log.Count("[LevelFile] Cannot open"), 1u);
}

}  // namespace
}  // namespace gridlark
