#pragma once
// The player's club, its chat and the club screens' state: every club request starts here and every
// club reply lands here. The player is in at most one club; a club holds at most 50 members.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/AnswerWait.h"
#include "foundation/IDataContainer.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "services/E_WssEndPoint.h"
#include "social/ClubChatData.h"
#include "social/ClubData.h"
#include "social/ClubListData.h"
#include "social/E_ClubPlayerRoleType.h"

namespace gridlark {

class ClubDataSO final : public platform::DataAsset, public IDataContainer {
  public:
    static constexpr int32_t HELP_REQUEST_WAIT = 14400;
    static constexpr int32_t MEMBER_LIMIT = 50;
    static constexpr int32_t FULL_HELP = 5;
    // How long input stays blocked for a club request whose answer never comes.
    static constexpr double ANSWER_TIME_OUT = 10;

    // Raised by the replies and pushed activity below; the club screens subscribe while they live.
    platform::Event<> OnClubProfileForMyClubScreen;
    platform::Event<> OnClubProfileForProfileScreen;
    platform::Event<> OnClubEdited;
    platform::Event<> OnClubLeave;
    platform::Event<> OnClubsListObtained;
    platform::Event<> OnClubsSearchObtained;
    platform::Event<> OnNoInternet;
    platform::Event<> OnClubJoined;
    platform::Event<> OnClubRequestCanceled;
    platform::Event<> OnClubKickPlayer;
    platform::Event<> OnClubChatsObtained;
    platform::Event<> OnCannotAcceptRequest;
    platform::Event<> OnClubIWasKicked;
    platform::Event<> OnClubAPlayerWasKicked;
    platform::Event<> OnClubAPlayerJoinedTheClub;
    platform::Event<> OnClubAPlayerLeftTheClub;
    platform::Event<> OnClubTextMessageReceived;
    platform::Event<> OnClubMyHelpIsFull;
    // Shows or hides the bottom menu's club marker.
    platform::Event<bool> OnUpdateClubMarker;

    GRIDLARK_SERIALIZABLE(ClubDataSO)
    void Fields(auto& v) {
        v("_selfClubData", _selfClubData);
        v("_selfRoleType", _selfRoleType);
        v("_clubCreateData", _clubCreateData);
        v("_clubProfileRequestedData", _clubProfileRequestedData);
        v("_clubsDataList", _clubsDataList);
        v("_clubsSearchList", _clubsSearchList);
        v("_showClubKickedPopUp", _showClubKickedPopUp);
        v("_showClubPromotedToLeader", _showClubPromotedToLeader);
        v("_chatsData", _chatsData);
        v("normalizedScrollerPosition", normalizedScrollerPosition);
        v("lastTabIndex", lastTabIndex);
        v("RequestHelpTutorialShown", RequestHelpTutorialShown);
        v("HelpPlayerTutorialShown", HelpPlayerTutorialShown);
        v("_helpPlayerTutorialHasBeenTriggered", _helpPlayerTutorialHasBeenTriggered);
        v("_helpPlayerTutorialIsActive", _helpPlayerTutorialIsActive);
    }
    void ResetData() override;
    // Loads the file, then starts the club screens afresh and saves.
    void LoadData() override;

    // Every club reply and pushed activity, by its end point.
    void ProcessClubReply(E_WssEndPoint p_endPoint, const platform::Json& p_Data);

    // Club operations for the screens. Those that need the server check the connection first; the
    // screens block input while they wait, and the store releases it on the answer, an error reply, a
    // closed socket or ANSWER_TIME_OUT.
    void SetClubCreateData(const std::string& p_ClubName, const std::string& p_ClubDescription,
                           int32_t p_ClubColor, int32_t p_ClubIcon, int32_t p_RequiredExperience,
                           E_ClubJoinType p_JoinType, int32_t p_AutoLeave);
    void SetClubEditData(const std::string& p_ClubName, const std::string& p_ClubDescription,
                         int32_t p_ClubColor, int32_t p_ClubIcon, int32_t p_RequiredExperience,
                         E_ClubJoinType p_JoinType, int32_t p_AutoLeave);
    // Sends club_create or club_edit with the values set above, input blocked until the answer.
    void CreateClub();
    void EditClub();
    void LeaveClub();
    void RequestClubProfile(int32_t p_ClubId);
    void UpdateSelfClubMembersData();
    void GetClubsList();
    void GetClubsSearchList(const std::string& p_ClubSearchString);
    void JoinClub(int32_t p_ClubId);
    void CancelRequest();
    void KickPlayerFromClub(int32_t p_UserId);
    void ShowKickedFromClubDialog();
    void ShowPromotedToLeaderDialog();
    void SetLocalPendingRequest(bool p_State);
    void IWasKickedBehaviour();
    void NoInternetBehaviour();
    void JoinClubNoInternetBehaviour();
    void OnClubProfileInfoGot();

    // Reply handlers.
    void ClubCreated(const platform::Json& p_Data);
    void ClubEdited(const platform::Json& p_Data);
    void ProcessClubprofileData(const platform::Json& p_Data);
    void ProcessLeaveClub();
    void ProcessClubsList(const platform::Json& p_Data);
    void ProcessSearchList(const platform::Json& p_Data);
    void ProcessClubJoin(const platform::Json& p_Data);
    void ProcessClubCancelRequest();
    void ProcessClubKick();
    // The club keys of a user_reload reply: the own club's id, name, emblem and icon, and the role. A
    // club id other than the stored one means the player was removed from the stored club; a leader
    // role promotes a member. Keys the reply leaves out keep their values; a club part that cannot be
    // read is logged and changes nothing. Raises the club marker when a pop-up waits, then saves.
    void UpdateDataFromUserReload(const platform::Json& p_Data);

    // The chat, pushed activity and help requests.
    void RequestClubChats();
    void SendMessage(const std::string& p_message);
    void RequestHelp();
    void GiveHelp(int32_t p_ChatId, int32_t p_UserId);
    void CollectHelp(int32_t p_ChatId);
    void AcceptJoinRequest(int32_t p_UserId);
    void DeclineJoinRequest(int32_t p_UserId);
    void CannotAcceptRequest();
    void ProcessClubChatsData(const platform::Json& p_Data);
    void ProcessClubActivity(const platform::Json& p_Data);
    // The server refused a help because the request was already full.
    void ProcessGiveHelpError();
    // The own help request has all the help it asked for.
    bool IsMyHelpRequestFull() const;
    bool ThereIsHelpRequestInfoAvailable() const;
    // Whole seconds until the next help request is allowed; negative once it is.
    int64_t HelpRequestAvailableTimeLeft() const;

    const ClubData& SelfClubData() const { return _selfClubData; }
    // The own club's id; 0 or below without a club.
    int32_t SelfClubId() const { return _selfClubData.clubId; }
    bool IsSelfClubLeader() const { return _selfRoleType == E_ClubPlayerRoleType::leader; }
    E_ClubPlayerRoleType SelfRoleType() const { return _selfRoleType; }
    const ClubData& ClubCreatedData() const { return _clubCreateData; }
    const ClubData& ClubEditData() const { return _clubEditData; }
    const ClubData& ClubProfileRequestedData() const { return _clubProfileRequestedData; }
    const std::vector<ClubMemberData>& RequestedClubProfileClubMemberList() const {
        return _clubProfileRequestedData.membersList;
    }
    const std::vector<ClubListData>& ClubsList() const { return _clubsDataList; }
    const std::vector<ClubListData>& ClubsSearchList() const { return _clubsSearchList; }
    int32_t LastClubRequestedToJoin() const { return _lastClubRequestedToJoinId; }
    bool ShowClubKickedPopUp() const { return _showClubKickedPopUp; }
    bool ShowClubPromotedToLeader() const { return _showClubPromotedToLeader; }
    const ClubChatData& ChatsData() const { return _chatsData; }
    // Input is blocked for a club request that has not been answered yet.
    bool IsWaitingForAnswer() const { return _answerWait.IsWaiting(); }

    int32_t lastTabIndex = 0;
    float normalizedScrollerPosition = 0;
    bool RequestHelpTutorialShown = false;
    bool HelpPlayerTutorialShown = false;
    bool _helpPlayerTutorialHasBeenTriggered = false;
    bool _helpPlayerTutorialIsActive = false;
    platform::RoutineHandle HelpRequestOrCollectCoroutine;

  protected:
    void OnEnable() override;

  private:
    // Runs the connectivity check; without a checker (a build without one) the request goes ahead.
    void CheckThen(std::function<void()> p_onSuccess, std::function<void()> p_onFailure);
    void BlockForAnswer();
    void ReleaseInput();
    void ClearChat();
    // Removes the join request of p_UserId; false when there is none or the player does not lead.
    bool TakePendingRequest(int32_t p_UserId);
    ClubChatMessageData OwnEntry(E_ClubChatType p_type) const;
    void ApplyActivity(ClubChatMessageData p_entry, const platform::Json& p_Data);
    void OwnJoinAccepted(ClubChatMessageData p_entry, const platform::Json& p_Data);
    void FillMyHelpRequest(int32_t p_userId);
    void ShowClubMarkerUnlessOnChat();

    ClubData _selfClubData;
    E_ClubPlayerRoleType _selfRoleType = E_ClubPlayerRoleType::member;
    ClubData _clubCreateData;
    ClubData _clubEditData;
    int32_t _lastClubIdProfileRequested = -1;
    ClubData _clubProfileRequestedData;
    std::vector<ClubListData> _clubsDataList;
    std::vector<ClubListData> _clubsSearchList;
    std::string _clubSearchString;
    int32_t _lastClubRequestedToJoinId = 0;
    bool _showClubKickedPopUp = false;
    bool _showClubPromotedToLeader = false;
    E_ClubPlayerRoleType _tmpRoleType = E_ClubPlayerRoleType::member;  // the role the last reload named
    ClubChatData _chatsData;
    int32_t _leaveBeforJoiningClubId = 0;
    // The ids of the create, edit and join requests out: a reply applies to its own request only (a
    // reply replayed from an earlier run names another).
    int32_t _createRequestId = 0, _editRequestId = 0, _joinRequestId = 0;
    AnswerWait _answerWait;
    platform::Subscription _errorSubscription, _closedSubscription;
};

}  // namespace gridlark
