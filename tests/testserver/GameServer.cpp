#include "GameServer.h"

#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "ContentHost.h"
#include "RequestProcessor.h"
#include "TestCertificates.h"

namespace gridlark::testserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// One client connection. Its messages are handled one after the other, and its replies leave in the
// same order (a delayed reply holds back those behind it).
class Connection : public std::enable_shared_from_this<Connection> {
  public:
    using Deliver = std::function<void(std::vector<std::pair<int64_t, std::string>>)>;
    Connection(tcp::socket p_socket, ssl::context& p_tls, RequestProcessor& p_processor, Deliver p_deliver)
        : _ws(std::move(p_socket), p_tls),
          _timer(_ws.get_executor()),
          _processor(p_processor),
          _deliver(std::move(p_deliver)) {}

    // The account that authenticated on this connection, or 0.
    int64_t UserId() const { return _state.userId.value_or(0); }

    // The deadline is set once and covers both the TLS handshake and the reading of the HTTP
    // request, so a client that connects and stays silent is let go after 10 seconds. Must be
    // called on an object already owned by a shared_ptr, as shared_from_this needs one.
    void Run() {
        beast::get_lowest_layer(_ws).expires_after(std::chrono::seconds(10));
        _ws.next_layer().async_handshake(
            ssl::stream_base::server, [self = shared_from_this()](beast::error_code ec) { self->OnTls(ec); });
    }

    bool IsOpen() const { return _open && !_ended; }
    // Counts the reply being written too, because its size leaves _outboxBytes only when the write
    // completes.
    size_t BufferedBytes() const { return _inbox.size() + _outboxBytes; }

    // A client that leaves too many replies unread is cut off.
    void Enqueue(Outgoing p_outgoing) {
        if (_ended) return;
        // The limit applies to the sum including the new reply. With 4,000,000 bytes waiting, a
        // reply of 200,000 makes 4,200,000, over the 4,194,304 allowed, and the link is cut; a sum
        // of exactly the limit is still accepted.
        if (_outboxBytes + p_outgoing.text.size() > kMaxUnreadReplyBytes) return Drop();
        _outboxBytes += p_outgoing.text.size();
        _outbox.push_back({std::move(p_outgoing), false});
        WriteNext();
    }

    // Only records the wish to close. WriteNext acts on it once the connection is open, no write
    // is running and the queue is empty, so replies already queued go out first. A second call
    // before that replaces the reason.
    void CloseAfterWrites(uint16_t p_code, std::string p_reason) {
        if (_ended) return;
        _closeReason = websocket::close_reason(static_cast<websocket::close_code>(p_code), p_reason);
        _closeRequested = true;
        WriteNext();
    }

    // End comes first, so handlers that complete because of the closed socket or the cancelled
    // timer find _ended set and start nothing new. Socket errors are ignored since the peer may
    // already be gone. Calling it twice is harmless.
    void Drop() {
        End();
        beast::error_code ignored;
        beast::get_lowest_layer(_ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(_ws).socket().close(ignored);
        _timer.cancel();
    }

  private:
    struct Queued {
        Outgoing outgoing;
        bool waited;
    };

    // Nothing is kept for a connection that ended, but the reply being written (its bytes are in use)
    // and the frame being read (freed when the read fails, as it does once the socket is closed).
    void End() {
        _ended = true;
        // _writing is also true while a delayed reply waits for its timer, so that front entry is
        // kept as well. Its bytes stay in the count for as long as it is held.
        const bool keepFront = _writing && !_outbox.empty();
        _outbox.erase(keepFront ? std::next(_outbox.begin()) : _outbox.begin(), _outbox.end());
        _outboxBytes = keepFront ? _outbox.front().outgoing.text.size() : 0;
    }

    void OnTls(beast::error_code p_ec) {
        // Returning without starting another operation releases the last shared_ptr to the
        // connection, which destroys it and closes the socket. The failure paths of the handshake
        // and of the accept work the same way.
        if (p_ec) return;
        http::async_read(
            _ws.next_layer(), _handshakeBuffer, _handshake,
            [self = shared_from_this()](beast::error_code ec, size_t) { self->OnHandshake(ec); });
    }

    // An upgrade opens the socket; any other request on this port is a connectivity probe, answered
    // "ok" so that a game pointed at this server finds its connection here.
    void OnHandshake(beast::error_code p_ec) {
        if (p_ec) return;
        if (!websocket::is_upgrade(_handshake)) return AnswerProbe();
        // The WebSocket stream has timeouts of its own, set on the next line. The 10 second
        // deadline from Run would otherwise still be in force and end a healthy connection.
        beast::get_lowest_layer(_ws).expires_never();
        _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
        _ws.read_message_max(kMaxFrameBytes);
        // Takes the request already read, because the upgrade has been consumed from the stream
        // and cannot be read from it again.
        _ws.async_accept(_handshake,
                         [self = shared_from_this()](beast::error_code ec) { self->OnAccepted(ec); });
    }

    void AnswerProbe() {
        // Shared with the completion handler because async_write only refers to the message, which
        // must outlive this function.
        auto answer =
            std::make_shared<http::response<http::string_body>>(http::status::ok, _handshake.version());
        answer->set(http::field::content_type, "text/plain");
        answer->keep_alive(false);
        answer->body() = "ok";
        // Sets the content length from the body, so it has to follow the assignment of the body.
        answer->prepare_payload();
        http::async_write(
            _ws.next_layer(), *answer, [self = shared_from_this(), answer](beast::error_code, size_t) {
                // The TLS shutdown tells the client that the answer is complete before the TCP
                // link goes.
                self->_ws.next_layer().async_shutdown([self](beast::error_code) { self->Drop(); });
            });
    }

    void OnAccepted(beast::error_code p_ec) {
        if (p_ec) return;
        _open = true;
        Read();
        // Texts may have been queued while the handshake was still running, as Push reaches those
        // connections too; nothing else would start writing them.
        WriteNext();
    }

    void Read() {
        _ws.async_read(_inbox,
                       [self = shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    // A frame over the limit fails the read unread, and the stream closes with "message too big".
    void OnRead(beast::error_code p_ec) {
        if (p_ec) {
            _inbox.clear();
            _inbox.shrink_to_fit();
            return End();
        }
        std::string text = beast::buffers_to_string(_inbox.data());
        // The text was copied out above, so the buffer can be emptied for the next message.
        // Without this, the next read would append to the old one.
        _inbox.consume(_inbox.size());
        std::optional<Outgoing> reply = _processor.Handle(_state, text);
        // A cut takes effect as the request is read, not behind the replies still waiting (a delayed
        // one): no later request on this link may reach the processor, as none would cross a real cut.
        if (reply && reply->CutsLink()) return Drop();
        // Deliver posts its work to the io_context, so the pushes are queued after this handler
        // has returned. A sender that is also a receiver therefore gets its own reply first.
        if (reply && !reply->pushes.empty()) _deliver(std::move(reply->pushes));
        if (reply) Enqueue(std::move(*reply));
        // The next read starts only now, which is what keeps the messages of one connection in
        // order and at most one read pending.
        Read();
    }

    // The only place that starts a write, delay or close. It can be called at any moment on the
    // I/O thread: it does nothing before the upgrade, during a write or after the end. Each
    // finished write calls it again until the queue is empty.
    void WriteNext() {
        if (!_open || _writing || _ended) return;
        if (_outbox.empty()) {
            if (_closeRequested) Close();
            return;
        }
        Queued& next = _outbox.front();
        _writing = true;
        // A delayed reply passes here twice: first to start the timer, then, with waited set, to
        // be written. _writing stays true in between, so nothing overtakes it: behind a reply
        // delayed by 200 ms, an undelayed one also waits those 200 ms.
        if (!next.waited && next.outgoing.delay.count() > 0) {
            next.waited = true;
            _timer.expires_after(next.outgoing.delay);
            _timer.async_wait([self = shared_from_this()](beast::error_code) {
                self->_writing = false;
                self->WriteNext();
            });
            return;
        }
        _ws.text(true);
        // The buffer refers to the text inside the queue entry, so that entry must stay in place
        // until the handler runs.
        _ws.async_write(asio::buffer(next.outgoing.text),
                        [self = shared_from_this()](beast::error_code ec, size_t) {
                            self->_writing = false;
                            if (ec) return self->Drop();
                            if (self->_outbox.empty()) return;  // ended while writing
                            // Copied before pop_front destroys the entry it belongs to.
                            const Outgoing::E_Then then = self->_outbox.front().outgoing.then;
                            self->_outboxBytes -= self->_outbox.front().outgoing.text.size();
                            self->_outbox.pop_front();
                            if (then != Outgoing::E_Then::Stay) return self->Finish(then);
                            self->WriteNext();
                        });
    }

    // What follows a written reply: the link cut, or a close after what is queued.
    void Finish(Outgoing::E_Then p_then) {
        if (p_then == Outgoing::E_Then::Drop) return Drop();
        // Replies queued behind this one are discarded, so CloseAfterWrites finds an empty queue
        // and closes straight away.
        _outbox.clear();
        _outboxBytes = 0;  // nothing is being written here
        CloseAfterWrites(websocket::close_code::going_away, "chaos");
    }

    void Close() {
        // Marks the connection as ended before the close frame goes out, so no reply can be
        // written after it.
        End();
        _ws.async_close(_closeReason, [self = shared_from_this()](beast::error_code) {});
    }

    websocket::stream<beast::ssl_stream<beast::tcp_stream>> _ws;
    asio::steady_timer _timer;
    RequestProcessor& _processor;
    Deliver _deliver;
    ConnectionState _state;
    beast::flat_buffer _inbox;
    beast::flat_buffer _handshakeBuffer;
    http::request<http::string_body> _handshake;
    // A deque because push_back leaves references to its elements valid: replies are added while
    // the front one is being written from its own storage.
    std::deque<Queued> _outbox;
    size_t _outboxBytes = 0;
    websocket::close_reason _closeReason;
    bool _open = false;
    bool _writing = false;
    bool _closeRequested = false;
    bool _ended = false;
};

// Each step runs only if those before it succeeded, so ec holds the first failure and the message
// names it. Port 0 lets the system choose; the port functions of GameServer then tell which one it
// was.
tcp::acceptor Listen(asio::io_context& p_io, uint16_t p_port) {
    tcp::acceptor acceptor(p_io);
    tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), p_port);
    beast::error_code ec;
    acceptor.open(endpoint.protocol(), ec);
    // Has to precede bind to have an effect. It lets a fixed port be taken again soon after a
    // restart, while old connections still linger.
    if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(p_port) + ": " +
                                 ec.message());
    return acceptor;
}

}  // namespace

struct GameServer::Impl {
    // The order of these members matters: the processor is built from options and the certificates
    // come from the processor.
    GameServerOptions options;
    RequestProcessor processor;
    TestCertificates certificates;
    ssl::context tls{ssl::context::tls_server};
    ContentHost content;
    // Declared after the processor, the TLS context and the content, so it is destroyed before
    // them. Destroying it releases the handlers still pending, and with them connections that
    // refer to the processor.
    asio::io_context io;
    std::optional<tcp::acceptor> wsAcceptor, httpAcceptor, httpsAcceptor;
    // Weak, so the list keeps no connection alive. A connection lives as long as one of its
    // pending handlers holds it.
    std::vector<std::weak_ptr<Connection>> connections;  // I/O thread only
    std::thread thread;
    bool started = false;

    explicit Impl(GameServerOptions p_options)
        : options(std::move(p_options)),
          processor(options.signingConstant, options.requireAuth, options.databaseFile, options.clockOffset),
          certificates(processor.Certificates(options.certificateNames)),
          content(options.dataDir) {
        // The same context serves the WebSocket port and the HTTPS content port.
        tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3);
        tls.use_certificate_chain(asio::buffer(certificates.serverCertPem));
        tls.use_private_key(asio::buffer(certificates.serverKeyPem), ssl::context::pem);
    }

    void AcceptWebSockets() {
        wsAcceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
            if (ec) return;
            // Ended connections are removed before the count, so that they take no place under the
            // limit. With 256 still alive, the next socket is closed at once and accepting goes
            // on.
            std::erase_if(connections, [](const std::weak_ptr<Connection>& c) { return c.expired(); });
            if (connections.size() >= kMaxConnections) {
                beast::error_code ignored;
                socket.close(ignored);
                return AcceptWebSockets();
            }
            auto connection =
                std::make_shared<Connection>(std::move(socket), tls, processor,
                                             [this](std::vector<std::pair<int64_t, std::string>> p_pushes) {
                                                 Deliver(std::move(p_pushes));
                                             });
            connections.push_back(connection);
            connection->Run();
            AcceptWebSockets();
        });
    }

    // Each message goes to every open connection of its account, after the replies queued there.
    void Deliver(std::vector<std::pair<int64_t, std::string>> p_pushes) {
        ForEachConnection([p_pushes = std::move(p_pushes)](Connection& c) {
            for (const auto& [userId, text] : p_pushes) {
                // UserId gives 0 for a connection that has not authenticated, so a push addressed
                // to 0 would reach all of those. An account connected twice gets the message on
                // both links.
                if (userId != 0 && c.UserId() == userId) c.Enqueue({text});
            }
        });
    }

    // A sum over the connections, taken on the I/O thread.
    template <class F>
    size_t SumOverConnections(F p_count) {
        // Without a running I/O thread the posted work would not be executed and the wait below
        // would not end. For the same reason this must not be called from the I/O thread itself.
        if (!started) return 0;
        std::promise<size_t> sum;
        auto result = sum.get_future();
        // sum can be captured by reference because the caller stays blocked in get until the value
        // is set.
        asio::post(io, [this, &sum, p_count] {
            size_t total = 0;
            for (auto& weak : connections) {
                if (auto connection = weak.lock()) total += p_count(*connection);
            }
            sum.set_value(total);
        });
        return result.get();
    }

    template <class F>
    void ForEachConnection(F p_action) {
        // Runs later on the I/O thread while the caller goes on, so p_action must own what it
        // uses; the callers capture by value. Expired entries are passed over.
        asio::post(io, [this, p_action] {
            for (auto& weak : connections) {
                if (auto connection = weak.lock()) p_action(*connection);
            }
        });
    }
};

GameServer::GameServer(GameServerOptions p_options) : _impl(std::make_unique<Impl>(std::move(p_options))) {}

// Stop joins the thread; destroying a std::thread that is still joinable would terminate the
// program.
GameServer::~GameServer() { Stop(); }

void GameServer::Start() {
    if (_impl->started) return;
    // Written before a port is bound, so a path that cannot be written fails the start with
    // nothing listening.
    if (!_impl->options.caFile.empty() && !_impl->certificates.WriteCaFile(_impl->options.caFile)) {
        throw std::runtime_error("cannot write the CA file " + _impl->options.caFile);
    }
    _impl->wsAcceptor.emplace(Listen(_impl->io, _impl->options.port));
    _impl->httpAcceptor.emplace(Listen(_impl->io, _impl->options.httpPort));
    _impl->httpsAcceptor.emplace(Listen(_impl->io, _impl->options.httpsPort));
    _impl->AcceptWebSockets();
    ServeHttp(*_impl->httpAcceptor, nullptr, _impl->content);
    ServeHttp(*_impl->httpsAcceptor, &_impl->tls, _impl->content);
    _impl->started = true;
    // Started last: the accepts above are already pending, which gives run work to wait for, and
    // until here no other thread touches the connections.
    _impl->thread = std::thread([io = &_impl->io] { io->run(); });
}

void GameServer::Stop() {
    if (!_impl->started) return;
    // Makes run return without waiting for pending operations, so queued replies may stay unsent.
    _impl->io.stop();
    _impl->thread.join();
    _impl->started = false;
}

// Asks the socket rather than the options, which may hold 0 for a free port. Gives 0 before Start
// has bound it.
uint16_t GameServer::Port() const {
    return _impl->wsAcceptor ? _impl->wsAcceptor->local_endpoint().port() : 0;
}

uint16_t GameServer::HttpPort() const {
    return _impl->httpAcceptor ? _impl->httpAcceptor->local_endpoint().port() : 0;
}

uint16_t GameServer::HttpsPort() const {
    return _impl->httpsAcceptor ? _impl->httpsAcceptor->local_endpoint().port() : 0;
}

const std::string& GameServer::CaPem() const { return _impl->certificates.caPem; }

const std::string& GameServer::CaFile() const { return _impl->options.caFile; }

void GameServer::Script(const std::string& p_endPoint, ScriptedReply p_reply) {
    _impl->processor.Script(p_endPoint, std::move(p_reply));
}

void GameServer::ScriptReply(const std::string& p_endPoint, Json p_payload) {
    ScriptedReply reply;
    reply.payload = std::move(p_payload);
    Script(p_endPoint, std::move(reply));
}

void GameServer::ScriptError(const std::string& p_endPoint, const std::string& p_code) {
    ScriptedReply reply;
    reply.kind = ScriptedReply::E_Kind::Error;
    reply.error = p_code;
    Script(p_endPoint, std::move(reply));
}

// The kind stays Merge with an empty payload, so the request is processed and answered as usual,
// only later.
void GameServer::DelayNextReply(const std::string& p_endPoint, std::chrono::milliseconds p_delay) {
    ScriptedReply reply;
    reply.delay = p_delay;
    Script(p_endPoint, std::move(reply));
}

void GameServer::SwallowNextReply(const std::string& p_endPoint) {
    ScriptedReply reply;
    reply.kind = ScriptedReply::E_Kind::Swallow;
    Script(p_endPoint, std::move(reply));
}

void GameServer::SetRequireAuth(bool p_required) { _impl->processor.SetRequireAuth(p_required); }

void GameServer::SetAuthReply(int p_updateAvailable, int p_cmp, std::optional<int> p_cmpPersonalized) {
    _impl->processor.SetAuthReply({p_updateAvailable, p_cmp, p_cmpPersonalized});
}

void GameServer::EditEvents(const std::function<void(EventState&)>& p_edit) {
    _impl->processor.EditEvents(p_edit);
}

void GameServer::SetProfileAwards(int64_t p_userId, ProfileAwards p_awards) {
    _impl->processor.SetProfileAwards(p_userId, std::move(p_awards));
}

void GameServer::OfferRecoverableAccount(const std::string& p_deviceId, Json p_account) {
    _impl->processor.OfferRecoverableAccount(p_deviceId, std::move(p_account));
}

void GameServer::DeleteAccount(int64_t p_userId) { _impl->processor.DeleteAccount(p_userId); }

void GameServer::LinkPlatformAccount(const std::string& p_provider, const std::string& p_id,
                                     int64_t p_userId) {
    _impl->processor.LinkPlatformAccount(p_provider, p_id, p_userId);
}

void GameServer::SetChaos(std::optional<ChaosOptions> p_chaos) { _impl->processor.SetChaos(p_chaos); }

void GameServer::CloseConnections(uint16_t p_code, const std::string& p_reason) {
    _impl->ForEachConnection([p_code, p_reason](Connection& c) { c.CloseAfterWrites(p_code, p_reason); });
}

// Replies still queued are thrown away, so a text pushed just before may not arrive.
void GameServer::DropConnections() {
    _impl->ForEachConnection([](Connection& c) { c.Drop(); });
}

// Goes to connections that have not authenticated as well. One still in its handshake keeps the
// text until the upgrade is accepted.
void GameServer::Push(const std::string& p_text) {
    _impl->ForEachConnection([p_text](Connection& c) { c.Enqueue({p_text}); });
}

// The processor runs on the caller's thread here, while the pushes are posted to the I/O thread
// and may arrive after this returns. Only the text is handed back: with no link to act on, the
// reply's delay and its cut or close are not carried out.
std::string GameServer::HandleAs(ConnectionState& io_connection, const std::string& p_raw) {
    std::optional<Outgoing> reply = _impl->processor.Handle(io_connection, p_raw);
    if (!reply) return {};
    if (!reply->pushes.empty()) _impl->Deliver(std::move(reply->pushes));
    return reply->text;
}

void GameServer::AutoKickClubMember(int64_t p_userId, int64_t p_days) {
    _impl->Deliver(_impl->processor.AutoKickClubMember(p_userId, p_days));
}

// Blocks until the I/O thread has counted. Connections still in their handshake and those already
// closing are left out.
size_t GameServer::OpenConnections() const {
    return _impl->SumOverConnections([](const Connection& c) { return c.IsOpen() ? 1 : 0; });
}

size_t GameServer::BufferedBytes() const {
    return _impl->SumOverConnections([](const Connection& c) { return c.BufferedBytes(); });
}

void GameServer::SetClockOffset(std::chrono::seconds p_offset) { _impl->processor.SetClockOffset(p_offset); }

std::chrono::seconds GameServer::ClockOffset() const { return _impl->processor.ClockOffset(); }

std::vector<std::string> GameServer::ReceivedTexts() const { return _impl->processor.ReceivedTexts(); }
size_t GameServer::ReceivedCount() const { return _impl->processor.ReceivedCount(); }

std::vector<Violation> GameServer::Violations() const { return _impl->processor.Violations(); }

std::optional<Account> GameServer::FindAccount(int64_t p_userId) const {
    return _impl->processor.FindAccount(p_userId);
}

void GameServer::SetProbeMode(E_ProbeMode p_mode) { _impl->content.SetProbeMode(p_mode); }

void GameServer::SetContentMissing(bool p_missing) { _impl->content.SetContentMissing(p_missing); }

void GameServer::SetHttpStalled(bool p_stalled) { _impl->content.SetStalled(p_stalled); }

void GameServer::SetContent(const std::string& p_path, std::string p_body) {
    _impl->content.SetContent(p_path, std::move(p_body));
}

}  // namespace gridlark::testserver
