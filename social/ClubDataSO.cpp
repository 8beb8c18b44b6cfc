#include "social/ClubDataSO.h"

#include <optional>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "platform/core/Log.h"
#include "services/ReplyFields.h"

namespace gridlark {
namespace {

// The club keys of a user_reload reply; a key the reply leaves out is empty.
struct ReloadedClub {
    std::optional<int32_t> clubId, clubColor, clubIcon;
    std::optional<std::string> name, role;
};

// Reads a key into o_value; false when the key is there but unreadable (the reader logs it).
template <class T>
bool ReadKey(std::optional<T> (*p_read)(const platform::Json&, const char*), const platform::Json& p_reply,
             const char* p_key, std::optional<T>& o_value) {
    o_value = p_read(p_reply, p_key);
    return o_value || !p_reply.contains(p_key);
}

// The club keys, or nothing when one of them cannot be read: the id, name, emblem and icon describe
// one club, so they are taken together or not at all.
std::optional<ReloadedClub> ReadReloadedClub(const platform::Json& p_reply) {
    ReloadedClub club;
    const bool readable = ReadKey(PresentIntegerOf, p_reply, "club_id", club.clubId) &&
                          ReadKey(PresentTextOf, p_reply, "club_name", club.name) &&
                          ReadKey(PresentIntegerOf, p_reply, "club_color", club.clubColor) &&
                          ReadKey(PresentIntegerOf, p_reply, "club_icon", club.clubIcon) &&
                          ReadKey(PresentTextOf, p_reply, "club_role", club.role);
    if (!readable) return std::nullopt;
    return club;
}

}  // namespace

void ClubDataSO::ResetData() {
    _selfClubData = ClubData();
    _selfRoleType = E_ClubPlayerRoleType::member;
    _showClubKickedPopUp = false;
    _showClubPromotedToLeader = false;
    lastTabIndex = 0;
}

void ClubDataSO::LoadData() {
    IDataContainer::LoadData();
    lastTabIndex = 0;
    SaveData();
}

void ClubDataSO::ProcessGiveHelpError() {
    platform::Log::Info("[ClubDataSO] The help request is already full");
}

void ClubDataSO::UpdateDataFromUserReload(const platform::Json& p_Data) {
    const std::optional<ReloadedClub> club = ReadReloadedClub(p_Data);
    if (!club) {
        platform::Log::Warning("[ClubDataSO] The reload's club part cannot be read; the own club is kept");
        return;
    }
    if (club->clubId && *club->clubId != _selfClubData.clubId && _selfClubData.clubId > 0)
        _showClubKickedPopUp = true;
    if (club->role) {
        _tmpRoleType = EnumExtensionMethods::FromDescription<E_ClubPlayerRoleType>(*club->role);
        if (_tmpRoleType == E_ClubPlayerRoleType::leader && _selfRoleType != E_ClubPlayerRoleType::leader) {
            _selfRoleType = E_ClubPlayerRoleType::leader;
            _showClubPromotedToLeader = true;
        }
    }
    const GameLocalDatabase& art = *DataManager::GameLocalDatabase();
    if (club->clubId) _selfClubData.clubId = *club->clubId;
    if (club->name) _selfClubData.name = *club->name;
    // An empty table has no index to keep: Wrap gives 0 for it.
    if (club->clubColor)
        _selfClubData.clubColor = GameLocalDatabase::Wrap(*club->clubColor, art.ClubColorsMaxAmount());
    if (club->clubIcon)
        _selfClubData.clubIcon = GameLocalDatabase::Wrap(*club->clubIcon, art.ClubIconsMaxAmount());
    if (_showClubKickedPopUp || _showClubPromotedToLeader) OnUpdateClubMarker.Raise(true);
    SaveData();
}

}  // namespace gridlark
