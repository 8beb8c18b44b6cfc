#pragma once
// Adds the country names the profile and club screens look up ("country_" + the lower-case two-letter
// code) to every packaged language table, from ICU's display names. A code ICU has no name for in a
// language keeps the English name. Every other key, the key order and the byte-order mark are kept, so
// a second run changes nothing.
#include <filesystem>
#include <string>

#include "foundation/E_CountryISO.h"
#include "foundation/E_GameLanguage.h"

namespace gridlark {

class CountryNameTables {
  public:
    // The ICU locale whose names a language shows ("sr_Latn" for SerboCroatian, which is written in Latin).
    static std::string IcuLocale(E_GameLanguage p_language);
    // The country's name in the language; empty when ICU has none (it answers the code itself).
    static std::string DisplayName(E_CountryISO p_country, E_GameLanguage p_language);

    // Updates every table under p_languagesFolder that exists, English first; false when English is
    // missing or broken, or a table could not be written. A broken table is left as it is, with a log line.
    static bool UpdateTables(const std::filesystem::path& p_languagesFolder);
};

}  // namespace gridlark
