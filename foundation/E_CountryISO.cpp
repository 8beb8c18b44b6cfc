/*
 * Converts between two-letter country codes and E_CountryISO values through one table whose order
 * is the numbering: the entry at index i belongs to value i + 1. Both directions share that
 * offset, so they stay inverse to each other only while the table keeps the order of the
 * enumeration.
 */
#include "foundation/E_CountryISO.h"

#include <array>

namespace gridlark {
namespace {

// A code inserted in the middle shifts the value of every later one; more than kCountryISOCount
// entries do not compile.
constexpr std::array<std::string_view, kCountryISOCount> kNames = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ", "BA",
    "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV",
    "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CR", "CU",
    "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE", "EG", "EH", "ER", "ES",
    "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF", "GG", "GH", "GI", "GL", "GM",
    "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HM", "HN", "HR", "HT", "HU", "ID", "IE",
    "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG", "KH", "KI", "KM",
    "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY",
    "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK", "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT",
    "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU",
    "NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA",
    "RE", "RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM",
    "SN", "SO", "SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL",
    "TM", "TN", "TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE",
    "VG", "VI", "VN", "VU", "WF", "WS", "XK", "YE", "YT", "ZA", "ZM", "ZW"};

}  // namespace

E_CountryISO CountryISOFromText(std::string_view p_code) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        // The comparison is exact, so "af" does not match; "AF" sits at index 2 and gives value 3.
        if (kNames[i] == p_code) return static_cast<E_CountryISO>(i + 1);
    }
    return E_CountryISO::unknown;
}

std::string_view CountryISOText(E_CountryISO p_country) {
    const auto value = static_cast<int32_t>(p_country);
    // The range check comes before the subtraction and the cast to size_t, since value 0 would
    // otherwise turn into a huge index.
    if (value < 1 || value > kCountryISOCount) return "unknown";
    return kNames[static_cast<size_t>(value - 1)];
}

}  // namespace gridlark
