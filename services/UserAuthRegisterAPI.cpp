/*
 * Brings the game online: opens the socket, registers an account if there is none, authenticates,
 * resends the offline queue and asks for a reload, whose reply replaces local values. C_Reconnect
 * runs these steps in order and waits on state that the reply callbacks set. Socket numbers and
 * the account noted at authentication tell whether the current connection needs a new one. A
 * rejected account is erased and the game restarts, with the unanswered earned reports carried
 * over. When the socket is lost while requests wait, a probe tries the server until it takes
 * connections, and then C_Reconnect runs again.
 */
#include "services/UserAuthRegisterAPI.h"

#include <algorithm>
#include <optional>

#include "foundation/DataManager.h"
#include "foundation/E_SceneName.h"
#include "foundation/EnumExtensionMethods.h"
#include "foundation/GameManager.h"
#include "foundation/LocalizationManager.h"
#include "foundation/SettingsSO.h"
#include "foundation/SoftCloseManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Device.h"
#include "services/AccountConnectAPI.h"
#include "services/AdsDataSO.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/ApiManager.h"
#include "services/ConsentManager.h"
#include "services/OfflineRequestsQueueSO.h"
#include "services/PrivacyOptionsDataSO.h"
#include "services/ReplyFields.h"
#include "services/RequestAutoId.h"
#include "services/ShopDataSO.h"
#include "services/UserDataSO.h"
#include "services/UserInventorySO.h"
#include "services/UserProfileSO.h"
#include "services/WebSocketsManager.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

// An absent value reads as 0 and cannot be told from a real 0; ApplyPresent serves the places
// where that matters.
int32_t IntegerOf(const platform::Json& p_reply, const char* p_key) {
    return PresentIntegerOf(p_reply, p_key).value_or(0);
}

// Sets the value from the key when the reply carries it; a missing key keeps the local value.
void ApplyPresent(const platform::Json& p_reply, const char* p_key,
                  const std::function<void(int32_t)>& p_set) {
    if (std::optional<int32_t> value = PresentIntegerOf(p_reply, p_key)) p_set(*value);
}

// A missing key and a value that is not a string both give an empty text.
std::string TextOf(const platform::Json& p_reply, const char* p_key) {
    auto it = p_reply.find(p_key);
    return it != p_reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The reports of what the player did and earned, which a new account takes over when the server has
// forgotten the old one. The rest (questions to the server, and changes to what the erase of the old
// account resets: settings, profile, clubs, friends, links) goes with the old account.
bool IsEarnedReport(E_WssEndPoint p_endPoint) {
    switch (p_endPoint) {
        case E_WssEndPoint::level_start:
        case E_WssEndPoint::level_complete:
        case E_WssEndPoint::booster_use:
        case E_WssEndPoint::second_chance:
        case E_WssEndPoint::daily_gift:
        case E_WssEndPoint::free_coins:
        case E_WssEndPoint::ad_view:
        case E_WssEndPoint::collect_hints:
        case E_WssEndPoint::collect_bombs:
        case E_WssEndPoint::level_reward_double:
        case E_WssEndPoint::roadmap_reward_claim:
        case E_WssEndPoint::roadmap_reward_triple:
        case E_WssEndPoint::roadmap_medal_claim:
        case E_WssEndPoint::win_streak_continue:
        case E_WssEndPoint::win_streak_reward_claim:
        case E_WssEndPoint::level_feedback:
        case E_WssEndPoint::special_reward:
        case E_WssEndPoint::special_consume:
        case E_WssEndPoint::ab_test:
        case E_WssEndPoint::user_identifier:
            return true;
        default:
            return false;
    }
}

// The unanswered earned reports of the queue; every other unanswered request is logged as dropped.
std::vector<WssRequest> EarnedReportsOf(const OfflineRequestsQueueSO& p_queue) {
    std::vector<WssRequest> earned;
    for (const WssRequest& request : p_queue.requestList) {
        if (request.isProcessed) continue;
        if (IsEarnedReport(request.requestEndPoint)) {
            earned.push_back(request);
        } else {
            platform::Log::Warningf(
                "[UserAuthRegisterAPI] The queued {} request {} belonged to the rejected account and is "
                "dropped",
                WssEndPointName(request.requestEndPoint), request.requestId);
        }
    }
    return earned;
}

}  // namespace

void UserAuthRegisterAPI::Awake() {
    SoftCloseManager::OnAfterSoftClose.Subscribe(*this, [this] { UserReloadAfterSoftCloseHandle(); });
    WebSocketsManager::OnSocketLost.Subscribe(*this, [this] { SocketLostHandler(); });
}

// The register and auth listeners set what C_Reconnect waits for. Without them it would wait until
// the connection drops, and then fail.
void UserAuthRegisterAPI::Start() {
    RegisterAPIListener(E_WssEndPoint::user_register,
                        [this](const platform::Json& p) { UserRegisterCallback(p); });
    RegisterAPIListener(E_WssEndPoint::user_auth, [this](const platform::Json& p) { UserAuthCallback(p); });
    RegisterAPIListener(E_WssEndPoint::user_reload,
                        [this](const platform::Json& p) { UserReloadCallback(p); });
    RegisterAPIListener(E_WssEndPoint::error, [this](const platform::Json& p) { ServerErrorCallback(p); });
}

void UserAuthRegisterAPI::RegisterUser() {
    UserProfileSO& profile = *DataManager::UserProfile();
    // The account starts in the language the game shows, and the profile keeps it from now on.
    const std::string language(
        EnumExtensionMethods::GetDescription(LocalizationManager::currentLanguageType));
    profile.SetGameLanguageIsoCode(language);
    SendDirectAPIRequest(E_WssEndPoint::user_register,
                         WssContent{{"platform", platform::Device::OperatingSystem()},
                                    {"device_id", platform::Device::UniqueIdentifier()},
                                    {"language", language},
                                    {"app_version", std::string(APP_VERSION)},
                                    {"username", profile.username},
                                    {"avatar", std::to_string(profile.avatarId)},
                                    {"avatar_background", std::to_string(profile.avatarBackgroundId)}});
}

void UserAuthRegisterAPI::AuthUser() {
    const UserDataSO& user = *DataManager::UserData();
    // Noted before the request goes out, so that the answer, or a refusal, can be matched to the
    // socket it was asked on.
    _authPendingSocket = WebSocketsManager::CurrentSocket();
    SendDirectAPIRequest(E_WssEndPoint::user_auth, WssContent{{"user_id", user.userId},
                                                              {"access_token", user.userAuthToken},
                                                              {"app_version", std::string(APP_VERSION)}});
}

void UserAuthRegisterAPI::UserReload() { SendAPIRequest(E_WssEndPoint::user_reload); }

void UserAuthRegisterAPI::UserAdsIdentifier() {
    WssContent content;
    content.emplace_back("idfa", DataManager::AdsData()->UserIdfa());
    QueueApiRequest(E_WssEndPoint::user_identifier, content);
}

void UserAuthRegisterAPI::RecoverableAccountUsed() {
    SendAPIRequest(E_WssEndPoint::recoverable_account_used);
    // ForgetRejectedAccount uses the same handle, so a later restart request replaces a waiting
    // one and the game does not restart twice.
    _restartHandle.Start(this, C_RestartAfter(RECOVERABLE_ACCOUNT_RESTART_DELAY),
                         platform::StartMode::Replace);
}

// A reconnect still running is replaced, so the callbacks handed to that one may not be called.
void UserAuthRegisterAPI::TryReconnectToServer(std::function<void()> p_OnReconnectSuccess,
                                               std::function<void()> p_OnReconnectFail) {
    _reconnectHandle.Start(this,
                           C_Reconnect(std::move(p_OnReconnectSuccess), std::move(p_OnReconnectFail), false),
                           platform::StartMode::Replace);
}

// The start flag adds three things to the common reconnect: the forced-update check, the hold on
// the replay and the reset of the request ids.
void UserAuthRegisterAPI::ConnectAtStart(std::function<bool()> p_holdReplay) {
    _holdStartReplay = std::move(p_holdReplay);
    _reconnectHandle.Start(this, C_Reconnect({}, {}, true), platform::StartMode::Replace);
}

// The callbacks are taken by value because the routine lives on after the call that started it;
// references to the caller's arguments would dangle. Every early exit goes through the failed
// helper, so the caller hears of each failure.
platform::Routine UserAuthRegisterAPI::C_Reconnect(std::function<void()> p_OnReconnectSuccess,
                                                   std::function<void()> p_OnReconnectFail, bool p_atStart) {
    // Both flags describe this run. An answer flag left from an earlier run would end the
    // registration wait before the new reply came.
    _queueReplayed = false;
    _registerAnswered = false;
    if (!WebSocketsManager::IsConnected()) {
        // A connect already under way (of a replaced reconnect) is waited for, not started again.
        if (WebSocketsManager::WebSocketStatus() != 0) WebSocketsManager::ConnectSocket();
        // Status 0 means a connect is under way. The wait ends with either outcome, so the
        // connection is tested again below.
        co_await platform::Wait::While([] { return WebSocketsManager::WebSocketStatus() == 0; }).WhenWoken();
    }
    const auto failed = [&] {
        // This count sets the pause before the next attempt in C_Reestablish.
        ++_failedReconnectsInRow;
        if (p_OnReconnectFail) p_OnReconnectFail();
    };
    if (!WebSocketsManager::IsConnected()) {
        failed();
        co_return;
    }
    UserDataSO& user = *DataManager::UserData();
    if (!user.IsPlayerRegistered()) {
        RegisterUser();
        // Three things end the wait: a token arrived, a reply came without one, or the connection
        // dropped. The test after it sorts out which.
        co_await platform::Wait::Until([this, &user] {
            return user.IsPlayerRegistered() || _registerAnswered || !WebSocketsManager::IsConnected();
        }).WhenWoken();
        if (!user.IsPlayerRegistered()) {
            // The next connection tries again; until then the game goes on offline.
            if (WebSocketsManager::IsConnected()) {
                platform::Log::Warning("[UserAuthRegisterAPI] The registration gave no access token");
                WebSocketsManager::CloseSocket();
            }
            failed();
            co_return;
        }
    }
    // A socket authenticates once: a reconnect over a socket that already did goes on at once.
    if (!AuthenticatesThisSocket()) AuthUser();
    if (!user.IsUserAuthed) {
        // A lost connection ends the wait as well, since the answer can no longer arrive over it.
        co_await platform::Wait::Until([&user] {
            return user.IsUserAuthed || !WebSocketsManager::IsConnected();
        }).WhenWoken();
        if (!WebSocketsManager::IsConnected()) {
            failed();
            co_return;
        }
    }
    // The auth reply carries the update type, so this check has to come after the wait for it.
    if (p_atStart && user.appUpdateType == E_AppUpdateType::ForcedUpdateRequired) {
        // This version may no longer talk to the server: nothing more is sent.
        WebSocketsManager::CloseSocket();
        failed();
        co_return;
    }
    // Cleared only after authentication, so a server that accepts sockets but completes no sign-in
    // still counts as failing and the pauses keep growing.
    _failedReconnectsInRow = 0;
    if (p_atStart && _holdStartReplay && _holdStartReplay()) {
        // The hold ends when the callback returns false or the connection drops. A drop counts as
        // a first failure, since the count was cleared just before: it becomes 1.
        co_await platform::Wait::While(
            [this] { return WebSocketsManager::IsConnected() && _holdStartReplay(); });
        if (!WebSocketsManager::IsConnected()) {
            failed();
            co_return;
        }
    }
    // The queue goes out before the reload request. The reload's reply overwrites coins,
    // experience and boosters with the server's values, so asking first could bring back balances
    // without the earnings still queued.
    ApiManager::ResendOfflineQueue();
    _queueReplayed = true;
    if (p_atStart) RequestAutoId::Reset();
    UserReload();
    co_await platform::Wait::Frames(1);
    // Success is reported one frame after the reload was requested, without waiting for its reply,
    // so listeners cannot count on fresh values yet.
    if (p_OnReconnectSuccess) p_OnReconnectSuccess();
    OnReconnectSucces.Raise();
}

// Acts only on the dashboard and while no ad shows. A live connection needs just the reload;
// otherwise the full reconnect runs, which ends in a reload of its own.
void UserAuthRegisterAPI::UserReloadAfterSoftCloseHandle() {
    if (platform::SceneManager::Current().ActiveSceneName() != SceneNameText(E_SceneName::Scene_Dashboard) ||
        DataManager::Ads()->IsAdShowing())
        return;
    if (WebSocketsManager::IsConnected()) {
        UserReload();
    } else {
        TryReconnectToServer();
    }
}

void UserAuthRegisterAPI::UserRegisterCallback(const platform::Json& p_reply) {
    // Set whatever the reply holds, so C_Reconnect stops waiting even when no access token came.
    _registerAnswered = true;
    DataManager::UserData()->UpdateServerAuthData(p_reply);
}

// Zero means that nothing is awaited. A request sent over an earlier socket stops counting once
// the current number differs: asked on socket 3, it is no longer awaited on socket 4.
bool UserAuthRegisterAPI::AwaitsAuthAnswer() const {
    return _authPendingSocket != 0 && _authPendingSocket == WebSocketsManager::CurrentSocket();
}

// Socket, user id and token must all match what was authenticated, so an account that changed over
// the same socket authenticates again. A request still waiting for its answer counts too, which
// keeps C_Reconnect from sending a second one.
bool UserAuthRegisterAPI::AuthenticatesThisSocket() const {
    const UserDataSO& user = *DataManager::UserData();
    const bool authenticated = user.IsUserAuthed && _authedSocket != 0 &&
                               _authedSocket == WebSocketsManager::CurrentSocket() &&
                               _authedUserId == user.userId && _authedToken == user.userAuthToken;
    return authenticated || AwaitsAuthAnswer();
}

void UserAuthRegisterAPI::UserAuthCallback(const platform::Json& p_reply) {
    UserDataSO& user = *DataManager::UserData();
    // Notes the socket and the account for AuthenticatesThisSocket to compare with later. This
    // must come before the pending number is cleared, because AwaitsAuthAnswer reads it.
    if (AwaitsAuthAnswer()) {
        _authedSocket = _authPendingSocket;
        _authedUserId = user.userId;
        _authedToken = user.userAuthToken;
    }
    _authPendingSocket = 0;
    // A reply without the key gives the update type whose value is 0.
    user.appUpdateType = static_cast<E_AppUpdateType>(IntegerOf(p_reply, "update_available"));
    user.IsUserAuthed = true;
    user.SaveData();
    // The ad services start after the consent step; they ignore a start once they run.
    if (std::optional<int32_t> cmp = PresentIntegerOf(p_reply, "cmp")) {
        // Only 1 asks for the consent step. A reply without "cmp" skips this whole block and
        // starts no ad services from here.
        user.SetCMPRequirement(*cmp == 1);
        if (user.MustShowCMP) {
            if (auto* consent = GetComponent<ConsentManager>()) {
                consent->Initialize([] { DataManager::Ads()->InitAdsManager(); });
            } else {
                // With no consent component nothing would call back, so the ads start directly.
                DataManager::Ads()->InitAdsManager();
            }
        } else {
            ConsentManager::SetAnalyticsAndAttributionConsent(ConsentUserInteraction::AcceptAll);
            DataManager::Ads()->InitAdsManager();
        }
    }
    ApplyPresent(p_reply, "cmp_personalized", [](int32_t p_value) {
        DataManager::PrivacyOptionsData()->SetPersonalizedAdsVisibility(p_value == 1);
    });
}

// Each part of the reply is optional and applied by itself, so a partial reply changes just the
// values it carries.
void UserAuthRegisterAPI::UserReloadCallback(const platform::Json& p_reply) {
    UserInventorySO& inventory = *DataManager::UserInventory();
    ApplyPresent(p_reply, "coins", [&](int32_t p_value) { inventory.SetCoinsValue(p_value); });
    ApplyPresent(p_reply, "experience", [&](int32_t p_value) { inventory.SetExperienceValue(p_value); });
    UserProfileSO& profile = *DataManager::UserProfile();
    if (std::optional<std::string> country = PresentTextOf(p_reply, "country")) profile.SetCountry(*country);
    // A present value other than 1 turns the flag off, so this can bring the ads back as well as
    // remove them.
    ApplyPresent(p_reply, "ads_removed",
                 [](int32_t p_value) { DataManager::ShopData()->SetRemoveAdsValue(p_value == 1); });
    if (const platform::Json* boosters = PresentNodeOf(p_reply, "inventory")) {
        ApplyPresent(*boosters, "booster_hint", [&](int32_t p_value) { inventory.SetHintsValue(p_value); });
        ApplyPresent(*boosters, "booster_bomb", [&](int32_t p_value) { inventory.SetBombsValue(p_value); });
        ApplyPresent(*boosters, "booster_magic_note",
                     [&](int32_t p_value) { inventory.SetMagicNotesValue(p_value); });
    }
    const platform::Json* settings = PresentNodeOf(p_reply, "settings");
    // The profile's part of the settings: language, name and avatar.
    if (settings) profile.UpdateFromServer(*settings);
    if (std::optional<std::string> code = PresentTextOf(p_reply, "friend_code"))
        DataManager::UserData()->SaveUserFriendCode(*code);
    if (auto friends = p_reply.find("friend_rewards"); friends != p_reply.end())
        OnFriendRewardsReloaded.Raise(*friends);
    if (std::optional<std::string> event = PresentTextOf(p_reply, "firebase_event")) {
        if (event->empty()) {
            platform::Log::Warning(
                "[UserAuthRegisterAPI] The reload names an empty retention event: not logged");
        } else {
            AnalyticsManager::LogRetention(*event);
        }
    }
    // Takes the whole reply, not the settings node, but only when that node is present.
    if (settings) DataManager::Settings()->UpdateSettingsFromServer(p_reply);
    // Raised for each reload, even one without club data: listeners get the whole reply and must
    // look for their part.
    OnClubReloaded.Raise(p_reply);
    _isPlayerDataUpdated = true;
}

void UserAuthRegisterAPI::ServerErrorCallback(const platform::Json& p_reply) {
    // Other errors change nothing here.
    if (TextOf(p_reply, "error") != "authentication_failure") return;
    if (AwaitsAuthAnswer()) {
        // Only the answer to our own user_auth rejects the account; anything else refused meanwhile
        // waits for that answer.
        if (RequestIdOf(p_reply) == -1) {
            // Cleared first, so that a further refusal is not taken for this answer again.
            _authPendingSocket = 0;
            ForgetRejectedAccount();
        }
        return;
    }
    // No authentication of ours waits: the server only says this connection is not (or no longer)
    // authenticated. The account stays; the connection authenticates again.
    platform::Log::Warning(
        "[UserAuthRegisterAPI] The server refused a request as not authenticated while no "
        "authentication waited for its answer; the account is kept and the connection authenticates "
        "again");
    // With 0 here AuthenticatesThisSocket is false, so the next reconnect sends user_auth even if
    // the socket is still the same.
    _authedSocket = 0;
    ApiManager::ReconnectAfterRefusal();
}

void UserAuthRegisterAPI::ForgetRejectedAccount() {
    platform::Log::Warning(
        "[UserAuthRegisterAPI] The server rejected the stored account; a new account is registered after "
        "the restart");
    // Stopped before the socket closes below; a routine still waiting for authentication would
    // take that as a failed connect and run its fail callback.
    _reconnectHandle.Kill();
    OfflineRequestsQueueSO& queue = *DataManager::OfflineRequestsQueue();
    // What the player earned and the server never received goes to the new account.
    const std::vector<WssRequest> earned = EarnedReportsOf(queue);
    ApiManager::AccountConnect()->LeavePlatformSignIn();
    DataManager::UserData()->DeleteAuthData();
    DataManager::DeleteFilesForAccountRecover();
    // RegisterUser sends the profile's name and avatar, so the new account needs fresh ones before
    // the restart.
    DataManager::UserProfile()->SetInitialRandomInfo();
    // The copies go back after the files are deleted, so the deletion cannot take them along. The
    // batch object spans the loop, so it covers all the requests queued in it.
    if (!earned.empty()) {
        OfflineRequestsQueueSO::SaveBatch batch(queue);
        for (const WssRequest& request : earned) queue.QueueRequest(request);
        platform::Log::Infof("[UserAuthRegisterAPI] {} queued reports wait for the new account",
                             earned.size());
    }
    WebSocketsManager::CloseSocket();
    _restartHandle.Start(this, C_RestartAfter(REJECTED_ACCOUNT_RESTART_DELAY), platform::StartMode::Replace);
}

platform::Routine UserAuthRegisterAPI::C_RestartAfter(double p_seconds) {
    co_await platform::Wait::Seconds(p_seconds);
    GameManager::RestartGame();
}

// The pause in seconds doubles with each failure: 0 failures give 1, 3 give 8, 5 give 32, and 6
// give 64, cut to 60. The clamp also keeps the shift within 0 to 6, since a negative or too large
// shift is undefined.
double UserAuthRegisterAPI::ReestablishDelay(int32_t p_failedInRow) {
    constexpr double kLongestDelay = 60.0;
    return std::min(kLongestDelay, static_cast<double>(1 << std::clamp(p_failedInRow, 0, 6)));
}

void UserAuthRegisterAPI::SocketLostHandler() {
    // With nothing queued the loss is left alone. Ignore keeps a loop that already runs, so
    // repeated losses do not start a second one.
    if (DataManager::OfflineRequestsQueue()->HasUnprocessedRequests())
        _reestablishHandle.Start(this, C_Reestablish(), platform::StartMode::Ignore);
}

platform::Routine UserAuthRegisterAPI::C_Reestablish() {
    // Asked again after each wait, because in the meantime the socket may have come back, the
    // queue may have emptied or an update may have become mandatory.
    const auto mustConnect = [] {
        return !WebSocketsManager::IsConnected() &&
               DataManager::OfflineRequestsQueue()->HasUnprocessedRequests() &&
               DataManager::UserData()->appUpdateType != E_AppUpdateType::ForcedUpdateRequired;
    };
    while (true) {
        // A reconnect under way ends first: its outcome sets the pause.
        co_await platform::Wait::While([this] { return _reconnectHandle.IsRunning(); }).WhenWoken();
        if (!mustConnect()) co_return;
        // The pauses and the failed tries wake nothing here: only a server that takes connections does.
        StartReachProbe();
        co_await platform::Wait::Until([this, &mustConnect] {
            return _probeReport->reached || !mustConnect();
        }).WhenWoken();
        // Stopped whichever condition ended the wait; when the connection came back by other
        // means, the probe would otherwise go on trying.
        _reachProbe.Stop();
        if (!mustConnect()) co_return;
        // The probe's failures carry over. After 3 failed tries a reconnect that fails too makes
        // the count 4, and the next probe starts with a pause of 16 seconds.
        _failedReconnectsInRow = _probeReport->failedTries;
        // The loop goes back to its top, waits for this reconnect and ends there if it connected.
        if (!_reconnectHandle.IsRunning()) TryReconnectToServer();
    }
}

void UserAuthRegisterAPI::StartReachProbe() {
    // Each probe gets a report of its own and holds it weakly. A late result of an earlier probe
    // finds its report gone and changes nothing, so it cannot pass for a result of the new one.
    _probeReport = std::make_shared<ProbeReport>();
    const std::weak_ptr<ProbeReport> report = _probeReport;
    platform::ServerReachProbe::Steps steps;
    steps.beforeTry = [](int32_t p_failed) {
        platform::Log::Infof("[UserAuthRegisterAPI] Connecting again after {} failed attempts ({} s)",
                             p_failed, ReestablishDelay(p_failed));
        return WebSocketsManager::Server();
    };
    steps.pauseAfter = [](int32_t p_failed) { return ReestablishDelay(p_failed); };
    steps.reached = [report](int32_t p_failed) {
        // The result is handed to the main thread, where C_Reestablish reads the report, so the
        // two need no lock.
        platform::MainThreadQueue::Shared().Post([report, p_failed] {
            if (const std::shared_ptr<ProbeReport> shared = report.lock()) *shared = {true, p_failed};
        });
    };
    // The probe continues from the failures so far: after 2 of them it starts with a pause of 4
    // seconds and a count of 2.
    _reachProbe.Start(platform::Engine::Current().clock().Waits(), ReestablishDelay(_failedReconnectsInRow),
                      _failedReconnectsInRow, std::move(steps));
}

}  // namespace gridlark
