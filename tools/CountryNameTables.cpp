/*
 * Puts a name for each country into the packaged language tables, asking ICU for it in the table's
 * own language. UpdateTables() finishes the English table first, because its names then serve as
 * the fallback for the other languages. A table is read whole, changed in memory by SetNames() and
 * written back in one go. Trouble with one of the other tables does not keep the rest from being
 * updated.
 */
#include "tools/CountryNameTables.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {
namespace {

using platform::Log;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A code of "DE" gives "country_de". The lambda takes unsigned char because std::tolower is
// undefined for negative values.
std::string CountryKey(E_CountryISO p_country) {
    std::string key = "country_" + std::string(CountryISOText(p_country));
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return key;
}

// Unreadable, not JSON and not an object all give the same empty result. The caller decides what
// that means: UpdateTables() stops for English and skips any other language.
std::optional<platform::Json> ReadTable(const std::filesystem::path& p_file) {
    std::optional<std::string> text = platform::AtomicFile::Read(p_file);
    if (!text) return std::nullopt;
    std::string_view body = *text;
    if (body.starts_with(kBom)) body.remove_prefix(kBom.size());
    std::optional<platform::Json> table = platform::ParseJson(body);
    if (!table || !table->is_object()) return std::nullopt;
    return table;
}

// Written as the tables are kept: a byte-order mark, two-space indents, a closing new line.
bool WriteTable(const std::filesystem::path& p_file, const platform::Json& p_table) {
    return platform::AtomicFile::Write(p_file, std::string(kBom) + p_table.dump(2) + "\n");
}

// Sets the names of every country; a name ICU lacks comes from p_fallback (the English table).
void SetNames(platform::Json& o_table, E_GameLanguage p_language, const platform::Json& p_fallback) {
    // Counts from 1 up to and including kCountryISOCount, so the enum value 0 gets no key.
    for (int32_t value = 1; value <= kCountryISOCount; ++value) {
        const auto country = static_cast<E_CountryISO>(value);
        const std::string key = CountryKey(country);
        std::string name = CountryNameTables::DisplayName(country, p_language);
        if (name.empty()) {
            // The contains check has to come first, since reading a const table with [] requires
            // the key to exist. With no fallback either, the name is the country code.
            name = p_fallback.contains(key) ? p_fallback[key].get<std::string>()
                                            : std::string(CountryISOText(country));
            Log::Warningf("[Country Names] No {} name for {}; \"{}\" is kept", GameLanguageName(p_language),
                          CountryISOText(country), name);
        }
        o_table[key] = name;
    }
}

}  // namespace

std::string CountryNameTables::IcuLocale(E_GameLanguage p_language) {
    // These languages need more than their plain code. "sr" alone would give Cyrillic names,
    // "zh_Hans" asks for simplified characters, and "nb" is Bokmål.
    switch (p_language) {
        case E_GameLanguage::SerboCroatian:
            return "sr_Latn";
        case E_GameLanguage::Chinese:
            return "zh_Hans";
        case E_GameLanguage::Norwegian:
            return "nb";
        default:
            return std::string(EnumExtensionMethods::GetDescription(p_language));
    }
}

std::string CountryNameTables::DisplayName(E_CountryISO p_country, E_GameLanguage p_language) {
    const std::string code(CountryISOText(p_country));
    // The language part is left empty because only the country of this locale is asked for; the
    // second locale sets the language of the answer.
    const icu::Locale country("", code.c_str());
    const icu::Locale language(IcuLocale(p_language).c_str());
    icu::UnicodeString name;
    country.getDisplayCountry(language, name);
    std::string text;
    name.toUTF8String(text);
    // Turning an echoed code into an empty string is what lets SetNames() notice the gap and use
    // its fallback.
    return text == code ? std::string() : text;
}

bool CountryNameTables::UpdateTables(const std::filesystem::path& p_languagesFolder) {
    const std::filesystem::path englishFile = p_languagesFolder / "English.json";
    std::optional<platform::Json> english = ReadTable(englishFile);
    if (!english) {
        Log::Errorf("[Country Names] {} is missing or not a table of texts", englishFile.string());
        return false;
    }
    // SetNames() changes the table while it reads the fallback, so English falls back on a copy of
    // its own earlier names.
    const platform::Json englishBefore = *english;
    SetNames(*english, E_GameLanguage::English, englishBefore);
    // A failed write is remembered but does not end the run, as the other tables only need the
    // English names in memory.
    bool written = WriteTable(englishFile, *english);
    for (size_t index = 0; index < kGameLanguageNames.size(); ++index) {
        // The position in kGameLanguageNames doubles as the enum value, so the two must stay in
        // the same order.
        const auto language = static_cast<E_GameLanguage>(index);
        if (language == E_GameLanguage::English) continue;
        const std::filesystem::path file =
            p_languagesFolder / (std::string(kGameLanguageNames[index]) + ".json");
        std::error_code ec;
        // A language without a table is passed over silently, and none is created for it.
        if (!std::filesystem::exists(file, ec)) continue;
        std::optional<platform::Json> table = ReadTable(file);
        if (!table) {
            Log::Warningf("[Country Names] {} is not a table of texts; it is left as it is", file.string());
            continue;
        }
        SetNames(*table, language, *english);
        // The write stands before && so that it still happens after an earlier one has failed.
        written = WriteTable(file, *table) && written;
    }
    if (!written)
        Log::Errorf("[Country Names] Not every table under {} was written", p_languagesFolder.string());
    return written;
}

}  // namespace gridlark
