// The app-name tool on a small set of language tables: every file it writes parses in its own format
// and gives back the name exactly, also a name full of quotes, ampersands and angle brackets; English
// has an Android folder but no iOS one; the checks stop a run with their error lines.
#include <expat.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "ShippedAssetsDir.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"
#include "tools/AppNameLocalizationSO.h"

namespace gridlark::testing {
namespace {

namespace fs = std::filesystem;

// A file that is missing gives an empty string, which the parsers below refuse, so it shows up as
// a failed check. Binary mode keeps the byte-order mark.
std::string ReadAll(const fs::path& p_file) {
    std::ifstream in(p_file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the one element named p_element and the value of p_attribute on the root, when the
// document is well-formed XML.
struct XmlFacts {
    std::string text;
    std::string attribute;
};
// Expat resolves the entities, so "&amp;amp;" in the file arrives here as "&amp;" and the result
// can be compared with the plain name. A null p_attribute skips the attribute. Malformed text, an
// empty document included, gives nullopt.
std::optional<XmlFacts> ParseXml(const std::string& p_document, const char* p_element,
                                 const char* p_attribute) {
    // Handed to the C callbacks as user data, since they can capture nothing. It lives on this
    // stack frame, which outlasts the parse.
    struct State {
        const char* element;
        const char* attribute;
        bool inside = false;
        bool root = true;
        XmlFacts facts;
    } state{p_element, p_attribute};
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &state);
    XML_SetElementHandler(
        parser,
        [](void* p_state, const XML_Char* p_name, const XML_Char** p_attributes) {
            auto* s = static_cast<State*>(p_state);
            // Only the first start tag sees root still true, so a same-named attribute deeper in
            // the document is not taken. Expat lists names and values in turn and ends with a
            // null, hence the step of two.
            if (s->root && s->attribute)
                for (int i = 0; p_attributes[i]; i += 2)
                    if (std::string(p_attributes[i]) == s->attribute)
                        s->facts.attribute = p_attributes[i + 1];
            s->root = false;
            s->inside = std::string(p_name) == s->element;
        },
        [](void* p_state, const XML_Char*) { static_cast<State*>(p_state)->inside = false; });
    // Expat may deliver one element's text in several pieces, for instance around an entity, so
    // the pieces are appended. They are not null-terminated; only p_length tells where one ends.
    XML_SetCharacterDataHandler(parser, [](void* p_state, const XML_Char* p_text, int p_length) {
        auto* s = static_cast<State*>(p_state);
        if (s->inside) s->facts.text.append(p_text, static_cast<size_t>(p_length));
    });
    // The final 1 says that no more input follows, which makes a document cut off in the middle an
    // error.
    const bool ok =
        XML_Parse(parser, p_document.data(), static_cast<int>(p_document.size()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    if (!ok) return std::nullopt;
    return state.facts;
}

// Android's reading of a string resource's text: backslash escapes, and no bare quote or apostrophe.
std::optional<std::string> AndroidValue(const std::string& p_text) {
    // Goes byte by byte, which is fine for UTF-8 because no byte of a longer character equals a
    // quote or a backslash.
    std::string out;
    for (size_t i = 0; i < p_text.size(); ++i) {
        const char c = p_text[i];
        if (c == '"' || c == '\'') return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character, so an escaped quote never reaches the check above. A
        // backslash with nothing after it is refused. Apart from n and t the character stands for
        // itself: \@ gives @.
        if (++i == p_text.size()) return std::nullopt;
        out += p_text[i] == 'n' ? '\n' : p_text[i] == 't' ? '\t' : p_text[i];
    }
    return out;
}

// The value of a one-entry .strings file: "key" = "value"; with backslash escapes.
std::optional<std::string> StringsValue(std::string p_document) {
    const std::string bom = "\xEF\xBB\xBF";
    // The mark is optional here, while AndroidName demands it.
    if (p_document.rfind(bom, 0) == 0) p_document.erase(0, bom.size());
    const std::string head = "\"CFBundleDisplayName\" = \"";
    if (p_document.rfind(head, 0) != 0) return std::nullopt;
    std::string value;
    size_t i = head.size();
    // Ends at the first quote that is not escaped, as the escape branch jumps over the character
    // after a backslash.
    for (; i < p_document.size() && p_document[i] != '"'; ++i) {
        if (p_document[i] == '\\') {
            if (++i == p_document.size()) return std::nullopt;
            value += p_document[i] == 'n' ? '\n' : p_document[i];
        } else {
            value += p_document[i];
        }
    }
    // The rest must be exactly the closing quote, semicolon and line end, so a second entry fails.
    // If no closing quote was found, i is the size, the rest is empty and this fails too.
    if (p_document.substr(i) != "\";\n") return std::nullopt;
    return value;
}

// Keeps the tool's input and output under one temporary folder. The project folder is not created
// here, so a test can tell by its absence that a stopped run wrote nothing.
class AppNameLocalizationTest : public TempDataDir {
  protected:
    AppNameLocalizationTest() {
        fs::create_directories(Root() / "assets" / "Languages");
        tool.packagedAssetsFolder = Root() / "assets";
        tool.projectAssetsFolder = Root() / "project";
    }
    void Table(const std::string& p_language, const std::string& p_json) {
        // The stream is a temporary and closes at the end of the statement, so the table is
        // complete on disk before the tool runs.
        std::ofstream(Root() / "assets" / "Languages" / (p_language + ".json")) << p_json;
    }
    fs::path Android() const {
        return Root() / "project/_ROOT/Localization/LocalizedAppName_Android.androidlib";
    }
    fs::path IOS() const { return Root() / "project/_ROOT/Localization/LocalizedAppName_iOS/iOS"; }
    // Undoes both layers of escaping, first XML's and then Android's. Nullopt means a missing or
    // malformed file, an empty string a valid file with an empty name.
    std::optional<std::string> AndroidName(const std::string& p_folder) {
        const std::string document = ReadAll(Android() / "res" / p_folder / "strings.xml");
        EXPECT_EQ(document.rfind("\xEF\xBB\xBF", 0), 0u) << "written with a byte-order mark";
        const auto facts = ParseXml(document, "string", nullptr);
        if (!facts) return std::nullopt;
        return AndroidValue(facts->text);
    }

    AppNameLocalizationSO tool;
};

TEST_F(AppNameLocalizationTest, EveryFileParsesAndGivesBackTheNameExactly) {
    const std::string hostile = "Tom & \"Jerry's\" <App>\\ @home?";
    Table("English", R"({"app_name": "Gridlark"})");
    Table("French", R"({"app_name": "@Grille & «Alouette»"})");
    Table("Japanese", R"({"app_name": "グリッドラーク"})");
    // Built with the JSON library because the quotes and the backslash in this name need escaping
    // of their own.
    Table("German", nlohmann::json({{"app_name", hostile}}).dump());
    // A table without the app name's key still counts: its files are written, with an empty name.
    Table("Greek", R"({"another_key": "x"})");
    LogCapture log;
    ASSERT_TRUE(tool.UpdateNativeFiles());
    // Five tables were written, and a language without one gets no entry, only the log line
    // checked next.
    EXPECT_EQ(tool.AppNames().size(), 5u);
    EXPECT_TRUE(log.Contains("[AppNameLocalization] File for Bulgarian language doesn't exist"));

    const auto manifest = ParseXml(ReadAll(Android() / "AndroidManifest.xml"), "manifest", "package");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->attribute, "app.gridlark.resources");
    // "values" is Android's fallback folder and repeats the English name, which is why English
    // appears twice.
    const struct {
        const char* folder;
        const char* lproj;  // null: no iOS file
        std::string name;
    } cases[] = {
        {"values", nullptr, "Gridlark"},
        {"values-en", nullptr, "Gridlark"},
        {"values-fr", "fr", "@Grille & «Alouette»"},
        {"values-ja", "ja", "グリッドラーク"},
        {"values-de", "de", hostile},
        {"values-el", "el", ""},
    };
    for (const auto& c : cases) {
        // A nullopt is equal to no string, so an unreadable file also fails for Greek, whose
        // expected name is empty.
        EXPECT_EQ(AndroidName(c.folder), c.name) << c.folder;
        if (c.lproj)
            EXPECT_EQ(StringsValue(ReadAll(IOS() / (std::string(c.lproj) + ".lproj") / "InfoPlist.strings")),
                      c.name)
                << c.lproj;
    }
    EXPECT_FALSE(fs::exists(IOS() / "en.lproj")) << "English has no iOS file";
    EXPECT_FALSE(fs::exists(Android() / "res" / "values-bg")) << "a language without a table gets no folder";
}

TEST_F(AppNameLocalizationTest, WithoutTheDefaultLanguagesTableTheDefaultNameSaysSo) {
    Table("French", R"({"app_name": "Alouette"})");
    ASSERT_TRUE(tool.UpdateNativeFiles());
    // The French name is not borrowed for the fallback folder; a fixed text is put there and the
    // run still succeeds.
    EXPECT_EQ(AndroidName("values"), "No Default Language");
}

TEST_F(AppNameLocalizationTest, AnEmptyKeyOrAMissingLanguagesFolderStopsTheRun) {
    LogCapture log;
    tool._gameNameLocalizedKey = "";
    EXPECT_FALSE(tool.UpdateNativeFiles());
    EXPECT_TRUE(log.Contains("[AppNameLocalization] Game name Localized Key cannot be empty"));
    // The key is put back so that the missing folder is the only reason for the second run to
    // fail.
    tool._gameNameLocalizedKey = "app_name";
    tool.packagedAssetsFolder = Root() / "nowhere";
    EXPECT_FALSE(tool.UpdateNativeFiles());
    EXPECT_TRUE(log.Contains("[AppNameLocalization] Languages folder doesn't exist"));
    EXPECT_FALSE(fs::exists(Root() / "project"));
}

TEST_F(AppNameLocalizationTest, TheShippedTablesGiveEveryLanguageAName) {
    tool.packagedAssetsFolder = GRIDLARK_ASSETS_DIR;
    ASSERT_TRUE(tool.UpdateNativeFiles());
    ASSERT_EQ(tool.AppNames().size(), size_t{kGameLanguageCount}) << "every language ships a table";
    size_t iosFiles = 0;
    for (const AppNameData& entry : tool.AppNames()) {
        EXPECT_FALSE(entry.localizedAppName.empty()) << GameLanguageName(entry.language);
        const std::string code(EnumExtensionMethods::GetDescription(entry.language));
        EXPECT_TRUE(AndroidName("values-" + code)) << code;
        if (entry.language == E_GameLanguage::English) continue;
        EXPECT_TRUE(StringsValue(ReadAll(IOS() / (code + ".lproj") / "InfoPlist.strings"))) << code;
        ++iosFiles;
    }
    // Every language but English, so 29 has to grow with each language added.
    EXPECT_EQ(iosFiles, 29u);
    EXPECT_EQ(AndroidName("values"), "Gridlark");
}

}  // namespace
}  // namespace gridlark::testing
