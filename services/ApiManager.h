#pragma once
// The one door between the game and its backend. It hands out the request modules, decides for every
// request whether it goes to the offline queue, the socket or both, marks the queued request a reply
// answers, routes each reply to the callbacks registered for its end point, and turns error replies into
// E_APIError codes.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/JsonFields.h"
#include "services/ApiModule.h"
#include "services/E_APIError.h"
#include "services/E_WssEndPoint.h"
#include "services/WebSocketsManager.h"

namespace gridlark {

class AccountConnectAPI;
class AdsAPI;
class ClubAPI;
class DailyGiftAPI;
class FriendsInviteAPI;
class GameOverAPI;
class InventoryAPI;
class LeaderboardsAPI;
class LevelFeedbackAPI;
class LevelStatusAPI;
class RaForBoostersAPI;
class RoadmapEventsAPI;
class SettingsAPI;
class ShopAPI;
class UserAuthRegisterAPI;
class UserDataAPI;
class WinStreakEventAPI;
class WssRequest;

class ApiManager final : public platform::Component {
  public:
    static inline platform::Event<E_APIError> OnServerError;
    // A help the server found full, for the club store before the reload it asks (wired by the game's
    // composition).
    platform::Event<> OnHelpIsFull;

    static UserAuthRegisterAPI* UserAuthRegister() { return Instance->_userAuthRegisterModule; }
    static LevelStatusAPI* LevelStatus() { return Instance->_levelStatusModule; }
    static InventoryAPI* Inventory() { return Instance->_inventoryModule; }
    static UserDataAPI* UserData() { return Instance->_userDataModule; }
    static SettingsAPI* Settings() { return Instance->_settingsModule; }
    static DailyGiftAPI* DailyGift() { return Instance->_dailyGiftModule; }
    static GameOverAPI* GameOver() { return Instance->_gameOverModule; }
    static AccountConnectAPI* AccountConnect() { return Instance->_accountConnectModule; }
    static ShopAPI* Shop() { return Instance->_shopModule; }
    static FriendsInviteAPI* FriendsInvite() { return Instance->_friendsInviteModule; }
    static AdsAPI* Ads() { return Instance->_adsModule; }
    static LeaderboardsAPI* Leaderboards() { return Instance->_leaderboardsModule; }
    static ClubAPI* Clubs() { return Instance->_clubModule; }
    static RaForBoostersAPI* RaForBoosters() { return Instance->_RaForBoostersModule; }
    static RoadmapEventsAPI* RoadmapEvents() { return Instance->_roadmapEventsModule; }
    static WinStreakEventAPI* WinStreakEvent() { return Instance->_winStreakEventModule; }
    static LevelFeedbackAPI* LevelFeedback() { return Instance->_levelFeedbackModule; }

    void Awake() override;
    void OnDestroy() override;

    // Queues the request (saved at once); writes it when connected and authenticated, otherwise starts
    // a reconnect, which sends the queue once the player is authenticated again.
    static void SendRequest(const WssRequest& p_WssRequest);
    // The same with the 2-second answer time-out and the action; the action is also the reconnect's
    // failure action.
    static void SendTimeOutRequest(const WssRequest& p_WssRequest, std::function<void()> p_TimeOutAction);
    // The replay after an authentication: drops the processed requests and writes the others' texts in
    // order, unchanged.
    static void ResendOfflineQueue();
    // The server refused without saying why in a way this client can mend: a reconnect, at once for the
    // first refusal and after longer and longer pauses for those that follow it without an answered
    // request between them.
    static void ReconnectAfterRefusal();

    // Adds a reply callback for the end point, after the earlier ones, until the returned subscription
    // ends; removing one while replies are dispatched is safe. Without a running hub nothing is added.
    [[nodiscard]] static platform::Subscription AddResponseListener(E_WssEndPoint p_WssEndPoint,
                                                                    ApiListener p_ListenerCallback);

    void ProcessSocketMessageHandle(const std::string& p_message);

  private:
    friend class ApiModule;
    friend ApiManager* BuildApiManager();

    using ReplyEvent = platform::Event<const platform::Json&>;

    static inline ApiManager* Instance = nullptr;
    // The running hub's callbacks of the end point, or null (with a log line) without a hub.
    static ReplyEvent* RepliesOf(E_WssEndPoint p_WssEndPoint);

    // Every callback of the hub runs guarded: what it throws is logged.
    static ApiListener Guarded(E_WssEndPoint p_WssEndPoint, ApiListener p_ListenerCallback);
    void HandleError(const platform::Json& p_reply, int32_t p_requestId);
    void ReconnectBackingOff();
    platform::Routine C_ReconnectAfter(double p_seconds);

    UserAuthRegisterAPI* _userAuthRegisterModule = nullptr;
    LevelStatusAPI* _levelStatusModule = nullptr;
    InventoryAPI* _inventoryModule = nullptr;
    UserDataAPI* _userDataModule = nullptr;
    SettingsAPI* _settingsModule = nullptr;
    DailyGiftAPI* _dailyGiftModule = nullptr;
    GameOverAPI* _gameOverModule = nullptr;
    AccountConnectAPI* _accountConnectModule = nullptr;
    ShopAPI* _shopModule = nullptr;
    FriendsInviteAPI* _friendsInviteModule = nullptr;
    AdsAPI* _adsModule = nullptr;
    LeaderboardsAPI* _leaderboardsModule = nullptr;
    ClubAPI* _clubModule = nullptr;
    RaForBoostersAPI* _RaForBoostersModule = nullptr;
    RoadmapEventsAPI* _roadmapEventsModule = nullptr;
    WinStreakEventAPI* _winStreakEventModule = nullptr;
    LevelFeedbackAPI* _levelFeedbackModule = nullptr;
    // The last reply, its end point, and the code of the last error reply.
    std::shared_ptr<const platform::Json> _cachedJsonNode;
    E_WssEndPoint _endPoint = E_WssEndPoint::none;
    E_APIError _apiError = E_APIError::none;

    // One callback list per end point, filled when the hub wakes.
    std::map<E_WssEndPoint, ReplyEvent> responseListenersList;
    // The connection of this run of the hub: a new hub starts from a fresh socket, and nothing of it
    // is left running once the hub is destroyed.
    std::unique_ptr<WebSocketsManager> _webSockets = std::make_unique<WebSocketsManager>();
    // Refusals in a row without an answered request between them; each waits twice as long to reconnect.
    int32_t _refusalsInRow = 0;
    platform::RoutineHandle _refusalReconnectHandle;
};

// The kept-alive object "ApiManager" with the hub and its seventeen modules, as the scene holds them.
ApiManager* BuildApiManager();

}  // namespace gridlark
