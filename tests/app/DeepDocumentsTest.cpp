// Every JSON document the game reads is refused before parsing when it nests past any real document's
// depth: a text nested a million levels deep is a log line and the reader's fallback, never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/LevelFileReader.h"
#include "foundation/AppSettings.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/LocalizationManager.h"
#include "platform/render/SkinTable.h"
#include "platform/sdk/AdsService.h"
#include "platform/storage/Prefs.h"
#include "services/UserInventorySO.h"
#include "tests/board/GameScreenFixture.h"

namespace gridlark {
namespace {

using testing::LogCapture;
using testing::ReadText;
using testing::WriteText;

// Builds p_open a million times and then p_close as often, with nothing in between. Two levels of
// brackets would give [[]], which is valid JSON, but two of {"a": give {"a":{"a":}}, where the
// innermost value is missing. A parser would reject that text anyway, so the tests also look for
// the log line about depth, which tells the early refusal from an ordinary syntax error.
std::string Deep(const std::string& p_open, const std::string& p_close) {
    constexpr int kLevels = 1000000;
    std::string text;
    for (int i = 0; i < kLevels; ++i) text += p_open;
    for (int i = 0; i < kLevels; ++i) text += p_close;
    return text;
}

class DeepDocumentsTest : public testing::GameScreenFixture {};

TEST_F(DeepDocumentsTest, TheGameStartsPastAMillionDeepPreferencesStoreAndLanguageFile) {
    const std::string prefs = Deep("[", "]");
    const std::string inventory = Deep("{\"_coins\":", "}");
    WriteText(DataFolder() / "Prefs.json", prefs);
    WriteText(StoreFolder() / "UserInventorySO.zqgl.dev", inventory);
    WriteText(DataFolder() / "Languages" / "English.json", Deep("{\"ok\":", "}"));
    // Capturing starts before the reload, so that the refusal of Prefs.json can count among the
    // three lines expected below.
    LogCapture log;
    platform::Prefs::Reload();
    StartApp();
    EXPECT_EQ(DataManager::UserInventory()->Coins(), 1000) << "the inventory's defaults";
    EXPECT_EQ(ReadText(StoreFolder() / "UserInventorySO.zqgl.dev.corrupt"), inventory) << "kept aside";
    EXPECT_EQ(ReadText(DataFolder() / "Prefs.json.corrupt"), prefs) << "kept aside";
    EXPECT_NE(LocalizationManager::GetKeyValue("monday"), "{monday}") << "the packaged English texts show";
    EXPECT_TRUE(
        log.Contains("Languages/English.json is not a JSON object of texts; the packaged table is read"))
        << log.Joined();
    // One refusal for each of the three planted documents; a repeated read may add more.
    EXPECT_GE(log.Count("nests deeper than 128 levels; it is not read"), 3u) << log.Joined();
    // Saved again, each is the game's own file once more.
    platform::Prefs::SetInt("again", 1);
    // The exact text expected after this save shows that the store had started empty: one key went
    // in and one key comes out.
    platform::Prefs::Save();
    EXPECT_EQ(ReadText(DataFolder() / "Prefs.json"), R"({"again":1})");
}

TEST_F(DeepDocumentsTest, EveryOtherReaderFallsBackFromAMillionDeepText) {
    const std::string deep = Deep("[", "]");
    const std::filesystem::path file = Root() / "deep.json";
    WriteText(file, deep);
    struct Reader {
        const char* name;
        std::function<bool()> fellBack;
    };
    // The lambdas capture by reference and run only in the loop below, so deep and file must
    // outlive it.
    const Reader readers[] = {
        {"skins", [&] { return platform::SkinTable::Parse(deep, "deep").SkinCount() == 0; }},
        {"level file", [&] { return !LevelFileReader::Parse(deep, "deep").has_value(); }},
        {"art tables",
         [&] { return !platform::DataAsset::Create<GameLocalDatabase>()->ReadTables(Deep("{\"a\":", "}")); }},
        {"ad outcomes",
         [&] {
             platform::AdsService::Shared().LoadOutcomes(file);
             return platform::AdsService::Shared().outcomes.countdownSeconds == 1;
         }},
        {"settings",
         [&] {
             WriteText(Root() / "assets" / "config" / "settings.json", deep);
             setenv("GRIDLARK_ASSETS_DIR", (Root() / "assets").c_str(), 1);
             AppSettings::Reload();
             // The answer is taken before the second reload, which replaces the settings for
             // whatever runs next. The variable is unset first, or that reload would read the deep
             // text again.
             const bool production = AppSettings::Environment() == E_GameEnvironment::Production;
             unsetenv("GRIDLARK_ASSETS_DIR");
             AppSettings::Reload();
             return production;
         }},
    };
    for (const Reader& reader : readers) {
        // A fresh capture for each reader keeps an earlier reader's line from passing for this
        // one's.
        LogCapture log;
        EXPECT_TRUE(reader.fellBack()) << reader.name;
        EXPECT_TRUE(log.Contains("nests deeper than 128 levels")) << reader.name;
    }
}

}  // namespace
}  // namespace gridlark
