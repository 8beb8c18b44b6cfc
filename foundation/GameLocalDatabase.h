#pragma once
// The art tables players and clubs are drawn with: avatars, avatar background colours, month trophies,
// club emblems and icons, the choices of the club forms and the country flags. The server only sends
// small ids and country codes; every view turns them into pictures here. The tables are authored
// (assets/art/ArtTables.json, made by tools/art) and read once; pictures load on first use.
//
// Every lookup is bounds-checked: an index outside its table logs and gives the first entry, so a
// bad id from the server never reads past a table. Ids from the server go through Wrap first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/E_CountryISO.h"
#include "platform/core/DataAsset.h"
#include "platform/geometry/Color.h"

namespace gridlark::platform {
struct Sprite;
}

namespace gridlark {

// A picture of the art folder, by its path under assets/.
using ArtSprite = std::string;

struct ClubEmblemData {
    platform::Color emblemColor;  // tints the colour selector of the club forms
    ArtSprite emblemSprite;
};

struct CountryFlagData {
    E_CountryISO countryISO = E_CountryISO::unknown;
    ArtSprite flagSprite;
};

class GameLocalDatabase final : public platform::DataAsset {
  public:
    std::vector<ArtSprite> avatarsList;
    std::vector<platform::Color> backgroundColorsList;
    std::vector<ArtSprite> trophiesList;  // entry m - 1 belongs to month m
    std::vector<ClubEmblemData> clubEmblemDataList;
    std::vector<ArtSprite> clubIconList;
    std::vector<int32_t> clubExperienceRequiredList;
    std::vector<int32_t> clubAutoLeaveList;  // 0 means never
    std::vector<CountryFlagData> countryFlagsList;
    ArtSprite unknownFlagSprite;

    // An id reduced into a table of that many entries: the non-negative remainder (0 for an empty table).
    static int32_t Wrap(int32_t p_id, int32_t p_count);

    int32_t AvatarsMaxAmount() const { return Count(avatarsList); }
    int32_t AvatarBackgroundsMaxAmount() const { return Count(backgroundColorsList); }
    int32_t TrophiesMaxAmount() const { return Count(trophiesList); }
    int32_t ClubColorsMaxAmount() const { return Count(clubEmblemDataList); }
    int32_t ClubIconsMaxAmount() const { return Count(clubIconList); }

    std::shared_ptr<const platform::Sprite> GetAvatarSprite(int32_t p_Index) const;
    platform::Color GetBackgroundColor(int32_t p_Index) const;
    // Month 1 to 12.
    std::shared_ptr<const platform::Sprite> GetTrophySprite(int32_t p_Month) const;
    // The first entry of the country; the unknown flag when it has none.
    std::shared_ptr<const platform::Sprite> GetCountrySprite(E_CountryISO p_countryISO) const;
    std::shared_ptr<const platform::Sprite> GetClubEmblemSprite(int32_t p_index) const;
    platform::Color GetClubEmblemColor(int32_t p_index) const;
    std::shared_ptr<const platform::Sprite> GetClubIconSprite(int32_t p_index) const;

    // The position of the last auto-leave entry equal to the day count; 1 when none is.
    int32_t AutoLeaveIndexOf(int32_t p_days) const;
    // "never_capital" for an entry of 0, else "auto_leave_days" with the count.
    std::string AutoLeaveText(int32_t p_position) const;

    // Replaces the tables from the authored file's text; false (with a log line, tables unchanged)
    // when it is no usable table.
    bool ReadTables(const std::string& p_text);

  protected:
    // Reads the authored tables; without them, one plain entry per table keeps every lookup working.
    void OnEnable() override;

  private:
    template <class T>
    static int32_t Count(const std::vector<T>& p_list) {
        return static_cast<int32_t>(p_list.size());
    }
    void SetFallbackTables();
};

// The picture of an art path, loaded once; null (a plain shape is drawn) when it cannot be read.
std::shared_ptr<const platform::Sprite> LoadArtSprite(const ArtSprite& p_path);

}  // namespace gridlark
