#pragma once
// The 30 languages of the game. The value name names the language files; the two-letter code (the
// value's description) is what the player profile stores and the server receives.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/EnumExtensionMethods.h"

namespace gridlark {

enum class E_GameLanguage : int32_t {
    Bulgarian,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Finnish,
    French,
    German,
    Greek,
    Hindi,
    Hungarian,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Malay,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Spanish,
    Swedish,
    Turkish,
    Ukrainian
};
inline constexpr int32_t kGameLanguageCount = 30;

template <>
struct EnumDescriptions<E_GameLanguage> {
    using L = E_GameLanguage;
    static constexpr std::pair<L, std::string_view> table[] = {
        {L::Bulgarian, "bg"},     {L::Chinese, "zh"},    {L::Czech, "cs"},    {L::Danish, "da"},
        {L::Dutch, "nl"},         {L::English, "en"},    {L::Finnish, "fi"},  {L::French, "fr"},
        {L::German, "de"},        {L::Greek, "el"},      {L::Hindi, "hi"},    {L::Hungarian, "hu"},
        {L::Indonesian, "id"},    {L::Italian, "it"},    {L::Japanese, "ja"}, {L::Korean, "ko"},
        {L::Latvian, "lv"},       {L::Lithuanian, "lt"}, {L::Malay, "ms"},    {L::Norwegian, "no"},
        {L::Polish, "pl"},        {L::Portuguese, "pt"}, {L::Romanian, "ro"}, {L::Russian, "ru"},
        {L::SerboCroatian, "sr"}, {L::Slovak, "sk"},     {L::Spanish, "es"},  {L::Swedish, "sv"},
        {L::Turkish, "tr"},       {L::Ukrainian, "uk"},
    };
};

// The value names ("SerboCroatian"), which name the language's files, in value order.
inline constexpr std::array<std::string_view, kGameLanguageCount> kGameLanguageNames{
    "Bulgarian",     "Chinese",    "Czech",   "Danish",    "Dutch",      "English",    "Finnish",  "French",
    "German",        "Greek",      "Hindi",   "Hungarian", "Indonesian", "Italian",    "Japanese", "Korean",
    "Latvian",       "Lithuanian", "Malay",   "Norwegian", "Polish",     "Portuguese", "Romanian", "Russian",
    "SerboCroatian", "Slovak",     "Spanish", "Swedish",   "Turkish",    "Ukrainian"};

// The value name ("SerboCroatian"); empty for a number that is no language.
inline std::string_view GameLanguageName(E_GameLanguage p_language) {
    const auto index = static_cast<size_t>(p_language);
    return index < kGameLanguageNames.size() ? kGameLanguageNames[index] : std::string_view();
}

}  // namespace gridlark
