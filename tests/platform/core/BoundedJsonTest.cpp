/*
 * Checks the nesting limit for JSON text and the parser that applies it. One table gives small
 * texts a limit of their own, and a second test sends far deeper ones through ParseJson, which
 * answers std::nullopt and logs a line. Nested builds the deep texts for both.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/BoundedJson.h"
#include "support/LogCapture.h"

namespace gridlark::platform {
namespace {

// Two levels of {"a": and } give {"a":{"a":0}}; the 0 in the middle keeps the innermost object
// valid.
std::string Nested(const std::string& p_open, const std::string& p_close, int p_levels) {
    std::string text;
    for (int i = 0; i < p_levels; ++i) text += p_open;
    text += "0";
    for (int i = 0; i < p_levels; ++i) text += p_close;
    return text;
}

TEST(BoundedJsonTest, OnlyBracketsOutsideStringsCount) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    };
    const Case cases[] = {
        {"", 0, true},
        {"0", 0, true},
        {"[]", 0, false},
        {"[[1],{\"a\":[2]}]", 3, true},
        {"[[1],{\"a\":[2]}]", 2, false},
        {"{\"[[[[\":\"{{{{\"}", 1, true},
        {R"(["a\"[[[[", "\\"])", 1, true},  // an escaped quote does not end the string
        {R"(["\\", [[1]]])", 2, false},     // an escaped backslash does
        {"]]]][[", 1, false},               // closers first do not buy depth
        {Nested("[", "]", 128), kDeepestJson, true},
        {Nested("[", "]", 129), kDeepestJson, false},
        {Nested("{\"a\":", "}", 129), kDeepestJson, false},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonNestsWithin(c.text, c.limit), c.within) << c.text;
}

TEST(BoundedJsonTest, ATextNestedAMillionDeepIsRefusedWithALogLineAndTheLimitIsRead) {
    gridlark::testing::LogCapture log;
    for (const std::string& text :
         {Nested("[", "]", 1000000), Nested("{\"a\":", "}", 1000000), std::string(1000000, '[')}) {
        EXPECT_EQ(ParseJson(text), std::nullopt);
    }
    // Counted before the malformed text below is parsed, so the three lines belong to the three
    // deep texts. The one without closers is refused for its depth too.
    EXPECT_EQ(log.Count("nests deeper than 128 levels; it is not read"), 3u);
    const auto deepest = ParseJson(Nested("[", "]", kDeepestJson));
    ASSERT_TRUE(deepest.has_value());
    // 128 openers, the 0 and 128 closers make 257 characters.
    EXPECT_EQ(deepest->dump().size(), 2u * kDeepestJson + 1);
    EXPECT_EQ(ParseJson("{\"a\":"), std::nullopt) << "not JSON";
}

}  // namespace
}  // namespace gridlark::platform
