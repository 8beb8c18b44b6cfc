/*
 * Keeps one current WebSocket over TLS for the main thread, with the network work on an I/O
 * thread. Public calls post to a Session, which passes through name lookup, TCP connect, TLS and
 * WebSocket handshakes, then keeps a read pending and drains a queue of texts. Outcomes return
 * through MainThreadQueue to the Relay, which holds the handlers and the visible state. The Relay
 * has no lock, so the client's methods belong on the main thread, just as a started Session's
 * fields belong to the I/O thread.
 */
#include "platform/net/WebSocketClient.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/TlsTrust.h"

namespace gridlark::platform {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Shared by the clients of the process. Starting at 1 leaves 0 free for "no socket yet" in
// Relay::current.
std::atomic<SocketId> g_nextSocketId{1};

// The certificate must name the host we asked for; SNI carries host names (never addresses).
std::string ExpectPeerName(SSL* p_ssl, const std::string& p_host) {
    X509_VERIFY_PARAM* param = SSL_get0_param(p_ssl);
    // A wildcard must fill its whole label: "*.host" can match, "w*.host" cannot.
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    beast::error_code ec;
    // Used purely as a test; the parsed address is thrown away and the error code tells names from
    // addresses.
    asio::ip::make_address(p_host, ec);
    bool isAddress = !ec;
    if (isAddress) {
        if (X509_VERIFY_PARAM_set1_ip_asc(param, p_host.c_str()) != 1) return "tls: bad peer address";
        return {};
    }
    if (X509_VERIFY_PARAM_set1_host(param, p_host.c_str(), p_host.size()) != 1) return "tls: bad host name";
    if (SSL_set_tlsext_host_name(p_ssl, p_host.c_str()) != 1) return "tls: cannot set the server name";
    return {};
}

// The main-thread side: the caller's handlers and the state they see. Reports reach it through the
// main-thread queue by a weak reference, so reports of a destroyed client are dropped.
struct Relay {
    WebSocketHandlers handlers;
    SocketId current = 0;
    E_SocketState state = E_SocketState::Closed;

    // A replaced socket may end after its successor began. If 4 was replaced by 5, Ended(4) leaves
    // the state of 5 alone.
    void Ended(SocketId p_id) {
        if (p_id == current) state = E_SocketState::Closed;
    }
};

// One connection, touched only on the I/O thread once started.
class Session : public std::enable_shared_from_this<Session> {
  public:
    Session(asio::io_context& p_io, std::shared_ptr<TlsTrust> p_trust, SocketId p_id,
            std::weak_ptr<Relay> p_relay, const WebSocketOptions& p_options)
        : _trust(std::move(p_trust)),
          _resolver(p_io),
          _ws(p_io, _trust->context()),
          _deadline(p_io),
          _id(p_id),
          _relay(std::move(p_relay)),
          _options(p_options) {}

    void Start(std::string p_host, uint16_t p_port, std::string p_path) {
        if (p_host.empty()) return Fail("resolve: no host given");
        _host = std::move(p_host);
        _port = p_port;
        _path = p_path.empty() ? "/" : std::move(p_path);
        // One deadline spans lookup, TCP, TLS and the WebSocket handshake. Cancelling it runs the
        // handler with an error code, which is why the handler acts on success alone.
        _deadline.expires_after(_options.connectTimeout);
        _deadline.async_wait([self = shared_from_this()](beast::error_code p_ec) {
            if (!p_ec) self->ConnectTimedOut();
        });
        _resolver.async_resolve(
            _host, std::to_string(_port),
            [self = shared_from_this()](beast::error_code p_ec, tcp::resolver::results_type p_r) {
                self->OnResolved(p_ec, p_r);
            });
    }

    // Texts sent before the socket opens wait in the outbox until OnHandshake calls WriteNext.
    void Send(std::string p_text) {
        if (_finished || _closeRequested) return;
        _outbox.push_back(std::move(p_text));
        WriteNext();
    }

    void Close(uint16_t p_code, std::string p_reason) {
        if (_finished || _closeRequested) return;
        _closeRequested = true;
        // Kept for the close frame and as the fallback that FinishClosed reports.
        _closeReason = websocket::close_reason(static_cast<websocket::close_code>(p_code), p_reason);
        if (!_opened) {
            // Nothing to hand over yet: the attempt is abandoned and ends as the caller's close.
            Finish([code = p_code, reason = std::move(p_reason)](Relay& r, SocketId id) {
                r.Ended(id);
                if (r.handlers.onClosed) r.handlers.onClosed(id, code, reason);
            });
            return;
        }
        // Texts queued earlier still go out first: with a write under way, WriteNext starts the
        // close once the outbox is empty.
        if (!_writing && _outbox.empty()) StartClose();
    }

  private:
    template <class F>
    void Report(F p_deliver) {
        // Captures the id and a weak relay rather than the session, so a waiting report does not
        // keep the connection alive.
        MainThreadQueue::Shared().Post([relay = _relay, id = _id, deliver = std::move(p_deliver)]() mutable {
            if (auto r = relay.lock()) deliver(*r, id);
        });
    }

    // The single way a session ends. The first caller wins, so one final report is posted even if
    // read, write and close fail together. Closing the socket makes pending operations complete;
    // their handlers see _finished and return, releasing the references that keep the session
    // alive.
    template <class F>
    void Finish(F p_deliver) {
        if (_finished) return;
        _finished = true;
        _deadline.cancel();
        _resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().close(ignored);
        Report(std::move(p_deliver));
    }

    void Fail(std::string p_error) {
        Finish([error = std::move(p_error)](Relay& r, SocketId id) {
            r.Ended(id);
            if (r.handlers.onError) r.handlers.onError(id, error);
        });
    }

    void Fail(std::string_view p_stage, beast::error_code p_ec) {
        // After a time-out the interrupted step fails with a mere cancellation error, so the real
        // cause replaces it.
        if (_timedOut) return Fail("connect timed out");
        std::string text = fmt::format("{}: {}", p_stage, p_ec.message());
        long verify = SSL_get_verify_result(_ws.next_layer().native_handle());
        // Adds OpenSSL's reason in brackets when the certificate was refused, since the handshake
        // error alone does not say what was wrong with it.
        if (p_stage == "tls handshake" && verify != X509_V_OK) {
            text += fmt::format(" ({})", X509_verify_cert_error_string(verify));
        }
        Fail(std::move(text));
    }

    // Does not finish the session itself: it breaks the step under way, whose handler then reaches
    // Fail and reports the time-out.
    void ConnectTimedOut() {
        if (_opened || _finished) return;
        _timedOut = true;
        _resolver.cancel();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().close(ignored);
    }

    void OnResolved(beast::error_code p_ec, const tcp::resolver::results_type& p_results) {
        if (_finished) return;
        if (p_ec) return Fail("resolve", p_ec);
        beast::get_lowest_layer(_ws).async_connect(
            p_results, [self = shared_from_this()](beast::error_code ec, const tcp::endpoint&) {
                self->OnConnected(ec);
            });
    }

    void OnConnected(beast::error_code p_ec) {
        if (_finished) return;
        if (p_ec) return Fail("connect", p_ec);
        // The anchors, the expected name and the server name must be in place before the
        // handshake, which sends the server name and verifies the peer. The first load in the
        // process reads files and holds up this I/O thread.
        if (const std::string& untrusted = _trust->LoadAnchors(); !untrusted.empty()) return Fail(untrusted);
        std::string error = ExpectPeerName(_ws.next_layer().native_handle(), _host);
        if (!error.empty()) return Fail(error);
        _ws.next_layer().async_handshake(
            ssl::stream_base::client, [self = shared_from_this()](beast::error_code ec) { self->OnTls(ec); });
    }

    void OnTls(beast::error_code p_ec) {
        if (_finished) return;
        if (p_ec) return Fail("tls handshake", p_ec);
        websocket::stream_base::timeout timeouts{};
        // Beast applies this limit to the closing handshake too, hence closeTimeout. The opening
        // handshake falls under it as well as under _deadline.
        timeouts.handshake_timeout = _options.closeTimeout;
        // With no idle limit and no pings, a quiet connection is left open.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _ws.set_option(timeouts);
        // A longer message fails the read, and so ends the session through OnRead.
        _ws.read_message_max(_options.maxMessageBytes);
        _ws.async_handshake(fmt::format("{}:{}", _host, _port), _path,
                            [self = shared_from_this()](beast::error_code ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(beast::error_code p_ec) {
        if (_finished) return;
        if (p_ec) return Fail("websocket handshake", p_ec);
        _deadline.cancel();
        _opened = true;
        // Posted before the first read starts, so onOpen is queued ahead of the first onMessage.
        Report([](Relay& r, SocketId id) {
            // If the main thread has already asked to close, the state is Closing and must not go
            // back to Open.
            if (id == r.current && r.state == E_SocketState::Connecting) r.state = E_SocketState::Open;
            if (r.handlers.onOpen) r.handlers.onOpen(id);
        });
        ReadNext();
        WriteNext();
    }

    // A read stays pending even when no message is expected, because Beast handles the peer's
    // pings and close frames while reading.
    void ReadNext() {
        _ws.async_read(_inbox,
                       [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code p_ec) {
        if (_finished) return;
        if (p_ec == websocket::error::closed) return FinishClosed();
        if (p_ec) {
            if (_closing) return;  // the close operation reports the outcome
            return Fail("read", p_ec);
        }
        // Copies the text out of the buffer, which is emptied below, long before the main thread
        // may run the report.
        Report([text = beast::buffers_to_string(_inbox.data())](Relay& r, SocketId id) {
            if (r.handlers.onMessage) r.handlers.onMessage(id, text);
        });
        _inbox.consume(_inbox.size());
        ReadNext();
    }

    void WriteNext() {
        // Beast allows one write at a time, and none may follow the close frame.
        if (!_opened || _writing || _closing || _finished) return;
        if (_outbox.empty()) {
            if (_closeRequested) StartClose();
            return;
        }
        _writing = true;
        _ws.text(true);
        // The buffer points into the front string, which therefore stays queued until OnWritten.
        // Appending to a deque does not move its elements, so Send may add texts meanwhile.
        _ws.async_write(asio::buffer(_outbox.front()),
                        [self = shared_from_this()](beast::error_code ec, size_t) { self->OnWritten(ec); });
    }

    void OnWritten(beast::error_code p_ec) {
        _writing = false;
        if (_finished) return;
        if (p_ec) return Fail("write", p_ec);
        _outbox.pop_front();
        WriteNext();
    }

    void StartClose() {
        if (_closing) return;
        _closing = true;
        _ws.async_close(_closeReason, [self = shared_from_this()](beast::error_code ec) {
            // "closed" is the normal outcome here, not a failure.
            if (ec && ec != websocket::error::closed) return self->Fail("close", ec);
            self->FinishClosed();
        });
    }

    void FinishClosed() {
        websocket::close_reason peer = _ws.reason();
        // The peer's code wins if it sent one. Otherwise the caller's is reported, or normal
        // (1000) if no close was requested: a peer close with 1001 reports 1001, one without a
        // code 1000.
        uint16_t code = peer.code != websocket::close_code::none ? peer.code : _closeReason.code;
        std::string reason = peer.code != websocket::close_code::none
                                 ? std::string(peer.reason.data(), peer.reason.size())
                                 : std::string(_closeReason.reason.data(), _closeReason.reason.size());
        Finish([code, reason = std::move(reason)](Relay& r, SocketId id) {
            r.Ended(id);
            if (r.handlers.onClosed) r.handlers.onClosed(id, code, reason);
        });
    }

    std::shared_ptr<TlsTrust> _trust;  // outlives the stream that uses its context
    tcp::resolver _resolver;
    websocket::stream<beast::ssl_stream<beast::tcp_stream>> _ws;
    asio::steady_timer _deadline;
    beast::flat_buffer _inbox;
    std::deque<std::string> _outbox;
    websocket::close_reason _closeReason{websocket::close_code::normal};
    SocketId _id;
    std::weak_ptr<Relay> _relay;
    WebSocketOptions _options;
    std::string _host;
    uint16_t _port = 0;
    std::string _path;
    bool _opened = false;
    bool _writing = false;
    // Set when the caller asks to close, while queued texts may still be going out; _closing
    // follows when the close frame is started.
    bool _closeRequested = false;
    bool _closing = false;
    bool _finished = false;
    bool _timedOut = false;
};

}  // namespace

// Owns the I/O thread and the one lasting strong reference to the Relay, so destroying it turns
// reports still queued into no-ops.
struct WebSocketClient::Impl {
    std::shared_ptr<Relay> relay = std::make_shared<Relay>();
    WebSocketOptions options;
    std::shared_ptr<TlsTrust> trust;
    asio::io_context io;
    // Keeps run() from returning while nothing is pending; without it the thread would end before
    // the first Connect.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    std::shared_ptr<Session> current;
    std::thread thread;

    ~Impl() {
        // Abandon every pending operation; the sessions die with the io_context's handlers.
        work.reset();
        // The thread must be joined before the members go: its run() uses io, and destroying a
        // joinable std::thread terminates the program.
        io.stop();
        if (thread.joinable()) thread.join();
        current.reset();
    }
};

WebSocketClient::WebSocketClient(WebSocketHandlers p_handlers, WebSocketOptions p_options)
    : _impl(std::make_unique<Impl>()) {
    _impl->relay->handlers = std::move(p_handlers);
    _impl->options = p_options;
    _impl->trust = TlsTrust::For(p_options.caFile, p_options.caFileWithSystemStore);
    // Started last, when the relay, options and trust are set.
    _impl->thread = std::thread([io = &_impl->io] { io->run(); });
}

WebSocketClient::~WebSocketClient() = default;

SocketId WebSocketClient::Connect(const std::string& p_host, uint16_t p_port, const std::string& p_path) {
    if (_impl->current) {
        // The old session still reports its end, under its own id, so handlers should compare ids.
        // Posted first, its close runs before the new session starts.
        asio::post(_impl->io, [old = _impl->current] { old->Close(kGoingAway, "replaced"); });
    }
    SocketId id = g_nextSocketId.fetch_add(1);
    // Set before the session is posted, so even an immediate failure finds its id current.
    _impl->relay->current = id;
    _impl->relay->state = E_SocketState::Connecting;
    _impl->current = std::make_shared<Session>(_impl->io, _impl->trust, id, _impl->relay, _impl->options);
    asio::post(_impl->io,
               [s = _impl->current, host = p_host, p_port, path = p_path] { s->Start(host, p_port, path); });
    return id;
}

void WebSocketClient::SendText(std::string p_text) {
    E_SocketState state = State();
    // Connecting is let through, as the session queues the text. The state here can lag behind the
    // I/O thread, so Session::Send checks again.
    if (!_impl->current || state == E_SocketState::Closing || state == E_SocketState::Closed) {
        Log::Warning("[WebSocketClient] Text dropped: the socket is not open");
        return;
    }
    asio::post(_impl->io,
               [s = _impl->current, text = std::move(p_text)]() mutable { s->Send(std::move(text)); });
}

void WebSocketClient::Close(uint16_t p_code, std::string p_reason) {
    E_SocketState state = State();
    if (!_impl->current || state == E_SocketState::Closing || state == E_SocketState::Closed) return;
    // Takes effect at once, so later SendText calls are dropped; Closed follows when the session's
    // final report arrives.
    _impl->relay->state = E_SocketState::Closing;
    asio::post(_impl->io, [s = _impl->current, p_code, reason = std::move(p_reason)]() mutable {
        s->Close(p_code, reason);
    });
}

// 0 until the first Connect; the id of an ended socket stays until the next one.
SocketId WebSocketClient::CurrentSocket() const { return _impl->relay->current; }

E_SocketState WebSocketClient::State() const { return _impl->relay->state; }

}  // namespace gridlark::platform
