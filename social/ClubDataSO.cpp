/*
 * Carries out the player's club operations and applies the server's replies to the stored club
 * data. A screen's call starts an answer wait where one is needed and sends a request through
 * ClubAPI; the reply comes back through ProcessClubReply, which passes it to a handler that
 * updates the data and raises an event or changes the screen. Create, edit and join remember a
 * request id, and their handlers apply stored data only when the reply carries that id. The own
 * club and the last opened profile are separate records, and a profile reply refreshes the own
 * club when the two ids match.
 */
#include "social/ClubDataSO.h"

#include <algorithm>
#include <optional>

#include "foundation/DataManager.h"
#include "foundation/GameLocalDatabase.h"
#include "foundation/InternetCheck.h"
#include "foundation/MasterCanvasManager.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/ApiManager.h"
#include "services/ClubAPI.h"
#include "services/ReplyFields.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/WebSocketsManager.h"
#include "social/ClubRecordsReader.h"

namespace gridlark {
namespace {

using platform::Json;
using R = ClubRecordsReader;

// The club keys of a user_reload reply; a key the reply leaves out is empty.
struct ReloadedClub {
    // Optionals keep a key that was left out apart from a real value such as 0, so the reload can
    // leave the stored value alone.
    std::optional<int32_t> clubId, clubColor, clubIcon;
    std::optional<std::string> name, role;
};

// Reads a key into o_value; false when the key is there but unreadable (the reader logs it).
template <class T>
bool ReadKey(std::optional<T> (*p_read)(const Json&, const char*), const Json& p_reply, const char* p_key,
             std::optional<T>& o_value) {
    o_value = p_read(p_reply, p_key);
    // A missing key counts as success with an empty value; only a key that is present and yields
    // no value fails.
    return o_value || !p_reply.contains(p_key);
}

// The club keys, or nothing when one of them cannot be read: the id, name, emblem and icon describe
// one club, so they are taken together or not at all.
std::optional<ReloadedClub> ReadReloadedClub(const Json& p_reply) {
    ReloadedClub club;
    // The chain stops at the first unreadable key, so the keys after it are not read; the partly
    // filled record is then dropped.
    const bool readable = ReadKey(PresentIntegerOf, p_reply, "club_id", club.clubId) &&
                          ReadKey(PresentTextOf, p_reply, "club_name", club.name) &&
                          ReadKey(PresentIntegerOf, p_reply, "club_color", club.clubColor) &&
                          ReadKey(PresentIntegerOf, p_reply, "club_icon", club.clubIcon) &&
                          ReadKey(PresentTextOf, p_reply, "club_role", club.role);
    if (!readable) return std::nullopt;
    return club;
}

ScreensManager* Screens() { return ScreensManager::Instance; }

// Having no screen manager, no current screen or all screens closed counts as being on none of the
// named screens.
bool CurrentScreenIsOneOf(std::initializer_list<E_ScreenName> p_names) {
    const ScreensManager* screens = Screens();
    if (screens == nullptr || screens->CurrentScreen() == nullptr || screens->AreAllScreensClosed())
        return false;
    const E_ScreenName current = screens->CurrentScreen()->cachedScreenName;
    return std::find(p_names.begin(), p_names.end(), current) != p_names.end();
}

void Show(E_ScreenName p_name) {
    if (ScreensManager* screens = Screens()) screens->ShowScreen(p_name);
}

// All screens close; p_name opens 0.1 seconds later.
void CloseAllThenShow(const platform::Object* p_owner, E_ScreenName p_name) {
    if (ScreensManager* screens = Screens()) screens->CloseAllScreens();
    // The callback holds only the screen name and looks the manager up again when it runs, so a
    // manager that is gone by then makes it do nothing.
    platform::Scheduler::Current().CallDelayed(p_owner, 0.1, [p_name] { Show(p_name); });
}

void BlockInput(bool p_state) {
    if (MasterCanvasManager* canvas = MasterCanvasManager::Instance) canvas->BlockInteraction(p_state);
}

int32_t PlayerId() { return DataManager::UserData()->userId; }

// The form values of a club, as the requests send them.
ClubFormValues FormOf(const ClubData& p_club) {
    // The values are matched to ClubFormValues by position, so their order here must follow that
    // struct. The join type goes out as its description text, not as a number.
    return {p_club.name,
            p_club.description,
            p_club.clubColor,
            p_club.clubIcon,
            p_club.experienceRequired,
            std::string(EnumExtensionMethods::GetDescription(p_club.joinType)),
            p_club.autoLeave};
}

// The editable values of p_from, copied into o_to.
void CopyForm(const ClubData& p_from, ClubData& o_to) {
    // The club id, member count, experience, helps and member list of o_to stay as they were,
    // which lets a form be laid over an existing club.
    o_to.name = p_from.name;
    o_to.description = p_from.description;
    o_to.clubColor = p_from.clubColor;
    o_to.clubIcon = p_from.clubIcon;
    o_to.experienceRequired = p_from.experienceRequired;
    o_to.joinType = p_from.joinType;
    o_to.autoLeave = p_from.autoLeave;
}

// Everything of a club's profile but the member list, copied into o_to.
void CopyProfile(const ClubData& p_from, ClubData& o_to) {
    CopyForm(p_from, o_to);
    o_to.clubId = p_from.clubId;
    o_to.membersCount = p_from.membersCount;
    o_to.clubExperience = p_from.clubExperience;
    o_to.helps = p_from.helps;
    o_to.kickedRecently = p_from.kickedRecently;
}

ClubData FormRecord(int32_t p_clubId, const std::string& p_name, const std::string& p_description,
                    int32_t p_color, int32_t p_icon, int32_t p_experience, E_ClubJoinType p_joinType,
                    int32_t p_autoLeave) {
    // Fields that are not part of the form keep ClubData's defaults, so the record has no members,
    // experience or helps.
    ClubData club;
    club.clubId = p_clubId;
    club.name = p_name;
    club.description = p_description;
    club.clubColor = p_color;
    club.clubIcon = p_icon;
    club.experienceRequired = p_experience;
    club.joinType = p_joinType;
    club.autoLeave = p_autoLeave;
    return club;
}

std::vector<ClubListData> ListOf(const Json& p_reply) {
    std::vector<ClubListData> list;
    // A reply that is not an object, or one without a usable clubs node, gives an empty list,
    // which then replaces the stored one like any other answer.
    if (const Json* clubs = p_reply.is_object() ? PresentNodeOf(p_reply, "clubs", true) : nullptr) {
        for (const Json& club : *clubs) list.push_back(R::ListEntry(club));
    }
    return list;
}

// The reply answers the request p_requestId (0: none is out).
bool Answers(const Json& p_reply, int32_t p_requestId) {
    // Without the test for 0, a reply whose own id reads as 0 would match while no request is out.
    return p_requestId != 0 && RequestIdOf(p_reply) == p_requestId;
}

}  // namespace

void ClubDataSO::OnEnable() {
    ResetData();
    // The error code is ignored: any server error that ApiManager raises ends the wait, whichever
    // request it belongs to. A closed socket ends it too, since the answer can no longer come over
    // it.
    _errorSubscription = ApiManager::OnServerError.Subscribe([this](E_APIError) { ReleaseInput(); });
    _closedSubscription = WebSocketsManager::OnSocketClosed.Subscribe([this] { ReleaseInput(); });
}

void ClubDataSO::ResetData() {
    _selfClubData = ClubData();
    _selfRoleType = E_ClubPlayerRoleType::member;
    _clubCreateData = ClubData();
    _clubEditData = ClubData();
    _lastClubIdProfileRequested = -1;
    _clubProfileRequestedData = ClubData();
    _clubsDataList.clear();
    _clubsSearchList.clear();
    _lastClubRequestedToJoinId = 0;
    _showClubKickedPopUp = false;
    _showClubPromotedToLeader = false;
    _chatsData = ClubChatData();
    _leaveBeforJoiningClubId = 0;
    normalizedScrollerPosition = 0;
    lastTabIndex = 0;
    RequestHelpTutorialShown = false;
    HelpPlayerTutorialShown = false;
}

void ClubDataSO::LoadData() {
    // The loaded file brings back the search list, scroller position, tab and tutorial progress of
    // the last run. They must be cleared after the load, or it would overwrite the fresh values.
    IDataContainer::LoadData();
    _clubsSearchList.clear();
    normalizedScrollerPosition = 0;
    _helpPlayerTutorialHasBeenTriggered = false;
    _helpPlayerTutorialIsActive = false;
    lastTabIndex = 0;
    SaveData();
}

void ClubDataSO::ProcessClubReply(E_WssEndPoint p_endPoint, const Json& p_Data) {
    // Replies to leave, cancel and kick are applied without their data, as their handlers work
    // from the stored state alone. End points not listed are ignored.
    switch (p_endPoint) {
        case E_WssEndPoint::club_create:
            return ClubCreated(p_Data);
        case E_WssEndPoint::club_profile:
            return ProcessClubprofileData(p_Data);
        case E_WssEndPoint::club_edit:
            return ClubEdited(p_Data);
        case E_WssEndPoint::club_leave:
            return ProcessLeaveClub();
        case E_WssEndPoint::club_list:
            return ProcessClubsList(p_Data);
        case E_WssEndPoint::club_search:
            return ProcessSearchList(p_Data);
        case E_WssEndPoint::club_join:
            return ProcessClubJoin(p_Data);
        case E_WssEndPoint::club_cancel:
            return ProcessClubCancelRequest();
        case E_WssEndPoint::club_kick:
            return ProcessClubKick();
        case E_WssEndPoint::club_activity:
            return ProcessClubActivity(p_Data);
        case E_WssEndPoint::club_chats:
            return ProcessClubChatsData(p_Data);
        default:
            return;
    }
}

void ClubDataSO::CheckThen(std::function<void()> p_onSuccess, std::function<void()> p_onFailure) {
    // Without a checker the success action runs at once and the failure action is dropped. With
    // one, the actions may run after the caller has returned, so callers capture their arguments
    // by value.
    if (InternetCheck::Instance == nullptr) return p_onSuccess();
    InternetCheck::Instance->InternetRequiredAction(E_CheckURI::Google, std::move(p_onSuccess),
                                                    std::move(p_onFailure));
}

void ClubDataSO::BlockForAnswer() {
    _answerWait.Begin(this, ANSWER_TIME_OUT, "[ClubDataSO] A club request got no answer; input is released");
}

// Handlers also call this for replies whose request began no wait, such as a club profile.
void ClubDataSO::ReleaseInput() { _answerWait.Release(); }

void ClubDataSO::NoInternetBehaviour() {
    ReleaseInput();
    // Screens block input themselves as well, so ending the answer wait is followed by lifting the
    // block on the canvas.
    BlockInput(false);
    Show(E_ScreenName::Popup_NoInternet);
    OnNoInternet.Raise();
}

void ClubDataSO::JoinClubNoInternetBehaviour() {
    // Unlike NoInternetBehaviour, this forgets the club last asked to join and does not raise
    // OnNoInternet.
    _lastClubRequestedToJoinId = 0;
    ReleaseInput();
    BlockInput(false);
    Show(E_ScreenName::Popup_NoInternet);
}

void ClubDataSO::SetClubCreateData(const std::string& p_ClubName, const std::string& p_ClubDescription,
                                   int32_t p_ClubColor, int32_t p_ClubIcon, int32_t p_RequiredExperience,
                                   E_ClubJoinType p_JoinType, int32_t p_AutoLeave) {
    // The id -1 marks a founding under way; ClubCreated accepts a reply only while it is there.
    _clubCreateData = FormRecord(-1, p_ClubName, p_ClubDescription, p_ClubColor, p_ClubIcon,
                                 p_RequiredExperience, p_JoinType, p_AutoLeave);
}

void ClubDataSO::SetClubEditData(const std::string& p_ClubName, const std::string& p_ClubDescription,
                                 int32_t p_ClubColor, int32_t p_ClubIcon, int32_t p_RequiredExperience,
                                 E_ClubJoinType p_JoinType, int32_t p_AutoLeave) {
    // The form carries the own club's id, so that ClubEdited can tell whether the player is still
    // in the club the edit was meant for.
    _clubEditData = FormRecord(_selfClubData.clubId, p_ClubName, p_ClubDescription, p_ClubColor, p_ClubIcon,
                               p_RequiredExperience, p_JoinType, p_AutoLeave);
}

void ClubDataSO::CreateClub() {
    BlockForAnswer();
    // The returned id is what ClubCreated compares with the reply. A second call replaces it, so a
    // reply to the first is no longer taken as the answer.
    _createRequestId = ClubAPI::CreateClub(FormOf(_clubCreateData));
}

void ClubDataSO::EditClub() {
    BlockForAnswer();
    _editRequestId = ClubAPI::EditClub(FormOf(_clubEditData));
}

void ClubDataSO::LeaveClub() {
    BlockForAnswer();
    ClubAPI::LeaveClub();
}

void ClubDataSO::ClubCreated(const Json& p_Data) {
    const int32_t clubId = R::Integer(p_Data, "club_id");
    // Both conditions are needed. The form is saved to the file but the request id is not, so
    // after a restart the form may still hold -1 while the id is 0, and a late reply is turned
    // away here.
    if (!Answers(p_Data, _createRequestId) || _clubCreateData.clubId != -1) {
        // A reply of an earlier run: the form it was sent with is gone, so the club's profile is asked.
        platform::Log::Warning(
            "[ClubDataSO] A club_create reply answers no founding under way; the club's "
            "profile is asked instead");
        if (clubId > 0) RequestClubProfile(clubId);
        return ReleaseInput();
    }
    _createRequestId = 0;
    _selfClubData.clubId = clubId;
    // The reply is used only for the new club's id; the name, emblem and other values come from
    // the form that was sent.
    CopyForm(_clubCreateData, _selfClubData);
    _selfRoleType = E_ClubPlayerRoleType::leader;
    // Takes the pending mark off the club the player had asked to join. It finds that club by
    // _lastClubRequestedToJoinId, so the id may be cleared only afterwards.
    SetLocalPendingRequest(false);
    _lastClubRequestedToJoinId = 0;
    // The form's id goes back to 0, so with the request id cleared too, a repeated reply cannot
    // found the club a second time.
    _clubCreateData = ClubData();
    SaveData();
    if (ScreensManager* screens = Screens()) screens->CloseCurrentScreen();
    Show(E_ScreenName::ClubOverview);
    ReleaseInput();
}

void ClubDataSO::ClubEdited(const Json& p_Data) {
    // The second condition catches a change of club between sending the edit and its answer: a
    // form made for club 7 is not copied onto club 12.
    if (!Answers(p_Data, _editRequestId) || _clubEditData.clubId != _selfClubData.clubId) {
        platform::Log::Warning(
            "[ClubDataSO] A club_edit reply answers no edit under way; the club's profile is "
            "asked instead");
        if (_selfClubData.clubId > 0) RequestClubProfile(_selfClubData.clubId);
        return ReleaseInput();
    }
    _editRequestId = 0;
    // The edit reply's own values are not read; the form that was sent becomes the club's data.
    CopyForm(_clubEditData, _selfClubData);
    SaveData();
    if (ScreensManager* screens = Screens()) screens->CloseCurrentScreen();
    ReleaseInput();
    OnClubEdited.Raise();
}

void ClubDataSO::RequestClubProfile(int32_t p_ClubId) {
    // Kept before the check because ProcessClubprofileData hands this id to the profile reader
    // along with the reply. When there is no connection, the event is raised without new data, so
    // screens get the profile stored earlier.
    _lastClubIdProfileRequested = p_ClubId;
    CheckThen([p_ClubId] { ClubAPI::GetClubProfile(p_ClubId); }, [this] { OnClubProfileInfoGot(); });
}

void ClubDataSO::OnClubProfileInfoGot() {
    // On the club overview the my-club event is raised; on any other screen, or with none open,
    // the profile screen's event is.
    if (CurrentScreenIsOneOf({E_ScreenName::ClubOverview})) {
        OnClubProfileForMyClubScreen.Raise();
    } else {
        OnClubProfileForProfileScreen.Raise();
    }
}

void ClubDataSO::ProcessClubprofileData(const Json& p_Data) {
    _clubProfileRequestedData = R::Profile(p_Data, _lastClubIdProfileRequested);
    // The test above 0 keeps a player without a club, whose id is 0, from matching a profile whose
    // id is also 0.
    if (_clubProfileRequestedData.clubId == _selfClubData.clubId && _selfClubData.clubId > 0) {
        CopyProfile(_clubProfileRequestedData, _selfClubData);
        _selfClubData.membersList = _clubProfileRequestedData.membersList;
        for (const ClubMemberData& member : _selfClubData.membersList) {
            // The role is only ever raised here. If the stored role is member and the list shows
            // the player as leader, the role changes and the pop-up flag is set; the same profile
            // arriving again finds the role already leader and leaves the flag alone.
            if (member.userId == PlayerId() && member.role == E_ClubPlayerRoleType::leader &&
                _selfRoleType != E_ClubPlayerRoleType::leader) {
                _selfRoleType = E_ClubPlayerRoleType::leader;
                _showClubPromotedToLeader = true;
            }
        }
    }
    SaveData();
    ReleaseInput();
    OnClubProfileInfoGot();
}

void ClubDataSO::UpdateSelfClubMembersData() {
    const UserProfileSO& profile = *DataManager::UserProfile();
    const int32_t experience = DataManager::UserInventory()->Experience();
    // The choice rests on membersCount, not on the list's size. A count of 0, as after founding a
    // club from an empty record, means the player's own entry has to be made; otherwise only the
    // entry marked isSelf is refreshed from the local profile.
    if (_selfClubData.membersCount != 0) {
        for (ClubMemberData& member : _selfClubData.membersList) {
            if (!member.isSelf) continue;
            member.username = profile.username;
            member.avatar = profile.avatarId;
            member.avatarBackground = profile.avatarBackgroundId;
            member.experience = experience;
        }
    } else {
        // The values fill ClubMemberData by position: name, id, avatar, background, role, the
        // own-entry mark, helps and experience.
        _selfClubData.membersList.push_back({profile.username, PlayerId(), profile.avatarId,
                                             profile.avatarBackgroundId, _selfRoleType, true,
                                             _selfClubData.helps, experience});
        _selfClubData.membersCount = 1;
    }
    // Sorting comes last because the own experience may just have changed. The order is by falling
    // experience, and equal members keep their places: 30, 50, 30 becomes 50 followed by the two
    // 30s in their former order.
    std::stable_sort(
        _selfClubData.membersList.begin(), _selfClubData.membersList.end(),
        [](const ClubMemberData& a, const ClubMemberData& b) { return a.experience > b.experience; });
}

void ClubDataSO::GetClubsList() {
    // The list stays empty until the reply arrives, so results of an earlier request are not
    // mistaken for the new ones.
    _clubsDataList.clear();
    CheckThen([] { ClubAPI::ClubsList(); }, [this] { NoInternetBehaviour(); });
}

void ClubDataSO::GetClubsSearchList(const std::string& p_ClubSearchString) {
    _clubsSearchList.clear();
    _clubSearchString = p_ClubSearchString;
    CheckThen([p_ClubSearchString] { ClubAPI::ClubsSearch(p_ClubSearchString); },
              [this] { NoInternetBehaviour(); });
}

void ClubDataSO::ProcessClubsList(const Json& p_Data) {
    // The whole list is replaced, so pending marks set locally by SetLocalPendingRequest give way
    // to what the reply says.
    _clubsDataList = ListOf(p_Data);
    OnClubsListObtained.Raise();
}

void ClubDataSO::ProcessSearchList(const Json& p_Data) {
    _clubsSearchList = ListOf(p_Data);
    OnClubsSearchObtained.Raise();
}

void ClubDataSO::JoinClub(int32_t p_ClubId) {
    const bool switching = _selfClubData.clubId > 0;
    // The player is in at most one club, so joining from inside a club takes two requests. In club
    // 7 and joining 12, this holds 12 and club_leave goes out; ProcessLeaveClub then sends the
    // join for 12. Without a club it is set to 0, which also drops an old target that a later
    // plain leave would otherwise join.
    _leaveBeforJoiningClubId = switching ? p_ClubId : 0;
    SaveData();
    BlockForAnswer();
    if (switching) {
        CheckThen([] { ClubAPI::LeaveClub(); }, [this] { JoinClubNoInternetBehaviour(); });
    } else {
        CheckThen([this, p_ClubId] { _joinRequestId = ClubAPI::ClubJoin(p_ClubId); },
                  [this] { NoInternetBehaviour(); });
    }
}

void ClubDataSO::ProcessClubJoin(const Json& p_Data) {
    const int32_t repliedClub = R::Integer(p_Data, "club_id");
    // The join is applied from the stored profile, so the reply must concern that same club. A
    // club_id that reads as 0 names no other club and is accepted.
    const bool forProfile = repliedClub == 0 || repliedClub == _clubProfileRequestedData.clubId;
    if (!Answers(p_Data, _joinRequestId) || !forProfile) {
        // Not the answer to the join the profile screen confirmed: the club's own data is asked for.
        platform::Log::Warning(
            "[ClubDataSO] A club_join reply answers no join under way; the club's profile is "
            "asked instead");
        if (repliedClub > 0) RequestClubProfile(repliedClub);
        return ReleaseInput();
    }
    _joinRequestId = 0;
    const ClubData& club = _clubProfileRequestedData;
    // Only a club open to anyone is joined at once. For other join types the answer means that a
    // request was sent: the own club is emptied and the club is marked as pending in the lists.
    if (club.joinType != E_ClubJoinType::anyone) {
        _selfClubData = ClubData();
        // Must be set before the next call, which finds the entries to mark by this id.
        _lastClubRequestedToJoinId = club.clubId;
        SetLocalPendingRequest(true);
    } else {
        CopyProfile(club, _selfClubData);
        _selfClubData.membersList = club.membersList;
        _selfRoleType = E_ClubPlayerRoleType::member;
        ClearChat();
        // Clears the mark of a club asked earlier, so it runs before that id is reset. Its save
        // also stores the own club, role and cleared chat set above.
        SetLocalPendingRequest(false);
        _lastClubRequestedToJoinId = 0;
    }
    // After a mere request the own club's id is 0, so the screens stay as they are; only a real
    // join moves on to the club chat.
    if (_selfClubData.clubId > 0) {
        if (ScreensManager* screens = Screens()) screens->CloseAllScreens();
        Show(E_ScreenName::ClubOverviewChat);
    }
    ReleaseInput();
    OnClubJoined.Raise();
}

void ClubDataSO::CancelRequest() {
    BlockForAnswer();
    CheckThen([] { ClubAPI::ClubCancelRequest(); }, [this] { NoInternetBehaviour(); });
}

void ClubDataSO::ProcessClubCancelRequest() {
    // Needs the id that the next line clears, and does the saving for this handler.
    SetLocalPendingRequest(false);
    _lastClubRequestedToJoinId = 0;
    OnClubRequestCanceled.Raise();
    Show(E_ScreenName::Popup_ClubRequestCanceled);
    ReleaseInput();
}

void ClubDataSO::ProcessLeaveClub() {
    _selfClubData = ClubData();
    _selfRoleType = E_ClubPlayerRoleType::member;
    ClearChat();
    SaveData();
    // With no club to join next, this was a plain leave and input is released. Otherwise the wait
    // begun in JoinClub goes on until the join is answered, and OnClubLeave is not raised.
    if (_leaveBeforJoiningClubId <= 0) {
        ReleaseInput();
        OnClubLeave.Raise();
        return;
    }
    // The target is copied and cleared before the join is sent, so another leave reply cannot send
    // the same join again.
    const int32_t clubId = _leaveBeforJoiningClubId;
    _leaveBeforJoiningClubId = 0;
    CheckThen([this, clubId] { _joinRequestId = ClubAPI::ClubJoin(clubId); },
              [this] { NoInternetBehaviour(); });
}

void ClubDataSO::KickPlayerFromClub(int32_t p_UserId) {
    // Checked against the locally stored role before anything is blocked or sent, so a refused
    // call leaves no wait behind.
    if (!IsSelfClubLeader()) {
        platform::Log::Warning("[ClubDataSO] Only the club's leader can remove a member");
        return;
    }
    BlockForAnswer();
    CheckThen([p_UserId] { ClubAPI::ClubKick(p_UserId); }, [this] { NoInternetBehaviour(); });
}

void ClubDataSO::ProcessClubKick() {
    // The member list is not changed here; screens learn of the removal through the event.
    ReleaseInput();
    OnClubKickPlayer.Raise();
}

void ClubDataSO::ShowKickedFromClubDialog() {
    // The flag is part of the saved file, so it is cleared and saved before the pop-up opens; a
    // restart then does not show the pop-up again.
    _showClubKickedPopUp = false;
    SaveData();
    Show(E_ScreenName::Popup_ClubIWasKicked);
}

void ClubDataSO::ShowPromotedToLeaderDialog() {
    _showClubPromotedToLeader = false;
    SaveData();
    Show(E_ScreenName::Popup_ClubPromotedToLeader);
}

void ClubDataSO::SetLocalPendingRequest(bool p_State) {
    // The same club can be in both the suggested and the searched list, so both are gone through.
    // Callers must have _lastClubRequestedToJoinId set beforehand, and some rely on the save at
    // the end for their own changes too.
    for (std::vector<ClubListData>* list : {&_clubsDataList, &_clubsSearchList}) {
        for (ClubListData& entry : *list) {
            if (entry.clubId == _lastClubRequestedToJoinId) entry.pending = p_State;
        }
    }
    SaveData();
}

void ClubDataSO::IWasKickedBehaviour() {
    _selfClubData = ClubData();
    _selfRoleType = E_ClubPlayerRoleType::member;
    // On these screens the pop-up is shown right away, after closing all of them, as they may show
    // data of the club just lost. Anywhere else the flag is kept and saved, so that
    // ShowKickedFromClubDialog can be called later.
    if (CurrentScreenIsOneOf({E_ScreenName::ClubOverview, E_ScreenName::ClubProfile, E_ScreenName::Profile,
                              E_ScreenName::OtherPlayerProfile, E_ScreenName::Popup_ClubRequestJoinSent,
                              E_ScreenName::Popup_ClubRequestCanceled})) {
        CloseAllThenShow(this, E_ScreenName::Popup_ClubIWasKicked);
        _showClubKickedPopUp = false;
    } else {
        _showClubKickedPopUp = true;
    }
    SaveData();
}

void ClubDataSO::UpdateDataFromUserReload(const Json& p_Data) {
    const std::optional<ReloadedClub> club = ReadReloadedClub(p_Data);
    if (!club) {
        platform::Log::Warning("[ClubDataSO] The reload's club part cannot be read; the own club is kept");
        return;
    }
    // Has to compare before the stored id is overwritten below. Stored 7 and reloaded 0 or 12 sets
    // the flag; stored 0 and reloaded 12 does not, since there was no club to be removed from.
    if (club->clubId && *club->clubId != _selfClubData.clubId && _selfClubData.clubId > 0)
        _showClubKickedPopUp = true;
    if (club->role) {
        _tmpRoleType = EnumExtensionMethods::FromDescription<E_ClubPlayerRoleType>(*club->role);
        // Only a change from another role to leader counts, so repeated reloads do not set the
        // flag again. A role other than leader leaves the stored role unchanged.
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
    // The marker is only switched on here; a reload with nothing waiting does not hide it.
    if (_showClubKickedPopUp || _showClubPromotedToLeader) OnUpdateClubMarker.Raise(true);
    SaveData();
}

void ClubDataSO::ClearChat() {
    // Empties the two lists without saving. ProcessLeaveClub saves right after, and
    // ProcessClubJoin does so through SetLocalPendingRequest.
    _chatsData.chatsMessagesData.clear();
    _chatsData.requestPendingData.clear();
}

}  // namespace gridlark
