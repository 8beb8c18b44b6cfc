/*
 * Drives the localization manager through its language tables: how the language is picked, which
 * copy of a table wins, what a lookup answers for texts that cannot be shown, and what a download
 * may change. The fixture points the packaged folder at its own root and replaces the network with
 * a list of held requests, so a test decides when and how each one is answered. Lookups are static
 * and read the table loaded last, so a test writes its files and profile first, then loads, then
 * looks up. The label tests reuse the same setup and also run frames, because labels catch up with
 * a table there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/StoreWiring.h"
#include "foundation/LocalizationManager.h"
#include "foundation/LocalizeString.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/ui/Text.h"
#include "services/UserDataSO.h"
#include "services/UserProfileSO.h"
#include "tests/foundation/FoundationFixture.h"

namespace gridlark {
namespace {

using platform::HttpResponse;
using testing::ReadText;
using testing::WriteText;
using L = LocalizationManager;

// A registry, a localization manager whose downloads the test answers, and a packaged folder of its own.
class LocalizationTest : public testing::FoundationFixture {
  protected:
    // The registry has to exist before the manager, and the fetch is set after the wiring so that
    // the test's own function is the one in place. No request leaves the process; each waits in
    // the list until Answer is called.
    LocalizationTest() {
        // The value is copied into a string at once, because the pointer from getenv may no longer
        // be valid after the setenv on the next line.
        if (const char* old = std::getenv("GRIDLARK_ASSETS_DIR")) _oldAssets = old;
        setenv("GRIDLARK_ASSETS_DIR", (Root() / "assets").c_str(), 1);
        StartRegistry();
        manager = platform::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
        WireLocalization(*manager);
        manager->translationHost = "https://translations.test";
        manager->SetFetch([this](std::string p_url, platform::HttpClient::Completion p_done) {
            requests.push_back({std::move(p_url), std::move(p_done)});
        });
    }
    // The environment and the locale override belong to the whole process, so they are put back
    // here; otherwise later tests in the same run would look for their tables in this test's
    // folder.
    ~LocalizationTest() override {
        platform::Device::SetLocaleOverride("", "");
        if (_oldAssets) {
            setenv("GRIDLARK_ASSETS_DIR", _oldAssets->c_str(), 1);
        } else {
            // A variable that was absent is removed again instead of being set to an empty text,
            // which getenv would report as present.
            unsetenv("GRIDLARK_ASSETS_DIR");
        }
    }
    // Writes a table where GRIDLARK_ASSETS_DIR makes the manager look for packaged files. The file
    // is named after the language, such as "French", not after its code "fr".
    void Packaged(const std::string& p_name, const std::string& p_text) {
        WriteText(Root() / "assets" / "Languages" / (p_name + ".json"), p_text);
    }
    // Writes a table where a refresh stores its download, so a test can start with an earlier
    // download in place.
    void Private(const std::string& p_name, const std::string& p_text) {
        WriteText(DataFolder() / "Languages" / (p_name + ".json"), p_text);
    }
    // Runs the held completion before returning, so the effects can be checked on the next line
    // without a frame. The index counts requests in the order they were made; at() throws if there
    // was no such request.
    void Answer(size_t p_index, long p_status, std::string p_body, std::string p_error = "") {
        HttpResponse reply;
        reply.status = p_status;
        reply.body = std::move(p_body);
        reply.error = std::move(p_error);
        requests.at(p_index).done(reply);
    }
    // Changes the stored code only. The tests call LoadLanguageData afterwards, since that is the
    // call that picks the language and reads its table.
    void SetProfileLanguage(const std::string& p_code) {
        DataManager::UserProfile()->OverwriteFromJson(platform::Json{{"_gameLanguageIsoCode", p_code}});
    }

    // Holding the completion lets a test answer late, even after the manager that asked is gone.
    struct Request {
        std::string url;
        platform::HttpClient::Completion done;
    };
    // Belongs to its game object, not to the fixture. It dangles once a test has destroyed that
    // object.
    LocalizationManager* manager = nullptr;
    std::vector<Request> requests;
    // The language file counts as refreshed within the last day.
    static bool Stamped() { return !DataManager::UserData()->CanUpdateLanguageFile(); }

  private:
    // Empty when the variable was not set at all, which the destructor treats differently from any
    // set value.
    std::optional<std::string> _oldAssets;
};

// A text is unusable when it is empty, not a string, missing, or "false" regardless of case and
// surrounding spaces. So " FaLsE " comes back as {shout}, while "falsehood" merely starts with the
// word and is shown as it is.
TEST_F(LocalizationTest, LookupsAnswerTheKeyInBracesForWhatCannotBeShown) {
    EXPECT_EQ(L::GetKeyValue("confirm"), "{confirm}") << "no table yet";
    // The file opens with a UTF-8 byte order mark, which the reader has to skip before parsing.
    Packaged("English",
             "\xEF\xBB\xBF"
             R"({"ok":"OK","confirm":"false","shout":" FaLsE ","empty":"","number":5,
        "falsehood":"falsehood","value":"Score: {value}"})");
    manager->ForceEnglishLoad();
    EXPECT_EQ(L::GetKeyValue("ok"), "OK");
    EXPECT_EQ(L::GetKeyValue("value"), "Score: {value}") << "placeholders are left to the caller";
    EXPECT_EQ(L::GetKeyValue("falsehood"), "falsehood");
    for (const char* key : {"confirm", "shout", "empty", "number", "missing"})
        EXPECT_EQ(L::GetKeyValue(key), std::string("{") + key + "}");
}

// The announcement waits for the frame, although lookups answer from the new table as soon as the
// load returns. Listeners therefore count 0 right after the load and 1 after the frame.
TEST_F(LocalizationTest, ATableAnnouncesItselfAtTheEndOfTheFrame) {
    Packaged("English", R"({"ok":"OK"})");
    int updates = 0;
    auto sub = L::OnLanguageUpdate.Subscribe([&] { ++updates; });
    manager->ForceEnglishLoad();
    EXPECT_EQ(updates, 0);
    engine().Frame();
    EXPECT_EQ(updates, 1);
}

// Both loads ask for German; only the downloaded file appears in between. The second load has to
// read the files again rather than keep the German table it already holds.
TEST_F(LocalizationTest, TheDownloadedTableWinsOverThePackagedOne) {
    Packaged("German", R"({"ok":"packaged"})");
    SetProfileLanguage("de");
    manager->LoadLanguageData();
    EXPECT_EQ(L::GetKeyValue("ok"), "packaged");
    Private("German",
            "\xEF\xBB\xBF"
            R"({"ok":"downloaded"})");
    manager->LoadLanguageData();
    EXPECT_EQ(L::currentLanguageType, E_GameLanguage::German);
    EXPECT_EQ(L::GetKeyValue("ok"), "downloaded");
}

// Covers two ways to have no usable table: a file of the wrong shape for French, and no file for
// German. In both cases only the texts fall back to English, and the language type keeps the
// choice.
TEST_F(LocalizationTest, ALanguageWithoutAUsableTableShowsTheEnglishTexts) {
    testing::LogCapture log;
    Packaged("English", R"({"ok":"OK"})");
    // This is valid JSON but an array, so it is the check for an object that turns it down, not
    // the parser.
    Packaged("French", R"(["not", "a table"])");
    SetProfileLanguage("fr");
    manager->LoadLanguageData();
    EXPECT_EQ(L::GetKeyValue("ok"), "OK");
    EXPECT_EQ(L::currentLanguageType, E_GameLanguage::French) << "the player's language stays chosen";
    EXPECT_TRUE(log.Contains("is not a JSON object of texts"));
    EXPECT_TRUE(log.Contains("No usable French table; the English texts are shown"));
    platform::Device::SetLocaleOverride("de", "DE");
    // With no code in the profile the choice passes to the device, which now reports German.
    SetProfileLanguage("");
    manager->LoadLanguageData();  // no German file at all
    EXPECT_EQ(L::GetKeyValue("ok"), "OK");
    EXPECT_TRUE(log.Contains("No usable German table"));
}

// English is the last fallback, so when its own file cannot be parsed the table already in memory
// has to survive the failed load.
TEST_F(LocalizationTest, ABrokenEnglishTableKeepsThePreviousOne) {
    testing::LogCapture log;
    Packaged("English", R"({"ok":"OK"})");
    manager->ForceEnglishLoad();
    Packaged("English", "{broken");
    manager->ForceEnglishLoad();
    EXPECT_EQ(L::GetKeyValue("ok"), "OK");
    EXPECT_TRUE(log.Contains("is not a JSON object of texts"));
}

TEST_F(LocalizationTest, TheLanguageComesFromTheProfileElseFromTheDevice) {
    struct Case {
        const char* profile;
        const char* device;
        E_GameLanguage language;
    };
    // A profile code wins even when it is unknown: "xx" on a German device gives English, not
    // German. Indonesian answers to both "in" and "id", the old and the current code, while "my"
    // must not be taken for Malay, whose code is "ms".
    const Case cases[] = {
        {"fr", "de", E_GameLanguage::French},     {"xx", "de", E_GameLanguage::English},
        {"", "de", E_GameLanguage::German},       {"", "zh", E_GameLanguage::Chinese},
        {"", "hi", E_GameLanguage::Hindi},        {"", "bg", E_GameLanguage::Bulgarian},
        {"", "in", E_GameLanguage::Indonesian},   {"", "id", E_GameLanguage::Indonesian},
        {"", "ms", E_GameLanguage::Malay},        {"", "my", E_GameLanguage::English},
        {"", "xx", E_GameLanguage::English},      {"", "sr", E_GameLanguage::SerboCroatian},
        {"in", "de", E_GameLanguage::Indonesian},
    };
    testing::LogCapture log;
    for (const Case& c : cases) {
        SetProfileLanguage(c.profile);
        platform::Device::SetLocaleOverride(c.device, "AT");
        manager->LoadLanguageData();
        EXPECT_EQ(L::currentLanguageType, c.language) << c.profile << "/" << c.device;
    }
    EXPECT_TRUE(log.Contains("[Localization Manager]  Current Language :: SerboCroatian"));
    // The last case left "in" in the profile on a German device, and loading must neither replace
    // it with the device's language nor rewrite it as "id".
    EXPECT_EQ(DataManager::UserProfile()->GameLanguageIsoCode(), "in") << "the device's choice is not stored";
    EXPECT_EQ(L::DeviceCountryISOCode(), "AT");
}

// A good reply is stored, stamped and shown in one go. The listener has already been told when
// Answer returns, with no frame run, unlike after a load from files.
TEST_F(LocalizationTest, ARefreshStoresStampsAndShowsAJsonTable) {
    testing::LogCapture log;
    SetProfileLanguage("fr");
    manager->LoadLanguageData();
    int updates = 0;
    auto sub = L::OnLanguageUpdate.Subscribe([&] { ++updates; });
    manager->UpdateMobileGameLanguageFile();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "https://translations.test/json/gridlark/fr");
    Answer(0, 200, R"({"ok":"D'accord"})");
    EXPECT_EQ(L::GetKeyValue("ok"), "D'accord");
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Stamped());
    // The stored file is the reply's body with a byte order mark put in front, the form that the
    // loading tests above read back.
    EXPECT_EQ(ReadText(DataFolder() / "Languages" / "French.json"),
              "\xEF\xBB\xBF"
              R"({"ok":"D'accord"})");
    EXPECT_TRUE(log.Contains("[Localization Remote] SUCCESS :: French json file was updated correctly"));
}

// For each bad reply the shown text, the stored file and the day's stamp must stay as they were,
// so the next refresh is still due.
TEST_F(LocalizationTest, ARefreshThatIsNoJsonTableChangesNothing) {
    testing::LogCapture log;
    SetProfileLanguage("fr");
    Private("French", R"({"ok":"ancien"})");
    manager->LoadLanguageData();
    struct Case {
        long status;
        std::string body;
        const char* error;
    };
    // The brackets of the first body balance, so only its depth is unusual; a parser that recurses
    // once per level could run out of stack on it. The body sent with status 500 is a proper
    // table, which shows that the status alone is enough to turn a reply down.
    const Case cases[] = {
        {200, std::string(1000000, '[') + std::string(1000000, ']'), ""},  // a table nested a million deep
        {200, "<html>captive portal</html>", ""},
        {200, R"(["ok"])", ""},
        {200, "", ""},
        {500, R"({"ok":"server error page"})", ""},
        {0, "", "Could not resolve host"},
    };
    // The index serves both the case and its request, which works because each refresh adds
    // exactly one request, even right after a failed one.
    for (size_t i = 0; i < std::size(cases); ++i) {
        manager->UpdateMobileGameLanguageFile();
        Answer(i, cases[i].status, cases[i].body, cases[i].error);
        EXPECT_EQ(L::GetKeyValue("ok"), "ancien") << cases[i].body.substr(0, 40);
    }
    EXPECT_FALSE(Stamped());
    // The test wrote this file without a byte order mark, so an equal text also shows that it was
    // not stored anew.
    EXPECT_EQ(ReadText(DataFolder() / "Languages" / "French.json"), R"({"ok":"ancien"})");
    EXPECT_EQ(
        log.Count(
            "[Localization Remote] ERROR :: There was an error while updating French json \n Status Code:"),
        std::size(cases));
    EXPECT_TRUE(log.Contains("Status Code: 0 - Could not resolve host"));
}

// The reply belongs to the language that was current when the request went out. It is stored as
// French and stamped, but the English table loaded meanwhile stays on show.
TEST_F(LocalizationTest, ALateRefreshIsKeptForItsLanguageOnly) {
    Packaged("English", R"({"ok":"OK"})");
    SetProfileLanguage("fr");
    manager->LoadLanguageData();
    manager->UpdateMobileGameLanguageFile();
    manager->ForceEnglishLoad();  // the player switched meanwhile
    Answer(0, 200, R"({"ok":"D'accord"})");
    EXPECT_EQ(L::GetKeyValue("ok"), "OK");
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "Languages" / "French.json"));
    EXPECT_TRUE(Stamped());
}

TEST_F(LocalizationTest, ARefreshAnsweredAfterTheManagerWentIsDropped) {
    manager->UpdateMobileGameLanguageFile();
    platform::Destroy(manager->gameObject());
    // The frame lets the destruction go through, so the completion held in the list now outlives
    // the manager and must not touch it.
    engine().Frame();
    Answer(0, 200, R"({"ok":"late"})");
    EXPECT_FALSE(Stamped());
    EXPECT_EQ(L::GetKeyValue("ok"), "{ok}");
}

// Keys are built from the lower-case name, with "_short" added for the short form. A day out of
// range is looked up as no_day_name, so its text can be translated, while months outside 1 to 12
// and ranks outside 1 to 5 give a plain marker without braces.
TEST_F(LocalizationTest, DayMonthAndRankNames) {
    Packaged("English", R"({"monday":"Monday","monday_short":"Mon","december_short":"Dec","rank_third":"3rd",
        "no_day_name":"?"})");
    manager->ForceEnglishLoad();
    EXPECT_EQ(L::GetDayName(platform::DayOfWeek::Monday, false), "Monday");
    EXPECT_EQ(L::GetDayName(platform::DayOfWeek::Monday, true), "Mon");
    EXPECT_EQ(L::GetDayName(platform::DayOfWeek::Sunday, false), "{sunday}");
    EXPECT_EQ(L::GetDayName(static_cast<platform::DayOfWeek>(9), false), "?");
    EXPECT_EQ(L::GetMonthName(12, true), "Dec");
    EXPECT_EQ(L::GetMonthName(13, false), "no_month_13");
    EXPECT_EQ(L::GetMonthName(0, true), "no_month_0");
    EXPECT_EQ(L::GetRankPosition(3), "3rd");
    EXPECT_EQ(L::GetRankPosition(6), "rank_none");
    EXPECT_EQ(L::GetRankPosition(0), "rank_none");
}

TEST_F(LocalizationTest, TheShippedEnglishTableCoversEveryKeyTheFoundationLooksUp) {
    // Without the variable the manager reads the shipped tables; the fixture's destructor puts the
    // old value back. A result that starts with a brace means the key has no usable text. Empty
    // texts come back in braces too, so front() has a character to read.
    unsetenv("GRIDLARK_ASSETS_DIR");
    manager->ForceEnglishLoad();
    for (int d = 0; d < 7; ++d) {
        EXPECT_NE(L::GetDayName(platform::DayOfWeek(d), false).front(), '{');
        EXPECT_NE(L::GetDayName(platform::DayOfWeek(d), true).front(), '{');
    }
    for (int m = 1; m <= 12; ++m) {
        EXPECT_NE(L::GetMonthName(m, false).front(), '{');
        EXPECT_NE(L::GetMonthName(m, true).front(), '{');
    }
    for (int r = 1; r <= 5; ++r) EXPECT_NE(L::GetRankPosition(r).front(), '{');
    // Goes through the enum's own table, so a language added there also needs a "language_" text
    // in the English file.
    for (const auto& [language, code] : EnumDescriptions<E_GameLanguage>::table)
        EXPECT_NE(L::GetKeyValue("language_" + std::string(code)).front(), '{') << code;
    for (const char* key : {"days_short", "hours_short", "minutes_short", "seconds_short", "finished_capital",
                            "day", "days", "hour", "hours", "minute", "minutes", "second", "seconds",
                            "thousand_short", "million_short", "no_day_name"})
        EXPECT_NE(L::GetKeyValue(key).front(), '{') << key;
}

class LocalizeStringTest : public LocalizationTest {
  protected:
    // The batch lives until the function returns, by which time the key and the replacers are set,
    // so the component wakes with its fields filled in. The text set first plays the part of what
    // a scene author typed.
    LocalizeString* Label(const std::string& p_key, std::vector<LocalizeStringReplacer> p_replacers = {}) {
        auto* object = platform::GameObject::Create("Label");
        platform::SceneManager::WakeBatch batch;
        object->AddComponent<platform::Text>()->SetText("from the scene");
        auto* localize = object->AddComponent<LocalizeString>();
        localize->localizationKey = p_key;
        localize->replacerList = std::move(p_replacers);
        return localize;
    }
    const std::string& TextOf(LocalizeString* p_localize) {
        return p_localize->GetComponent<platform::Text>()->text();
    }
};

// The first replacer turns "Hello #A" into "Hello #B" and the second turns that into "Hello you";
// in the reverse order "#B" would remain. After the switch the replacers have to run on the fresh
// German text, as the earlier result no longer holds a placeholder.
TEST_F(LocalizeStringTest, ALabelShowsItsKeyAndFollowsEveryNewTable) {
    Packaged("English", R"({"greeting":"Hello #A"})");
    Packaged("German", R"({"greeting":"Hallo #A"})");
    manager->ForceEnglishLoad();
    LocalizeString* label = Label("greeting", {{"#A", "#B"}, {"#B", "you"}});
    int relabelled = 0;
    auto sub = label->OnLanguageUpdate.Subscribe([&] { ++relabelled; });
    engine().Frame();
    EXPECT_EQ(TextOf(label), "Hello you") << "replacers run in order on each other's result";
    SetProfileLanguage("de");
    manager->LoadLanguageData();
    engine().Frame();
    EXPECT_EQ(TextOf(label), "Hallo you");
    // Only a lower bound, as the English load may have been announced to the label as well.
    EXPECT_GE(relabelled, 1);
}

// An empty key is not looked up, which would give "{}"; the authored text stays, and the warning
// names the object so that it can be found.
TEST_F(LocalizeStringTest, AnEmptyKeyLeavesTheSceneTextAndWarns) {
    testing::LogCapture log;
    LocalizeString* label = Label("");
    engine().Frame();
    EXPECT_EQ(TextOf(label), "from the scene");
    EXPECT_TRUE(log.Contains("Localize string empty at: Label"));
}

TEST_F(LocalizeStringTest, AutoSizingIsFittedOnceAndSwitchedOff) {
    Packaged("English", R"({"title":"Title"})");
    manager->ForceEnglishLoad();
    LocalizeString* label = Label("title");
    // Set after Label has returned and still honoured, so the flag is read no earlier than the
    // frame that follows.
    label->useAutoSize = true;
    engine().Frame();
    EXPECT_EQ(TextOf(label), "Title");
    const platform::TextStyle& style = label->GetComponent<platform::Text>()->style();
    EXPECT_FALSE(style.autoSize);
    EXPECT_GE(style.fontSize, style.autoSizeMin);
    EXPECT_LE(style.fontSize, style.autoSizeMax);
}

}  // namespace
}  // namespace gridlark
