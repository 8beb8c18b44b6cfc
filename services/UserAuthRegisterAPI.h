#pragma once
// The request module that makes the player known to the server: registration, authentication on every
// connection, the reload of the player's data, and the reconnect routine every other request falls back
// on when the socket is closed or the player is not authenticated.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "platform/net/ServerReachProbe.h"
#include "platform/net/WebSocketClient.h"
#include "platform/storage/JsonFields.h"
#include "services/ApiModule.h"

namespace gridlark {

class UserAuthRegisterAPI : public ApiModule {
  public:
    static inline platform::Event<> OnReconnectSucces;

    static constexpr const char* APP_VERSION = "1.0.0";

    void Awake() override;
    void Start() override;
    // The reload's friend rewards and its club fields, for the social stores (wired by the game's
    // composition).
    platform::Event<const platform::Json&> OnFriendRewardsReloaded;
    platform::Event<const platform::Json&> OnClubReloaded;

    void RegisterUser();
    // "user_identifier" with the stored advertising identifier; queued only.
    void UserAdsIdentifier();
    void AuthUser();
    void UserReload();
    // The switch to the recoverable account: recoverable_account_used is sent, and the game restarts two
    // seconds later whether or not the server answered.
    void RecoverableAccountUsed();
    // Starts the reconnect routine, replacing a running one (whose actions then never run).
    void TryReconnectToServer(std::function<void()> p_OnReconnectSuccess = {},
                              std::function<void()> p_OnReconnectFail = {});
    // The first connection of an app start: the reconnect's steps, replacing a running reconnect, except
    // that a forced app update closes the socket before the replay, the replay waits while p_holdReplay
    // (asked once a frame from the frame the authentication is known) says so and the socket is open, and
    // the request ids count from 1 again behind the replay.
    void ConnectAtStart(std::function<bool()> p_holdReplay = {});
    bool IsReconnecting() const { return _reconnectHandle.IsRunning(); }
    bool IsPlayerDataUpdated() const { return _isPlayerDataUpdated; }
    // A reconnect runs and has not yet written the queue: a request queued now leaves with its replay.
    bool AwaitsReplay() const { return _reconnectHandle.IsRunning() && !_queueReplayed; }
    // The current socket authenticated the stored account, or its user_auth waits for the answer: what
    // is written now reaches the server behind it.
    bool AuthenticatesThisSocket() const;

    // Seconds between forgetting a rejected account and the restart that registers a new one.
    static constexpr double REJECTED_ACCOUNT_RESTART_DELAY = 2.0;
    // Seconds between the switch to a recoverable account and the restart that authenticates it.
    static constexpr double RECOVERABLE_ACCOUNT_RESTART_DELAY = 2.0;
    // Seconds before a connection lost while requests wait for the server is brought up again, after
    // that many failed reconnects in a row: 1, 2, 4, ... and at most a minute.
    static double ReestablishDelay(int32_t p_failedInRow);

  private:
    platform::Routine C_Reconnect(std::function<void()> p_OnReconnectSuccess,
                                  std::function<void()> p_OnReconnectFail, bool p_atStart);
    // Back from the background on the dashboard: the player's data are fetched again, through a
    // reconnect when the socket is gone.
    void UserReloadAfterSoftCloseHandle();
    void UserRegisterCallback(const platform::Json& p_reply);
    void UserAuthCallback(const platform::Json& p_reply);
    void UserReloadCallback(const platform::Json& p_reply);
    void ServerErrorCallback(const platform::Json& p_reply);
    // Our user_auth was written on the current socket and is not answered yet.
    bool AwaitsAuthAnswer() const;
    // The server no longer knows the stored account: it is forgotten with its stores, the socket closes
    // and the game restarts, and the next connection registers a new account.
    void ForgetRejectedAccount();
    platform::Routine C_RestartAfter(double p_seconds);
    // Brings a lost connection up again while requests wait for the server, backing off after each
    // failed attempt, until one succeeds or nothing waits any more.
    void SocketLostHandler();
    platform::Routine C_Reestablish();
    // The back-off and the tries until the server takes connections again, on the probe's thread.
    void StartReachProbe();

    bool _isPlayerDataUpdated = false;
    // The running reconnect has written the queue.
    bool _queueReplayed = false;
    // A user_register reply of the running reconnect arrived, with or without a usable token.
    bool _registerAnswered = false;
    std::function<bool()> _holdStartReplay;
    // The socket whose user_auth was answered, with the account it authenticated; 0 before that.
    platform::SocketId _authedSocket = 0;
    int32_t _authedUserId = 0;
    std::string _authedToken;
    // The socket on which our user_auth waits for its answer; 0 when none waits.
    platform::SocketId _authPendingSocket = 0;
    // Reconnects that ended without a connection since the last one that succeeded.
    int32_t _failedReconnectsInRow = 0;
    platform::RoutineHandle _reconnectHandle;
    platform::RoutineHandle _restartHandle;
    platform::RoutineHandle _reestablishHandle;
    // What the probe found, set on the main thread from its report.
    struct ProbeReport {
        bool reached = false;
        int32_t failedTries = 0;
    };
    std::shared_ptr<ProbeReport> _probeReport = std::make_shared<ProbeReport>();
    platform::ServerReachProbe _reachProbe;
};

}  // namespace gridlark
