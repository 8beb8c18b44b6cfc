/*
 * Turns ids and country codes into pictures, colours and texts through tables held in memory.
 * OnEnable first fills the tables with plain defaults and then lets ReadTables replace them from
 * ArtTables.json, which happens for all tables or for none. Lookups by index go through EntryAt,
 * which deals with bad indexes, while the country lookup searches by code. Pictures are stored as
 * paths, and LoadArtSprite fetches one when a getter asks for it.
 */
#include "foundation/GameLocalDatabase.h"

#include <optional>
#include <string_view>

#include "foundation/LocalizationManager.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

using platform::Color;
using platform::Json;
using platform::Log;
using platform::Sprite;

// The entry at the index; the first entry (with a log line) for an index outside the table; null for
// an empty table.
template <class T>
const T* EntryAt(const std::vector<T>& p_list, int32_t p_index, std::string_view p_table) {
    // The pointer given back leads into the list itself and holds only until the tables are
    // replaced, so callers use it at once.
    if (p_list.empty()) {
        Log::Warningf("[GameLocalDatabase] The {} table is empty", p_table);
        return nullptr;
    }
    if (p_index < 0 || p_index >= static_cast<int32_t>(p_list.size())) {
        Log::Warningf("[GameLocalDatabase] {} is outside the {} table of {}; its first entry is used",
                      p_index, p_table, p_list.size());
        return &p_list.front();
    }
    return &p_list[static_cast<size_t>(p_index)];
}

std::shared_ptr<const Sprite> SpriteAt(const std::vector<ArtSprite>& p_list, int32_t p_index,
                                       std::string_view p_table) {
    const ArtSprite* path = EntryAt(p_list, p_index, p_table);
    return path ? LoadArtSprite(*path) : nullptr;
}

Color ColorAt(const std::vector<Color>& p_list, int32_t p_index, std::string_view p_table) {
    const Color* color = EntryAt(p_list, p_index, p_table);
    return color ? *color : Color::White();
}

// Reading the authored file: each reader gives nullopt when the value has the wrong shape.
std::optional<Color> ReadColor(const Json& p_value) {
    return p_value.is_string() ? Color::FromHex(p_value.get<std::string>()) : std::nullopt;
}

template <class T, class Read>
std::optional<std::vector<T>> ReadList(const Json& p_json, const char* p_key, Read p_read) {
    const auto it = p_json.find(p_key);
    if (it == p_json.end() || !it->is_array() || it->empty()) return std::nullopt;
    std::vector<T> list;
    for (const Json& element : *it) {
        std::optional<T> value = p_read(element);
        // One bad element rejects the whole list, since leaving it out would shift later entries
        // to other ids: in ["a.png", 5, "c.png"] the last would move from index 2 to 1.
        if (!value) return std::nullopt;
        list.push_back(std::move(*value));
    }
    return list;
}

std::optional<ArtSprite> ReadSprite(const Json& p_value) {
    if (!p_value.is_string() || p_value.get<std::string>().empty()) return std::nullopt;
    return p_value.get<std::string>();
}

std::optional<int32_t> ReadInt(const Json& p_value) {
    // A 7 is taken, while 7.5 and the text "7" are refused.
    if (!p_value.is_number_integer()) return std::nullopt;
    return p_value.get<int32_t>();
}

std::optional<ClubEmblemData> ReadEmblem(const Json& p_value) {
    if (!p_value.is_object()) return std::nullopt;
    // A missing key becomes a null value here, which ReadColor and ReadSprite refuse, so both
    // fields are required.
    std::optional<Color> color = ReadColor(p_value.value("emblemColor", Json()));
    std::optional<ArtSprite> sprite = ReadSprite(p_value.value("emblemSprite", Json()));
    if (!color || !sprite) return std::nullopt;
    return ClubEmblemData{*color, *sprite};
}

std::optional<CountryFlagData> ReadFlag(const Json& p_value) {
    if (!p_value.is_object()) return std::nullopt;
    const Json code = p_value.value("countryISO", Json());
    std::optional<ArtSprite> sprite = ReadSprite(p_value.value("flagSprite", Json()));
    if (!code.is_string() || !sprite) return std::nullopt;
    return CountryFlagData{CountryISOFromText(code.get<std::string>()), *sprite};
}

}  // namespace

std::shared_ptr<const Sprite> LoadArtSprite(const ArtSprite& p_path) {
    platform::SpriteRegistry& sprites = platform::SpriteRegistry::Shared();
    // The registry is asked by the same relative path that LoadPicture gets as its first argument;
    // only the file access uses the full path.
    if (auto loaded = sprites.Find(p_path)) return loaded;
    return sprites.LoadPicture(p_path, (platform::Paths::AssetsFolder() / p_path).string());
}

int32_t GameLocalDatabase::Wrap(int32_t p_id, int32_t p_count) {
    if (p_count <= 0) return 0;
    // The sign of % follows the dividend, so negative ids need the correction: with 12 entries, -1
    // gives -1 and then 11, while 14 gives 2.
    const int32_t remainder = p_id % p_count;
    return remainder < 0 ? remainder + p_count : remainder;
}

std::shared_ptr<const Sprite> GameLocalDatabase::GetAvatarSprite(int32_t p_Index) const {
    return SpriteAt(avatarsList, p_Index, "avatar");
}

Color GameLocalDatabase::GetBackgroundColor(int32_t p_Index) const {
    return ColorAt(backgroundColorsList, p_Index, "avatar background");
}

std::shared_ptr<const Sprite> GameLocalDatabase::GetTrophySprite(int32_t p_Month) const {
    // Months count from 1, so month 12 reads index 11. Month 0 or 13 falls outside and gets the
    // first trophy with a log line.
    return SpriteAt(trophiesList, p_Month - 1, "trophy");
}

std::shared_ptr<const Sprite> GameLocalDatabase::GetCountrySprite(E_CountryISO p_countryISO) const {
    // Searches by code instead of index, so a country without a flag is an ordinary case and logs
    // no warning here.
    for (const CountryFlagData& flag : countryFlagsList) {
        if (flag.countryISO == p_countryISO) return LoadArtSprite(flag.flagSprite);
    }
    return LoadArtSprite(unknownFlagSprite);
}

std::shared_ptr<const Sprite> GameLocalDatabase::GetClubEmblemSprite(int32_t p_index) const {
    const ClubEmblemData* emblem = EntryAt(clubEmblemDataList, p_index, "club emblem");
    return emblem ? LoadArtSprite(emblem->emblemSprite) : nullptr;
}

Color GameLocalDatabase::GetClubEmblemColor(int32_t p_index) const {
    const ClubEmblemData* emblem = EntryAt(clubEmblemDataList, p_index, "club emblem");
    return emblem ? emblem->emblemColor : Color::White();
}

std::shared_ptr<const Sprite> GameLocalDatabase::GetClubIconSprite(int32_t p_index) const {
    return SpriteAt(clubIconList, p_index, "club icon");
}

int32_t GameLocalDatabase::AutoLeaveIndexOf(int32_t p_days) const {
    int32_t found = 1;
    for (size_t i = 0; i < clubAutoLeaveList.size(); ++i) {
        // No break, so a later duplicate wins. With {0, 7, 14}, 14 gives 2 and 5 keeps the default
        // 1, an index that exists because ReadTables asks for at least two entries.
        if (clubAutoLeaveList[i] == p_days) found = static_cast<int32_t>(i);
    }
    return found;
}

std::string GameLocalDatabase::AutoLeaveText(int32_t p_position) const {
    const int32_t* days = EntryAt(clubAutoLeaveList, p_position, "auto-leave");
    // A position outside the list arrives here as the first entry, so with a leading 0 it reads as
    // never.
    if (!days || *days == 0) return LocalizationManager::GetKeyValue("never_capital");
    std::string text = LocalizationManager::GetKeyValue("auto_leave_days");
    // Only the first {num} is replaced, its 5 characters giving way to the count; a translation
    // without it is returned as it is.
    if (const size_t at = text.find("{num}"); at != std::string::npos)
        text.replace(at, 5, std::to_string(*days));
    return text;
}

bool GameLocalDatabase::ReadTables(const std::string& p_text) {
    const std::optional<Json> json = platform::ParseJson(p_text);
    if (!json || !json->is_object()) {
        Log::Error("[GameLocalDatabase] The art tables are no JSON object; they are not used");
        return false;
    }
    // Everything is read into locals first, so a failure further down leaves the current tables
    // untouched.
    auto avatars = ReadList<ArtSprite>(*json, "avatarsList", ReadSprite);
    auto colors = ReadList<Color>(*json, "backgroundColorsList", ReadColor);
    auto trophies = ReadList<ArtSprite>(*json, "trophiesList", ReadSprite);
    auto emblems = ReadList<ClubEmblemData>(*json, "clubEmblemDataList", ReadEmblem);
    auto icons = ReadList<ArtSprite>(*json, "clubIconList", ReadSprite);
    auto experience = ReadList<int32_t>(*json, "clubExperienceRequiredList", ReadInt);
    auto autoLeave = ReadList<int32_t>(*json, "clubAutoLeaveList", ReadInt);
    auto flags = ReadList<CountryFlagData>(*json, "countryFlagsList", ReadFlag);
    auto unknown = ReadSprite(json->value("unknownFlagSprite", Json()));
    // Beyond being present and well formed, trophies need one entry for each month, and auto-leave
    // needs an index 1, the default answer of AutoLeaveIndexOf.
    if (!avatars || avatars->size() < 2 || !colors || !trophies || trophies->size() != 12 || !emblems ||
        !icons || !experience || !autoLeave || autoLeave->size() < 2 || !flags || !unknown) {
        Log::Error(
            "[GameLocalDatabase] The art tables lack a table or hold an entry of the wrong kind; they are "
            "not "
            "used");
        return false;
    }
    avatarsList = std::move(*avatars);
    backgroundColorsList = std::move(*colors);
    trophiesList = std::move(*trophies);
    clubEmblemDataList = std::move(*emblems);
    clubIconList = std::move(*icons);
    clubExperienceRequiredList = std::move(*experience);
    clubAutoLeaveList = std::move(*autoLeave);
    countryFlagsList = std::move(*flags);
    unknownFlagSprite = std::move(*unknown);
    return true;
}

void GameLocalDatabase::OnEnable() {
    // Must come first: an unreadable or refused file then leaves working tables, and the result of
    // ReadTables below needs no check.
    SetFallbackTables();
    const auto path = platform::Paths::AssetsFolder() / "art" / "ArtTables.json";
    const std::optional<std::string> text = platform::AtomicFile::Read(path);
    if (!text) {
        Log::Errorf("[GameLocalDatabase] {} cannot be read; plain shapes stand in for the art",
                    path.string());
        return;
    }
    ReadTables(*text);
}

void GameLocalDatabase::SetFallbackTables() {
    const ArtSprite none = "art/missing.png";
    // The sizes here keep the minimums ReadTables asks for: two avatars, twelve trophies, two
    // auto-leave choices.
    avatarsList = {none, none};
    backgroundColorsList = {Color::Rgba8(0x7E, 0x9C, 0xD8)};
    trophiesList.assign(12, none);
    clubEmblemDataList = {{Color::Rgba8(0x7E, 0x9C, 0xD8), none}};
    clubIconList = {none};
    clubExperienceRequiredList = {0};
    clubAutoLeaveList = {0, 7};
    // May stay empty, because GetCountrySprite then falls through to unknownFlagSprite.
    countryFlagsList.clear();
    unknownFlagSprite = none;
}

}  // namespace gridlark
