// The country-name tool on a small folder of tables: every table gets every country in its own
// language (SerboCroatian in Latin letters), keeps its other keys first and in order with its byte-order
// mark, a second run changes no byte, and a broken table or a missing English one is reported, not
// overwritten.
#include <gtest/gtest.h>

#include <string>

#include "foundation/E_CountryISO.h"
#include "platform/core/BoundedJson.h"
#include "platform/storage/JsonFields.h"
#include "support/LogCapture.h"
#include "support/TempDataDir.h"
#include "support/TempFolder.h"
#include "tools/CountryNameTables.h"

namespace gridlark::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Reads a table back for the checks. A missing mark fails the test but the text is still parsed;
// text that does not parse comes back as an empty value, which then fails the size check.
platform::Json Table(const fs::path& p_file) {
    std::string text = ReadText(p_file);
    EXPECT_TRUE(text.starts_with(kBom)) << p_file;
    if (text.starts_with(kBom)) text.erase(0, kBom.size());
    return platform::ParseJson(text).value_or(platform::Json());
}

class CountryNameTablesTest : public ::testing::Test {
  protected:
    // One table for each case: English already has a country name, now out of date, between its
    // own keys; German has none; SerboCroatian lacks the byte-order mark; Japanese breaks off in
    // the middle.
    CountryNameTablesTest() {
        const std::string bom(kBom);
        WriteText(Languages() / "English.json",
                  bom + R"({"ok": "OK", "country_de": "Old name", "yes": "Yes"})");
        WriteText(Languages() / "German.json", bom + R"({"ok": "OK", "yes": "Ja"})");
        WriteText(Languages() / "SerboCroatian.json", R"({"ok": "U redu"})");  // no mark yet
        WriteText(Languages() / "Japanese.json", bom + R"({"ok": "OK",)");
    }
    // Usable in the constructor's body, since _folder is already built by then.
    fs::path Languages() const { return fs::path(_folder.Path()); }

  private:
    TempFolder _folder;
};

TEST_F(CountryNameTablesTest, EveryTableGetsEveryCountryInItsLanguageAndASecondRunChangesNothing) {
    LogCapture log;
    ASSERT_TRUE(CountryNameTables::UpdateTables(Languages()));
    const platform::Json english = Table(Languages() / "English.json");
    const platform::Json german = Table(Languages() / "German.json");
    const platform::Json serbian = Table(Languages() / "SerboCroatian.json");
    struct Name {
        const platform::Json& table;
        const char* key;
        const char* name;
    };
    // "Old name" must have become "Germany": a country name already in a table is replaced, not
    // kept.
    for (const Name& name :
         {Name{english, "country_de", "Germany"}, Name{english, "country_us", "United States"},
          Name{german, "country_de", "Deutschland"}, Name{german, "country_jp", "Japan"},
          Name{serbian, "country_de", "Nemačka"}, Name{serbian, "country_gr", "Grčka"}}) {
        EXPECT_EQ(name.table.value(name.key, std::string()), name.name) << name.key;
    }
    for (const platform::Json* table : {&english, &german, &serbian}) {
        // The countries plus the table's other keys. English starts with three keys, but
        // country_de is itself a country, so it adds two like German; SerboCroatian adds only
        // "ok".
        EXPECT_EQ(table->size(), static_cast<size_t>(kCountryISOCount) + (table == &serbian ? 1 : 2));
        EXPECT_EQ(table->begin().key(), "ok") << "the table's own keys stay first";
    }
    EXPECT_EQ(std::next(german.begin()).key(), "yes");
    EXPECT_EQ(std::next(english.begin()).key(), "country_de") << "a name already there keeps its place";
    // The country values run from 1 up to and including the count, so 0 is no country here.
    for (int32_t value = 1; value <= kCountryISOCount; ++value) {
        const std::string code(CountryISOText(static_cast<E_CountryISO>(value)));
        EXPECT_FALSE(
            CountryNameTables::DisplayName(static_cast<E_CountryISO>(value), E_GameLanguage::English).empty())
            << code;
    }

    EXPECT_EQ(ReadText(Languages() / "Japanese.json"), std::string(kBom) + R"({"ok": "OK",)")
        << "a broken table is left as it is";
    // Counted before the second run, which meets the same broken table again.
    EXPECT_EQ(log.Count("Japanese.json is not a table of texts; it is left as it is"), 1u);
    EXPECT_FALSE(fs::exists(Languages() / "Korean.json")) << "a language without a table gets none";

    // Taken after the first run, so the comparison shows that names already filled in are written
    // back byte for byte.
    const std::string before = ReadText(Languages() / "German.json");
    ASSERT_TRUE(CountryNameTables::UpdateTables(Languages()));
    EXPECT_EQ(ReadText(Languages() / "German.json"), before);
}

TEST_F(CountryNameTablesTest, WithoutAnEnglishTableNothingIsWritten) {
    LogCapture log;
    // Valid JSON but a list, so it is the check for a table of texts that refuses it and not the
    // parser. The German table, good in itself, must stay untouched because the run stops at
    // English.
    WriteText(Languages() / "English.json", "[]");
    const std::string german = ReadText(Languages() / "German.json");
    EXPECT_FALSE(CountryNameTables::UpdateTables(Languages()));
    EXPECT_EQ(log.Count("English.json is missing or not a table of texts"), 1u);
    EXPECT_EQ(ReadText(Languages() / "German.json"), german);
}

}  // namespace
}  // namespace gridlark::testing
