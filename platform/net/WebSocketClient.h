#pragma once
// One secure WebSocket client (TLS always verified) driven by its own I/O thread. Every report (open,
// message, closed, error) is handed to the main thread through MainThreadQueue and so arrives between
// frames. Each Connect starts a new socket with its own id; a report names the socket it came from so
// the caller can ignore the late reports of a socket it has replaced.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace gridlark::platform {

using SocketId = uint64_t;

// The socket's state as the main thread sees it: changed by the caller's own calls and by the reports
// as they are delivered, never behind the caller's back.
enum class E_SocketState : int32_t { Connecting = 0, Open = 1, Closing = 2, Closed = 3 };

struct WebSocketOptions {
    std::string caFile;                               // PEM trust anchors; empty uses the system trust store
    bool caFileWithSystemStore = false;               // the CA file's anchors beside the system's
    std::chrono::milliseconds connectTimeout{10000};  // resolve, TCP, TLS and WebSocket handshakes together
    std::chrono::milliseconds closeTimeout{5000};     // the peer's answer to our close frame
    // A longer message fails the socket (read error) before it is buffered whole.
    size_t maxMessageBytes = size_t{1} << 20;
};

struct WebSocketHandlers {
    std::function<void(SocketId)> onOpen;
    std::function<void(SocketId, const std::string& text)> onMessage;
    // The last report of a socket whose close handshake completed (started by either side).
    std::function<void(SocketId, uint16_t code, const std::string& reason)> onClosed;
    // The last report of a socket that failed: refused, unverified, timed out, or the link dropped.
    std::function<void(SocketId, const std::string& error)> onError;
};

class WebSocketClient {
  public:
    static constexpr uint16_t kNormalClose = 1000;
    static constexpr uint16_t kGoingAway = 1001;

    explicit WebSocketClient(WebSocketHandlers p_handlers, WebSocketOptions p_options = {});
    // Drops the connection at once (no close handshake) and joins the I/O thread; reports still
    // waiting in the main-thread queue are discarded.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Opens wss://host:port/path. A socket that was current is closed (going away); its later reports
    // carry its own id.
    SocketId Connect(const std::string& p_host, uint16_t p_port, const std::string& p_path = "/");
    // Queued behind earlier texts; one write is in flight at a time. Texts given after Close are dropped.
    void SendText(std::string p_text);
    // Sends the close frame once every queued text is written.
    void Close(uint16_t p_code = kNormalClose, std::string p_reason = {});

    SocketId CurrentSocket() const;  // 0 before the first Connect
    E_SocketState State() const;     // Closed before the first Connect
    bool IsOpen() const { return State() == E_SocketState::Open; }

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace gridlark::platform
