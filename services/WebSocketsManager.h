#pragma once
// The game's one connection to its backend: a verified TLS WebSocket carrying signed request texts. It
// chooses the end point by the game environment, guards a connect until the socket opens and every sent
// request until its own answer arrives, each with a time-out of its own, and hands every received text on
// through an event. Only the current socket's reports count: a report of a socket that was replaced or
// dropped is ignored.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/net/ServerReachProbe.h"
#include "platform/net/WebSocketClient.h"
#include "services/E_WssEndPoint.h"

namespace gridlark {

class WssRequest;

class WebSocketsManager {
  public:
    static inline platform::Event<const std::string&> OnWebSocketMessageReceived;
    // Raised when the client itself closes the socket (a call of CloseSocket, or a socket error).
    static inline platform::Event<> OnSocketClosed;
    static inline platform::Event<> OnSocketOpen;
    // Raised when the current socket ends without the game closing it: the server closed it, the link
    // failed, a connect did not succeed, or the answer time-out gave up on it.
    static inline platform::Event<> OnSocketLost;

    static constexpr double RESPONSE_TIME_OUT = 4.0;
    static constexpr double INTERNET_REQUIRED_TIME_OUT = 2.0;

    // The connection state of one run of the request hub, which owns it. While it lives it is the one
    // the static entry points act on (the newest, when a test makes its own beside a hub); destroying
    // it drops the socket and the client and ends the answer time-out, without reports or events.
    WebSocketsManager();
    ~WebSocketsManager();
    WebSocketsManager(const WebSocketsManager&) = delete;
    WebSocketsManager& operator=(const WebSocketsManager&) = delete;

    // "wss://<host>:<port>" of the development and the production backend (settings).
    static std::string DEV_URI();
    static std::string LIVE_URI();
    // The host and port of the environment's end point (settings; set before the game starts, so the
    // connection's own threads may read them).
    static platform::ServerReachProbe::Target Server();

    // Opens a new socket to the environment's end point (a current one is closed and replaced); a socket
    // that has not opened 4 seconds later is given up.
    static void ConnectSocket();
    // Writes the request's text to the current socket and waits 4 seconds for its answer; callers check
    // IsConnected first.
    static void SendRequest(const WssRequest& p_request);
    // With a socket: writes the text and waits 2 seconds for its answer, then runs the action. Without
    // one: runs the action at once and writes nothing.
    static void SendInternetRequiredRequest(const WssRequest& p_request,
                                            std::function<void()> p_TimeOutAction);
    // A reply of the end point naming the id arrived: every write of a request it answers has its answer
    // (see ReplyAnswers), and its time-out ends.
    static void SettleAnswer(E_WssEndPoint p_reply, int32_t p_requestId);
    static void CloseSocket();

    static bool IsConnected();
    // Connecting 0, open 1, closing 2, closed 3, no socket 4.
    static int32_t WebSocketStatus();
    // The current socket, 0 without one; never the same for two sockets of a run.
    static platform::SocketId CurrentSocket();

    // Drops the socket and the client without reports or events (program end, tests); the next
    // connect starts from a fresh client.
    static void Shutdown();

  private:
    // A written request whose answer has not arrived, with the time its wait ends and what then runs.
    struct AwaitedAnswer {
        E_WssEndPoint endPoint;
        int32_t requestId;
        double deadline;
        std::function<void()> action;
        platform::SocketId socket;
    };

    // The current manager when it has a socket, else null.
    static WebSocketsManager* WithSocket();
    void Connect();
    void Write(const WssRequest& p_request, double p_timeOut, std::function<void()> p_action);
    void Close();
    void Drop();
    // The socket is gone: waits without an action end with it; those with one still run it in time.
    void ForgetSocketsWaits();
    platform::Routine C_ConnectTimeOut();
    platform::Routine C_AnswerTimeOuts();
    // Ends every wait that is due: a due wait of the current socket gives the socket up, then each runs
    // its action.
    void ExpireDueAnswers();
    void OpenHandler(platform::SocketId p_socket);
    void MessageHandler(platform::SocketId p_socket, const std::string& p_text);
    void ClosedHandler(platform::SocketId p_socket, uint16_t p_code, const std::string& p_message);
    void ErrorHandler(platform::SocketId p_socket, const std::string& p_error);
    bool IsCurrent(platform::SocketId p_socket) const { return p_socket != 0 && p_socket == _webSocket; }

    // The manager the entry points act on; null while no hub runs.
    static inline WebSocketsManager* _current = nullptr;

    std::unique_ptr<platform::WebSocketClient> _client;
    std::string _clientCaFile;
    // The current socket; 0 before the first connect and after every close.
    platform::SocketId _webSocket = 0;
    platform::RoutineHandle _connectTimeOutHandle;
    // In the order written; the routine sleeps until the earliest deadline, which it keeps in _wakeAt.
    std::deque<AwaitedAnswer> _awaitedAnswers;
    platform::RoutineHandle _answerTimeOutHandle;
    double _wakeAt = 0;
};

// The text with the values of the secret members ("access_token", "token", "firebase_token",
// "email") replaced by "***", for log lines.
std::string MaskAccessTokens(const std::string& p_text);

}  // namespace gridlark
