/*
 * Gathers the request modules on one hub object and routes what they receive into the stores.
 * BuildRequestHub subscribes the listeners first, then adds the sign-in, consent and invite-link
 * components to the same object. Each listener captures nothing and looks its store up through
 * DataManager when its event fires, so wiring the hub does not itself touch a store.
 */
#include "app/RequestHub.h"

#include "engine/LevelFeedbackDataSO.h"
#include "engine/SudokuGameSO.h"
#include "events/RoadmapEventsSO.h"
#include "events/WinStreakEventSO.h"
#include "foundation/AppSettings.h"
#include "foundation/DataManager.h"
#include "services/AccountConnectAPI.h"
#include "services/ApiManager.h"
#include "services/AppleManager.h"
#include "services/ClubAPI.h"
#include "services/ConsentManager.h"
#include "services/GoogleManager.h"
#include "services/LeaderboardsAPI.h"
#include "services/LevelStatusAPI.h"
#include "services/RoadmapEventsAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/WinStreakEventAPI.h"
#include "social/ClubDataSO.h"
#include "social/FriendsInviteSO.h"
#include "social/InviteLinkGenerator.h"
#include "social/InviteLinkListener.h"
#include "social/LeaderboardsDataSO.h"

namespace gridlark {
namespace {

using platform::Json;

void WireLevelReplies(LevelStatusAPI& p_levels) {
    // The reply carries only whether to ask; the level and its difficulty are read from the game
    // store at the moment the reply arrives, not when the request was sent.
    p_levels.OnLevelFeedbackAsked.AddListener([](bool p_ask) {
        const SudokuGameSO& game = *DataManager::GameData();
        // The difficulty is handed over as the enum's value plus one, so a value of 0 becomes 1.
        DataManager::LevelFeedback()->SetFeedbackData(p_ask, game.BaseLevelData().levelIndex,
                                                      static_cast<int32_t>(game.GameDifficulty()) + 1);
    });
    p_levels.OnRoadmapProgress.AddListener(
        [](const Json& p_event) { DataManager::RoadmapEvents()->UpdateLevelCompleteServerData(p_event); });
}

// A reloaded part and an event's own reply go to different store methods, so the two must not be
// swapped. The modules are dereferenced without a check: each one has to be on the hub's object
// before this runs.
void WireReloadParts(ApiManager& p_hub) {
    p_hub.GetComponent<RoadmapEventsAPI>()->OnEventReloaded.AddListener(
        [](const Json& p_event) { DataManager::RoadmapEvents()->UpdateUserReloadData(p_event); });
    p_hub.GetComponent<RoadmapEventsAPI>()->OnEventDataReceived.AddListener(
        [](const Json& p_reply) { DataManager::RoadmapEvents()->UpdateServerData(p_reply); });
    p_hub.GetComponent<WinStreakEventAPI>()->OnEventReloaded.AddListener(
        [](const Json& p_event) { DataManager::WinStreakEvent()->UpdateUserReloadData(p_event); });
    p_hub.GetComponent<WinStreakEventAPI>()->OnEventDataReceived.AddListener(
        [](const Json& p_reply) { DataManager::WinStreakEvent()->ProcessEventData(p_reply); });
    p_hub.GetComponent<WinStreakEventAPI>()->OnRewardClaimReceived.AddListener(
        [](const Json& p_reply) { DataManager::WinStreakEvent()->ProcessClaimReward(p_reply); });
    UserAuthRegisterAPI& auth = *p_hub.GetComponent<UserAuthRegisterAPI>();
    auth.OnFriendRewardsReloaded.AddListener(
        [](const Json& p_rewards) { DataManager::FriendsInvite()->SetInviteFriendsRewardsData(p_rewards); });
    auth.OnClubReloaded.AddListener(
        [](const Json& p_reply) { DataManager::ClubData()->UpdateDataFromUserReload(p_reply); });
    p_hub.GetComponent<LeaderboardsAPI>()->OnLeaderboards.AddListener(
        [](const Json& p_reply) { DataManager::Leaderboards()->UpdateLeaderboardsFromServer(p_reply); });
    // This event belongs to the hub itself rather than to a module and brings no reply with it.
    p_hub.OnHelpIsFull.AddListener([] { DataManager::ClubData()->ProcessGiveHelpError(); });
    // One event serves several club endpoints, so the endpoint is passed along for the store to
    // tell the replies apart.
    p_hub.GetComponent<ClubAPI>()->OnClubReply.AddListener([](E_WssEndPoint p_endPoint, const Json& p_reply) {
        DataManager::ClubData()->ProcessClubReply(p_endPoint, p_reply);
    });
}

}  // namespace

ApiManager* BuildRequestHub() {
    ApiManager* hub = BuildApiManager();
    // The modules are components of the hub's object; the hub has not woken yet when the scene builds it.
    WireLevelReplies(*hub->GetComponent<LevelStatusAPI>());
    WireReloadParts(*hub);
    // The platform sign-ins live beside the module that links their accounts.
    hub->GetComponent<AccountConnectAPI>()->SetSignIns(hub->gameObject()->AddComponent<GoogleManager>(),
                                                       hub->gameObject()->AddComponent<AppleManager>());
    hub->gameObject()->AddComponent<ConsentManager>();
    // Invite links: the listener owns the deep-link service, whose short links the generator asks for.
    auto* links = hub->gameObject()->AddComponent<InviteLinkListener>();
    // When the settings hold no deepLinks entry, the service is given an empty object.
    links->Service().LoadOutcomes(AppSettings::StandInOutcomes().value("deepLinks", Json::object()));
    // The generator keeps a plain pointer into the listener, so the listener is added first and
    // must stay for as long as the generator uses the service.
    hub->gameObject()->AddComponent<InviteLinkGenerator>()->service = &links->Service();
    return hub;
}

}  // namespace gridlark
