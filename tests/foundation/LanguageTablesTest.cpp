/*
 * Compares each packaged language table with the English one and lists what differs. TableProblems
 * does the work: it parses a table's text, checks each entry's type, content, placeholders and
 * tags, then looks for missing keys and a changed order. The parameterised test feeds it the real
 * files, one language per run, and skips a language without a file. The last test feeds it small
 * tables with known faults, so the checker is itself checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedAssetsDir.h"
#include "foundation/E_GameLanguage.h"
#include "platform/core/BoundedJson.h"
#include "platform/storage/JsonFields.h"

// Every packaged language table against the English one: what a player would see as a key in braces,
// a lost placeholder or a broken style tag is listed by file and key.
namespace gridlark {
namespace {

// A table must begin with these three bytes, but they are taken off before parsing.
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::filesystem::path TableFile(std::string_view p_language) {
    return std::filesystem::path(GRIDLARK_ASSETS_DIR) / "Languages" / (std::string(p_language) + ".json");
}

// Binary mode keeps the bytes as they are, the byte-order mark included. A file that cannot be
// opened gives an empty string, which the callers then fail to parse.
std::string ReadFile(const std::filesystem::path& p_path) {
    std::ifstream in(p_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The placeholders ("{value}") and markup tags ("<b>") of a text, sorted: a translation may move them,
// never drop, add or retype one.
std::vector<std::string> Tokens(std::string_view p_text) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < p_text.size(); ++i) {
        const char open = p_text[i];
        if (open != '{' && open != '<') continue;
        const size_t end = p_text.find(open == '{' ? '}' : '>', i);
        // An opening sign that is never closed ends the scan, so nothing after it is listed.
        if (end == std::string_view::npos) break;
        tokens.emplace_back(p_text.substr(i, end - i + 1));
        // Goes on after the closing sign, so a sign inside a token starts no token of its own.
        i = end;
    }
    // Sorting makes the order in the sentence irrelevant: "Tap {style_open}here{style_close}"
    // gives {style_close} first, then {style_open}.
    std::sort(tokens.begin(), tokens.end());
    return tokens;
}

std::string Joined(const std::vector<std::string>& p_tokens) {
    std::string text;
    for (const std::string& token : p_tokens) text += (text.empty() ? "" : " ") + token;
    return text.empty() ? "(none)" : text;
}

// A text the game cannot show: empty, blank, or "false" in any letter case (the lookup answers its key).
bool Unshowable(std::string p_text) {
    // Taken as unsigned char because the bytes of UTF-8 letters can be negative as char, which
    // isspace and tolower do not accept. " FALSE " ends up as "false".
    std::erase_if(p_text, [](unsigned char c) { return std::isspace(c); });
    std::transform(p_text.begin(), p_text.end(), p_text.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return p_text.empty() || p_text == "false";
}

// What is wrong with a table's text against the English table, one line per fault.
std::vector<std::string> TableProblems(std::string_view p_text, const platform::Json& p_english) {
    std::vector<std::string> problems;
    // A missing mark is noted but does not end the check, so the other faults are still found.
    if (!p_text.starts_with(kBom)) problems.emplace_back("no leading byte-order mark");
    if (p_text.starts_with(kBom)) p_text.remove_prefix(kBom.size());
    const std::optional<platform::Json> table = platform::ParseJson(p_text);
    if (!table || !table->is_object()) {
        problems.emplace_back("not a JSON object");
        return problems;
    }
    std::vector<std::string> order;
    for (const auto& [key, value] : table->items()) {
        if (!p_english.contains(key)) {
            problems.push_back(key + ": not an English key");
            continue;
        }
        // Recorded before the type check, so a value of the wrong type still has its place in the
        // order. Keys unknown to English are left out and cannot upset the comparison.
        order.push_back(key);
        if (!value.is_string()) {
            problems.push_back(key + ": not a text");
            continue;
        }
        const std::string& text = value.get_ref<const std::string&>();
        // The key is known to exist from the check above. The English value must be a string, or
        // get_ref throws.
        const std::string& english = p_english[key].get_ref<const std::string&>();
        if (Unshowable(text)) problems.push_back(key + ": empty or \"false\", shown as its key");
        // An empty text can be reported twice: once as unshowable and once for the placeholders it
        // lost.
        if (Tokens(text) != Tokens(english))
            problems.push_back(key + ": placeholders/tags " + Joined(Tokens(text)) + ", English has " +
                               Joined(Tokens(english)));
        if (key.starts_with("language_") && text != english)
            problems.push_back(key + ": a language keeps its own name \"" + english + "\"");
    }
    std::vector<std::string> englishOrder;
    for (const auto& [key, value] : p_english.items()) {
        if (!table->contains(key)) problems.push_back(key + ": missing");
        // Only keys found in both tables are compared for order, so a missing key is reported once
        // and not as a wrong order too. This needs a Json type that keeps the keys in file order.
        if (table->contains(key)) englishOrder.push_back(key);
    }
    if (order != englishOrder) problems.emplace_back("the keys are not in the English order");
    return problems;
}

platform::Json EnglishTable() {
    std::string text = ReadFile(TableFile("English"));
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    // A missing or broken file gives an empty object, which the size check in the test below
    // catches.
    return platform::ParseJson(text).value_or(platform::Json::object());
}

class LanguageTableTest : public ::testing::TestWithParam<std::string_view> {};

TEST_P(LanguageTableTest, HasEveryEnglishKeyWithItsPlaceholdersAndNothingElse) {
    const std::filesystem::path file = TableFile(GetParam());
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not written yet";
    const platform::Json english = EnglishTable();
    // With an empty English table every key would be reported as unknown, hiding the real cause.
    ASSERT_GT(english.size(), 100u) << "the English table did not load";
    // Gathers all faults into one message, so a single run shows everything to be mended in a
    // table.
    std::string listed;
    for (const std::string& problem : TableProblems(ReadFile(file), english))
        listed += "\n  " + file.filename().string() + " " + problem;
    EXPECT_TRUE(listed.empty()) << listed;
}

// The language name becomes the test's name, which has to be returned as a std::string.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageTableTest, ::testing::ValuesIn(kGameLanguageNames),
                         [](const auto& p_info) { return std::string(p_info.param); });

// The check itself finds each kind of fault in a small table.
TEST(LanguageTableCheckTest, NamesEachFaultByKey) {
    // Each entry is a pair that begins with a text, so the braces build an object and not an
    // array.
    const platform::Json english = {{"score_value", "Score {value}"},
                                    {"tip", "Tap {style_open}here{style_close}"},
                                    {"language_de", "Deutsch"}};
    // A std::string, so that + can join it to the raw literals below.
    const std::string bom(kBom);
    struct Case {
        std::string text;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {bom + R"({"score_value":"Punkte {value}","tip":"Tippe {style_open}hier{style_close}",)"
               R"("language_de":"Deutsch"})",
         {}},
        {R"({"score_value":"Punkte {value}","tip":"{style_open}Hier{style_close} tippen","language_de":"Deutsch"})",
         {"no leading byte-order mark"}},
        {bom + R"({"score_value":"Punkte {wert}","tip":"Tippe {style_open}hier","language_de":"German"})",
         {"score_value: placeholders/tags {wert}, English has {value}",
          "tip: placeholders/tags {style_open}, English has {style_close} {style_open}",
          "language_de: a language keeps its own name \"Deutsch\""}},
        {bom + R"({"score_value":" FALSE ","tip":"","extra":"x","language_de":"Deutsch"})",
         {"score_value: empty or \"false\", shown as its key",
          "score_value: placeholders/tags (none), English has {value}",
          "tip: empty or \"false\", shown as its key",
          "tip: placeholders/tags (none), English has {style_close} {style_open}",
          "extra: not an English key"}},
        {bom + R"({"tip":"Tippe {style_open}hier{style_close}","score_value":"Punkte {value}"})",
         {"language_de: missing", "the keys are not in the English order"}},
        {bom + R"({"score_value": 3})", {"score_value: not a text", "tip: missing", "language_de: missing"}},
        {bom + R"({"score_value": "Punkte)", {"not a JSON object"}},
        {bom + R"(["Punkte"])", {"not a JSON object"}},
    };
    // Compares whole lists, so the wording and the order of the faults count: those of the entries
    // come first, then missing keys, then the order of the keys.
    for (const Case& c : cases) EXPECT_EQ(TableProblems(c.text, english), c.problems) << c.text;
}

}  // namespace
}  // namespace gridlark
