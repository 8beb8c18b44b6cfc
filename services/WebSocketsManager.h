#pragma once
// The game's one connection to its backend: a verified TLS WebSocket carrying signed request texts. It
// chooses the end point by the game environment, guards every connect and send with one shared answer
// time-out, and hands every received text on through an event; it knows nothing of the protocol. Only
// the current socket's reports count: a report of a socket that was replaced or dropped is ignored.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "platform/net/WebSocketClient.h"

namespace gridlark {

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

    // Opens a new socket to the environment's end point (a current one is closed and replaced) and
    // starts the answer time-out.
    static void ConnectSocket();
    // Writes the text to the current socket; callers check IsConnected first.
    static void SendRequest(const std::string& p_requestMessage);
    // With a socket: writes the text and starts the 2-second time-out with the action. Without one: runs
    // the action at once and writes nothing.
    static void SendInternetRequiredRequest(const std::string& p_requestMessage,
                                            std::function<void()> p_TimeOutAction);
    static void CloseSocket();

    static bool IsConnected();
    // Connecting 0, open 1, closing 2, closed 3, no socket 4.
    static int32_t WebSocketStatus();

    // Drops the socket and the client without reports or events (program end, tests); the next
    // connect starts from a fresh client.
    static void Shutdown();

  private:
    // The current manager when it has a socket, else null.
    static WebSocketsManager* WithSocket();
    void Connect();
    void Write(const std::string& p_text, double p_timeOut, std::function<void()> p_action);
    void Close();
    void Drop();
    void StartResponseTimeOut(double p_seconds, std::function<void()> p_action);
    platform::Routine C_ResponseTimeOut(double p_seconds, std::function<void()> p_action);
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
    platform::RoutineHandle _responseTimeOutHandle;
};

// The text with the value of every "access_token" key replaced by "***", for log lines.
std::string MaskAccessTokens(const std::string& p_text);

}  // namespace gridlark
