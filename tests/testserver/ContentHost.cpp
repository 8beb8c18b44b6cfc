/*
 * Answers HTTP and HTTPS requests for translation tables, roadmap pictures and a probe path, with
 * switches to make it fail, miss content or stall. ServeHttp starts an accept loop that gives each
 * connection its own session; the session reads a request, asks ContentHost::Answer, writes the
 * result and reads again while the connection is kept alive. The switches and the set content are
 * shared by all sessions under one mutex, so a change counts from the next answer. Pending
 * handlers hold plain references to the acceptor, TLS context and host, which must outlive them.
 */
#include "ContentHost.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <fstream>
#include <regex>
#include <sstream>

#include "PlaceholderArt.h"
#include "foundation/E_GameLanguage.h"

namespace gridlark::testserver {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// Used with regex_match, so the whole path has to fit: "/json/gridlark/en" and
// "/json/gridlark/pt-BR" do, while a further slash or a dot does not.
const std::regex kTranslation("/json/gridlark/[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,4})?");
const std::regex kArt(
    "/Event_Roadmap/(Backgrounds/[0-9]{2}_[A-Za-z0-9_]+\\.jpg|Medals/[0-9]{2}_[A-Za-z0-9_]+\\.png)");

// The project's own table of a translation path's language code, so that a local start's refresh gets
// the texts the game ships instead of replacing them with another copy; none for a code of no language.
std::optional<std::string> PackagedTable(const std::string& p_path) {
    constexpr std::string_view kPrefix = "/json/gridlark/";
    if (!p_path.starts_with(kPrefix)) return std::nullopt;
    const std::string_view code = std::string_view(p_path).substr(kPrefix.size());
    for (const auto& [language, languageCode] : EnumDescriptions<E_GameLanguage>::table) {
        if (languageCode != code) continue;
        // The path carries the language's code, but the file is named after the language, hence
        // the search through the table. Binary mode keeps the bytes unchanged.
        std::ifstream file(std::string(GRIDLARK_TESTSERVER_ASSETS_DIR) + "/Languages/" +
                               std::string(GameLanguageName(language)) + ".json",
                           std::ios::binary);
        if (!file) return std::nullopt;
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }
    return std::nullopt;
}

std::string ContentTypeOf(const std::string& p_path) {
    if (p_path.ends_with(".jpg")) return "image/jpeg";
    if (p_path.ends_with(".png")) return "image/png";
    // Translation paths have no extension, so they end up here.
    return "application/json";
}

// Each pending operation holds a shared pointer to the session, which is destroyed, closing its
// socket, once no operation is left. It must therefore be created with make_shared, and Run called
// only after construction.
template <class Stream>
class HttpSession : public std::enable_shared_from_this<HttpSession<Stream>> {
  public:
    template <class... A>
    HttpSession(ContentHost& p_host, A&&... p_stream)
        : _host(p_host), _stream(std::forward<A>(p_stream)...) {}

    void Run() {
        // Decided at compile time, because a plain tcp_stream has no async_handshake to compile
        // against.
        if constexpr (std::is_same_v<Stream, beast::tcp_stream>) {
            Read();
        } else {
            // The deadline belongs to the TCP layer under TLS. A client that does not finish the
            // handshake in 10 seconds gets an error here, and the session ends.
            beast::get_lowest_layer(_stream).expires_after(std::chrono::seconds(10));
            _stream.async_handshake(asio::ssl::stream_base::server,
                                    [self = this->shared_from_this()](beast::error_code ec) {
                                        if (!ec) self->Read();
                                    });
        }
    }

  private:
    void Read(bool p_bounded = true) {
        // Starts from an empty request so nothing of the previous one remains. The buffer is kept,
        // as it may already hold the start of the next request.
        _request = {};
        if (p_bounded) {
            beast::get_lowest_layer(_stream).expires_after(std::chrono::seconds(30));
        } else {
            // The 30 seconds set by the earlier read would otherwise still run and cut off a
            // stalled connection.
            beast::get_lowest_layer(_stream).expires_never();
        }
        http::async_read(
            _stream, _buffer, _request,
            [self = this->shared_from_this()](beast::error_code ec, size_t) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code p_ec) {
        // A closed connection or a passed deadline starts no further operation, which ends the
        // session.
        if (p_ec) return;
        std::string target(_request.target());
        // The query is cut off, so "/probe?x=1" is looked up as "/probe". Without a question mark
        // find returns npos and the whole target is kept.
        std::optional<ContentAnswer> answer = _host.Answer(target.substr(0, target.find('?')));
        if (!answer) {
            // Stalled: no answer; the pending read keeps the connection until the client gives up.
            return Read(false);
        }
        _response = {};
        // The version goes in before keep_alive, which sets the Connection header according to it.
        _response.version(_request.version());
        _response.result(answer->status);
        _response.set(http::field::content_type, answer->contentType);
        _response.keep_alive(_request.keep_alive());
        _response.body() = std::move(answer->body);
        // Sets the length header from the body, so it has to come after the body is in place.
        _response.prepare_payload();
        // The response is a member because it must live until the write is done. The next read
        // starts only then, so a new request cannot overwrite an answer still being sent.
        http::async_write(_stream, _response,
                          [self = this->shared_from_this()](beast::error_code ec, size_t) {
                              if (!ec && self->_response.keep_alive()) self->Read();
                          });
    }

    ContentHost& _host;
    Stream _stream;
    beast::flat_buffer _buffer;
    http::request<http::string_body> _request;
    http::response<http::string_body> _response;
};

// Keeps one accept pending and renews it from its own handler. A null p_tls selects plain HTTP.
void Accept(tcp::acceptor& p_acceptor, asio::ssl::context* p_tls, ContentHost& p_host) {
    p_acceptor.async_accept([&p_acceptor, p_tls, &p_host](beast::error_code ec, tcp::socket socket) {
        if (ec) return;  // the server is stopping
        if (p_tls != nullptr) {
            std::make_shared<HttpSession<beast::ssl_stream<beast::tcp_stream>>>(p_host, std::move(socket),
                                                                                *p_tls)
                ->Run();
        } else {
            std::make_shared<HttpSession<beast::tcp_stream>>(p_host, std::move(socket))->Run();
        }
        Accept(p_acceptor, p_tls, p_host);
    });
}

}  // namespace

ContentHost::ContentHost(std::string p_dataDir) : _dataDir(std::move(p_dataDir)) {}

std::optional<ContentAnswer> ContentHost::Answer(const std::string& p_target) const {
    std::lock_guard lock(_mutex);
    // Stalling comes before everything else, the probe included. The missing switch affects only
    // content, and the probe mode only the two probe paths.
    if (_stalled) return std::nullopt;
    if (p_target == "/" || p_target == "/probe") {
        if (_probe == E_ProbeMode::Fail) return ContentAnswer{503, "text/plain", "unavailable"};
        return ContentAnswer{200, "text/plain", "ok"};
    }
    bool known = std::regex_match(p_target, kTranslation) || std::regex_match(p_target, kArt);
    // A path outside both patterns is a 404 even if SetContent was given a body for it.
    std::optional<std::string> body = known && !_missing ? Lookup(p_target) : std::nullopt;
    if (!body) return ContentAnswer{404, "text/plain", "not found"};
    return ContentAnswer{200, ContentTypeOf(p_target), std::move(*body)};
}

// Set content first, then a file under the data folder, then the project's own language table, then
// stand-in art; p_path has matched a fixed pattern, so it cannot leave the data folder.
std::optional<std::string> ContentHost::Lookup(const std::string& p_path) const {
    auto found = _content.find(p_path);
    // A body set as an empty string still counts as found and is answered with 200.
    if (found != _content.end()) return found->second;
    // With no data folder the path alone would be opened from the root of the file system, so this
    // step is skipped.
    if (!_dataDir.empty()) {
        std::ifstream file(_dataDir + p_path, std::ios::binary);
        if (file) {
            std::ostringstream bytes;
            bytes << file.rdbuf();
            return bytes.str();
        }
    }
    if (std::optional<std::string> table = PackagedTable(p_path)) return table;
    std::string art = PlaceholderArt(p_path);
    // Empty art means there is none for this path, which Answer turns into a 404.
    if (art.empty()) return std::nullopt;
    return art;
}

void ContentHost::SetProbeMode(E_ProbeMode p_mode) {
    std::lock_guard lock(_mutex);
    _probe = p_mode;
}

void ContentHost::SetContentMissing(bool p_missing) {
    std::lock_guard lock(_mutex);
    _missing = p_missing;
}

// Lifting the stall does not answer requests already held; only one read afterwards gets an
// answer, also on the same connection.
void ContentHost::SetStalled(bool p_stalled) {
    std::lock_guard lock(_mutex);
    _stalled = p_stalled;
}

void ContentHost::SetContent(const std::string& p_path, std::string p_body) {
    std::lock_guard lock(_mutex);
    // Request paths start with a slash, so "json/gridlark/en" is kept as "/json/gridlark/en" to be
    // found by Lookup. Setting a path again replaces its body.
    _content[p_path.starts_with('/') ? p_path : "/" + p_path] = std::move(p_body);
}

// Returns at once; connections are served while the acceptor's io_context runs.
void ServeHttp(tcp::acceptor& p_acceptor, asio::ssl::context* p_tls, ContentHost& p_host) {
    Accept(p_acceptor, p_tls, p_host);
}

}  // namespace gridlark::testserver
