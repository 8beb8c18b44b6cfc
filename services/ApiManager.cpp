#include "services/ApiManager.h"

#include <algorithm>
#include <exception>

#include "foundation/DataManager.h"
#include "platform/core/BoundedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "services/AccountConnectAPI.h"
#include "services/AdsAPI.h"
#include "services/ClubAPI.h"
#include "services/DailyGiftAPI.h"
#include "services/FriendsInviteAPI.h"
#include "services/GameOverAPI.h"
#include "services/InventoryAPI.h"
#include "services/LeaderboardsAPI.h"
#include "services/LevelFeedbackAPI.h"
#include "services/LevelStatusAPI.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/RaForBoostersAPI.h"
#include "services/ReplyFields.h"
#include "services/RoadmapEventsAPI.h"
#include "services/SettingsAPI.h"
#include "services/ShopAPI.h"
#include "services/UserAuthRegisterAPI.h"
#include "services/UserDataAPI.h"
#include "services/UserDataSO.h"
#include "services/WebSocketsManager.h"
#include "services/WinStreakEventAPI.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Json;
using platform::Log;

constexpr double kLongestUnknownErrorWait = 60.0;
// Replies nest a few levels; anything deeper is no reply of ours, and walking it could exhaust the stack.
constexpr int kDeepestReply = 64;

// The reply's JSON object, or nothing (with a log line) for a text that is not one or nests too deep.
std::optional<Json> ParseReply(const std::string& p_message) {
    if (!platform::JsonNestsWithin(p_message, kDeepestReply)) {
        Log::Warningf("[API Manager] Dropped a message nested deeper than {} levels ({} bytes)",
                      kDeepestReply, p_message.size());
        return std::nullopt;
    }
    std::optional<Json> parsed = platform::ParseJson(p_message);
    if (!parsed || !parsed->is_object()) {
        Log::Warning("[API Manager] Dropped a message that is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

std::string_view TextOf(const Json& p_reply, const char* p_key) {
    auto it = p_reply.find(p_key);
    return it != p_reply.end() && it->is_string() ? std::string_view(it->get_ref<const std::string&>())
                                                  : std::string_view();
}

// While a reconnect has not written the queue yet, a new request waits for that replay: written now it
// could overtake older requests, or reach a new connection before its user_auth.
bool CanWriteNow(const UserAuthRegisterAPI* p_auth) {
    return WebSocketsManager::IsConnected() && DataManager::UserData()->IsUserAuthed &&
           !(p_auth && (p_auth->AwaitsReplay() || !p_auth->AuthenticatesThisSocket()));
}

}  // namespace

void ApiManager::Awake() {
    Instance = this;
    for (E_WssEndPoint endPoint : AllWssEndPoints()) responseListenersList[endPoint];
    WebSocketsManager::OnWebSocketMessageReceived.Subscribe(
        *this, [this](const std::string& p_message) { ProcessSocketMessageHandle(p_message); });
}

void ApiManager::OnDestroy() {
    _webSockets.reset();
    if (Instance == this) Instance = nullptr;
}

platform::Subscription ApiManager::AddResponseListener(E_WssEndPoint p_WssEndPoint,
                                                       ApiListener p_ListenerCallback) {
    ReplyEvent* replies = RepliesOf(p_WssEndPoint);
    return replies ? replies->Subscribe(Guarded(p_WssEndPoint, std::move(p_ListenerCallback)))
                   : platform::Subscription();
}

ApiListener ApiManager::Guarded(E_WssEndPoint p_WssEndPoint, ApiListener p_ListenerCallback) {
    return [p_WssEndPoint, callback = std::move(p_ListenerCallback)](const Json& p_reply) {
        // A reply the handler cannot read costs that handler the reply, never the game: the other
        // handlers and the next replies go on.
        try {
            callback(p_reply);
        } catch (const std::exception& e) {
            Log::Errorf("[API Manager] A {} reply handler failed and the reply is dropped for it: {}",
                        WssEndPointName(p_WssEndPoint), e.what());
        } catch (...) {
            Log::Errorf("[API Manager] A {} reply handler failed and the reply is dropped for it",
                        WssEndPointName(p_WssEndPoint));
        }
    };
}

ApiManager::ReplyEvent* ApiManager::RepliesOf(E_WssEndPoint p_WssEndPoint) {
    if (!Instance) {
        Log::Warning("[API Manager] No request hub is running; the reply listener was not added");
        return nullptr;
    }
    return &Instance->responseListenersList[p_WssEndPoint];
}

void ApiManager::SendRequest(const WssRequest& p_WssRequest) {
    DataManager::OfflineRequestsQueue()->QueueRequest(p_WssRequest);
    // Without the hub (a headless tool, a test) the request waits in the queue.
    UserAuthRegisterAPI* auth = Instance ? UserAuthRegister() : nullptr;
    if (CanWriteNow(auth)) {
        WebSocketsManager::SendRequest(p_WssRequest);
    } else if (auth && !auth->AwaitsReplay()) {
        auth->TryReconnectToServer();
    }
}

void ApiManager::SendTimeOutRequest(const WssRequest& p_WssRequest, std::function<void()> p_TimeOutAction) {
    DataManager::OfflineRequestsQueue()->QueueRequest(p_WssRequest);
    UserAuthRegisterAPI* auth = Instance ? UserAuthRegister() : nullptr;
    if (CanWriteNow(auth)) {
        WebSocketsManager::SendInternetRequiredRequest(p_WssRequest, std::move(p_TimeOutAction));
    } else if (auth) {
        auth->TryReconnectToServer({}, std::move(p_TimeOutAction));
    } else if (p_TimeOutAction) {
        p_TimeOutAction();
    }
}

void ApiManager::ResendOfflineQueue() {
    OfflineRequestsQueueSO& queue = *DataManager::OfflineRequestsQueue();
    queue.ClearProcessedRequests();
    for (const WssRequest& request : queue.requestList) WebSocketsManager::SendRequest(request);
}

void ApiManager::ProcessSocketMessageHandle(const std::string& p_message) {
    std::optional<Json> parsed = ParseReply(p_message);
    if (!parsed) return;
    // Shared, not copied: a callback may send requests whose replies replace the cached one, and each
    // callback still gets this reply.
    const std::shared_ptr<const Json> reply = std::make_shared<const Json>(std::move(*parsed));
    _cachedJsonNode = reply;
    _endPoint = WssEndPointFromName(TextOf(*reply, "response")).value_or(E_WssEndPoint::none);
    const int32_t requestId = RequestIdOf(*reply);
    // Only the answer to a request ends the wait for it; a push or another end point's reply that names
    // the same id does not.
    WebSocketsManager::SettleAnswer(_endPoint, requestId);
    // A run of refusals ends when the server answers one of our requests again.
    if (_endPoint != E_WssEndPoint::error &&
        DataManager::OfflineRequestsQueue()->ProcessReply(_endPoint, requestId)) {
        _refusalsInRow = 0;
    }
    responseListenersList[_endPoint].Raise(*reply);
    if (_endPoint == E_WssEndPoint::error) HandleError(*reply, requestId);
}

void ApiManager::HandleError(const Json& p_reply, int32_t p_requestId) {
    _apiError = APIErrorFromName(TextOf(p_reply, "error"));
    // A request the server refused is done, or it would be refused again with every replay. A failed
    // authentication is no fault of the request: it waits for the next account.
    if (p_requestId != 0 && _apiError != E_APIError::authentication_failure) {
        DataManager::OfflineRequestsQueue()->ProcessReply(E_WssEndPoint::error, p_requestId);
    }
    switch (_apiError) {
        case E_APIError::none:
            Log::Info(
                "[API Manager] Unknown parsed error, check wss for error type. Client now forces a "
                "UserReload.");
            ReconnectAfterRefusal();
            break;
        case E_APIError::help_is_full:
            OnHelpIsFull.Raise();
            UserAuthRegister()->UserReload();
            break;
        default:
            break;
    }
    OnServerError.Raise(_apiError);
}

void ApiManager::ReconnectAfterRefusal() {
    if (!Instance) return;
    Instance->ReconnectBackingOff();
}

void ApiManager::ReconnectBackingOff() {
    // The first reconnects at once; a server that keeps answering so is asked less and less often.
    const int32_t earlier = _refusalsInRow++;
    if (earlier == 0) {
        UserAuthRegister()->TryReconnectToServer();
        return;
    }
    const double wait = std::min(kLongestUnknownErrorWait, static_cast<double>(1 << std::min(earlier, 6)));
    _refusalReconnectHandle.Start(this, C_ReconnectAfter(wait), platform::StartMode::Ignore);
}

platform::Routine ApiManager::C_ReconnectAfter(double p_seconds) {
    co_await platform::Wait::Seconds(p_seconds);
    UserAuthRegister()->TryReconnectToServer();
}

ApiManager* BuildApiManager() {
    auto* object = platform::GameObject::Create("ApiManager");
    platform::DontDestroyOnLoad(object);
    platform::SceneManager::WakeBatch batch;  // the module references are set before the hub wakes
    ApiManager* hub = object->AddComponent<ApiManager>();
    hub->_userAuthRegisterModule = object->AddComponent<UserAuthRegisterAPI>();
    hub->_levelStatusModule = object->AddComponent<LevelStatusAPI>();
    hub->_inventoryModule = object->AddComponent<InventoryAPI>();
    hub->_userDataModule = object->AddComponent<UserDataAPI>();
    hub->_settingsModule = object->AddComponent<SettingsAPI>();
    hub->_dailyGiftModule = object->AddComponent<DailyGiftAPI>();
    hub->_gameOverModule = object->AddComponent<GameOverAPI>();
    hub->_accountConnectModule = object->AddComponent<AccountConnectAPI>();
    hub->_shopModule = object->AddComponent<ShopAPI>();
    hub->_friendsInviteModule = object->AddComponent<FriendsInviteAPI>();
    hub->_adsModule = object->AddComponent<AdsAPI>();
    hub->_leaderboardsModule = object->AddComponent<LeaderboardsAPI>();
    hub->_clubModule = object->AddComponent<ClubAPI>();
    hub->_RaForBoostersModule = object->AddComponent<RaForBoostersAPI>();
    hub->_roadmapEventsModule = object->AddComponent<RoadmapEventsAPI>();
    hub->_winStreakEventModule = object->AddComponent<WinStreakEventAPI>();
    hub->_levelFeedbackModule = object->AddComponent<LevelFeedbackAPI>();
    return hub;
}

}  // namespace gridlark
