/*
 * Holds the game's single WebSocket connection to its server and keeps a deadline for each request
 * written to it. The static calls reach the running instance through _current, and those that need
 * a connection also require a non-zero _webSocket. Connect opens the socket, Write sends a request
 * and records the awaited answer, and SettleAnswer removes that record. Two routines give up a
 * socket that doesn't open, or doesn't answer, in time. Events from the client come back through
 * the handlers, which skip a socket that is no longer current before they change state and raise
 * the events.
 */
#include "services/WebSocketsManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "foundation/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Paths.h"
#include "services/WssRequest.h"

namespace gridlark {
namespace {

using platform::Log;

// How much of a received text its log line shows.
constexpr size_t kLoggedMessagePrefix = 2048;

// Both environments share the one port setting; only the host differs.
std::string Uri(const std::string& p_host) {
    return fmt::format("wss://{}:{}", p_host, AppSettings::Backend().port);
}

bool IsDevelopment() { return AppSettings::Environment() == E_GameEnvironment::Development; }

// A CA file named by the settings, relative to the data folder unless absolute.
std::string SettingsFile(const std::string& p_file) {
    const std::filesystem::path path(p_file);
    return (path.is_absolute() ? path : platform::Paths::PersistentDataFolder() / path).string();
}

// An added CA is trusted beside the system's in either environment; otherwise Development trusts its
// CA file alone (when it names one) and Production the system trust store.
std::string TrustAnchors() {
    const BackendSettings& backend = AppSettings::Backend();
    // The added file wins even in Development. An empty result means that no CA file is named.
    if (!backend.addedCaFile.empty()) return SettingsFile(backend.addedCaFile);
    if (!IsDevelopment() || backend.developmentCaFile.empty()) return {};
    return SettingsFile(backend.developmentCaFile);
}

// The end of the JSON string that starts at p_at (its opening quote), or npos.
size_t StringEnd(const std::string& p_text, size_t p_at) {
    for (size_t i = p_at + 1; i < p_text.size(); ++i) {
        if (p_text[i] == '\\') {
            // Steps over the escaped character, so an escaped quote doesn't end the string: in
            // "a\"b" the quote at index 3 is passed over and index 5 is returned.
            ++i;
        } else if (p_text[i] == '"') {
            return i;
        }
    }
    return std::string::npos;
}

size_t SkipSpace(const std::string& p_text, size_t p_at) {
    while (p_at < p_text.size() &&
           (p_text[p_at] == ' ' || p_text[p_at] == '\t' || p_text[p_at] == '\n' || p_text[p_at] == '\r')) {
        ++p_at;
    }
    return p_at;
}

// A cut inside a UTF-8 sequence moves back to the sequence's first byte.
size_t CodePointStart(const std::string& p_text, size_t p_at) {
    while (p_at > 0 && (static_cast<unsigned char>(p_text[p_at]) & 0xC0) == 0x80) --p_at;
    // With a two-byte character at 2047 and 2048, a cut at 2048 lands on its second byte and moves
    // back to 2047, so the whole character is left out.
    return p_at;
}

// The text with the value of every member named p_key replaced by "***".
std::string MaskValuesOf(const std::string& p_text, const std::string& p_key) {
    std::string out;
    // Index of the first input byte not yet copied to the output; the text between two masked
    // values is copied unchanged.
    size_t copied = 0;
    for (size_t at = p_text.find(p_key); at != std::string::npos; at = p_text.find(p_key, at + 1)) {
        size_t value = SkipSpace(p_text, at + p_key.size());
        // Without a colon after it, the match is a string value that happens to equal the key, so
        // it stays as it is.
        if (value >= p_text.size() || p_text[value] != ':') continue;
        value = SkipSpace(p_text, value + 1);
        size_t end;
        if (value < p_text.size() && p_text[value] == '"') {
            end = StringEnd(p_text, value);
            // A string that never closes, as in a cut-off prefix, is masked to the end of the
            // text.
            end = end == std::string::npos ? p_text.size() : end + 1;
        } else {
            // A value without quotes, such as a number or null, ends before the next comma or
            // closing bracket, which stays in the output.
            end = p_text.find_first_of(",}]", value);
            if (end == std::string::npos) end = p_text.size();
        }
        // In {"token":"abc","x":1} the value starts at 9 and ends before 14; bytes 0 to 8 are
        // copied, then the mask, and copying resumes at the comma.
        out.append(p_text, copied, value - copied).append("\"***\"");
        copied = end;
        // The loop searches on from at + 1, which is the end of the value, so a key inside a
        // masked value isn't matched.
        at = end - 1;
    }
    return out.append(p_text, copied);
}

// A received text as its log line shows it: masked, and beyond the prefix cut off with its full length.
std::string LogTextOf(const std::string& p_text) {
    if (p_text.size() <= kLoggedMessagePrefix) return MaskAccessTokens(p_text);
    // A token cut off by the prefix is masked to the prefix's end.
    const std::string prefix = p_text.substr(0, CodePointStart(p_text, kLoggedMessagePrefix));
    return fmt::format("{}... ({} bytes)", MaskAccessTokens(prefix), p_text.size());
}

}  // namespace

std::string MaskAccessTokens(const std::string& p_text) {
    std::string masked = p_text;
    // The quotes belong to each key, so "token" doesn't match the tail of "access_token" and each
    // name needs its own entry.
    for (const char* key : {"\"access_token\"", "\"token\"", "\"firebase_token\"", "\"email\""})
        masked = MaskValuesOf(masked, key);
    return masked;
}

WebSocketsManager::WebSocketsManager() { _current = this; }

WebSocketsManager::~WebSocketsManager() {
    // An instance destroyed after a newer one was made must leave the newer one registered.
    if (_current == this) _current = nullptr;
}

std::string WebSocketsManager::DEV_URI() { return Uri(AppSettings::Backend().developmentHost); }
std::string WebSocketsManager::LIVE_URI() { return Uri(AppSettings::Backend().productionHost); }

void WebSocketsManager::ConnectSocket() {
    // Asks for the instance alone, not through WithSocket, because no socket needs to exist before
    // this call.
    if (!_current) {
        Log::Warning("[WSS] No request hub is running; no socket was opened");
        return;
    }
    _current->Connect();
}

void WebSocketsManager::SendRequest(const WssRequest& p_request) {
    WebSocketsManager* self = WithSocket();
    if (!self) {
        Log::Warning("[WSS] No socket; the request was not written");
        return;
    }
    // The empty action marks a wait that may be forgotten as soon as its socket is gone.
    self->Write(p_request, RESPONSE_TIME_OUT, {});
}

void WebSocketsManager::SendInternetRequiredRequest(const WssRequest& p_request,
                                                    std::function<void()> p_TimeOutAction) {
    WebSocketsManager* self = WithSocket();
    if (!self) {
        // Without a socket the time-out action runs at once, inside this call, not after the
        // time-out.
        if (p_TimeOutAction) p_TimeOutAction();
        return;
    }
    self->Write(p_request, INTERNET_REQUIRED_TIME_OUT, std::move(p_TimeOutAction));
}

// Removes the wait whose id and end point both fit the reply, so its action will not run. The
// sleeping routine isn't woken: it wakes at the old deadline, finds nothing due and sleeps until
// the next one.
void WebSocketsManager::SettleAnswer(E_WssEndPoint p_reply, int32_t p_requestId) {
    if (!_current) return;
    std::erase_if(_current->_awaitedAnswers, [&](const AwaitedAnswer& p_awaited) {
        return p_awaited.requestId == p_requestId && ReplyAnswers(p_reply, p_awaited.endPoint);
    });
}

void WebSocketsManager::CloseSocket() {
    if (_current) _current->Close();
}

bool WebSocketsManager::IsConnected() {
    const WebSocketsManager* self = WithSocket();
    return self && self->_client->CurrentSocket() == self->_webSocket && self->_client->IsOpen();
}

int32_t WebSocketsManager::WebSocketStatus() {
    const WebSocketsManager* self = WithSocket();
    return self ? static_cast<int32_t>(self->_client->State()) : 4;
}

platform::SocketId WebSocketsManager::CurrentSocket() {
    const WebSocketsManager* self = WithSocket();
    return self ? self->_webSocket : 0;
}

void WebSocketsManager::Shutdown() {
    // Unlike CloseSocket, this raises no event here and discards the waiting time-out actions
    // without running them.
    if (_current) _current->Drop();
}

// A non-zero _webSocket also tells callers that _client exists: Connect sets the id only after
// making the client, and Drop zeroes it before freeing the client.
WebSocketsManager* WebSocketsManager::WithSocket() {
    return _current && _current->_webSocket != 0 ? _current : nullptr;
}

platform::ServerReachProbe::Target WebSocketsManager::Server() {
    const BackendSettings& backend = AppSettings::Backend();
    return {IsDevelopment() ? backend.developmentHost : backend.productionHost, backend.port};
}

void WebSocketsManager::Connect() {
    const BackendSettings& backend = AppSettings::Backend();
    const platform::ServerReachProbe::Target server = Server();
    const std::string caFile = TrustAnchors();
    // The client is kept across reconnects and rebuilt only when the CA file differs, since the
    // options are passed at construction.
    if (!_client || caFile != _clientCaFile) {
        _client.reset();
        platform::WebSocketOptions options;
        options.caFile = caFile;
        // Only the added CA file is combined with the system store; the development file is used
        // with this flag off.
        options.caFileWithSystemStore = !backend.addedCaFile.empty();
        _client = std::make_unique<platform::WebSocketClient>(
            platform::WebSocketHandlers{
                [this](platform::SocketId p_socket) { OpenHandler(p_socket); },
                [this](platform::SocketId p_socket, const std::string& p_text) {
                    MessageHandler(p_socket, p_text);
                },
                [this](platform::SocketId p_socket, uint16_t p_code, const std::string& p_message) {
                    ClosedHandler(p_socket, p_code, p_message);
                },
                [this](platform::SocketId p_socket, const std::string& p_error) {
                    ErrorHandler(p_socket, p_error);
                }},
            options);
        _clientCaFile = caFile;
    }
    // The new id must be stored before the old waits are forgotten, because ForgetSocketsWaits
    // compares each wait with it.
    _webSocket = _client->Connect(server.host, server.port, "/");
    ForgetSocketsWaits();
    _connectTimeOutHandle.Start(nullptr, C_ConnectTimeOut(), platform::StartMode::Replace);
}

// Needs an existing client; both callers get the instance from WithSocket, which ensures that.
void WebSocketsManager::Write(const WssRequest& p_request, double p_timeOut, std::function<void()> p_action) {
    _client->SendText(p_request.requestMessage);
    const double deadline = platform::Time::time() + p_timeOut;
    _awaitedAnswers.push_back(
        {p_request.requestEndPoint, p_request.requestId, deadline, std::move(p_action), _webSocket});
    // The routine sleeps until the earliest deadline; only an earlier one needs it woken sooner.
    if (!_answerTimeOutHandle.IsRunning() || deadline < _wakeAt)
        _answerTimeOutHandle.Start(nullptr, C_AnswerTimeOuts(), platform::StartMode::Replace);
}

void WebSocketsManager::Close() {
    // A second call finds the id already zero and returns, so OnSocketClosed is raised once per
    // socket.
    if (_webSocket == 0) return;
    _client->Close();
    // Zeroed before ForgetSocketsWaits, which then stops the connect timer and drops the waits
    // that have no action.
    _webSocket = 0;
    ForgetSocketsWaits();
    Log::Info("[WSS] WebSocket Closed");
    OnSocketClosed.Raise();
}

void WebSocketsManager::Drop() {
    // Both routines use _client, so they are stopped before it is freed.
    _connectTimeOutHandle.Kill();
    _answerTimeOutHandle.Kill();
    _awaitedAnswers.clear();
    _webSocket = 0;
    _client.reset();
    _clientCaFile.clear();
}

// Drops waits of other sockets unless they carry an action. After a reconnect from socket 3 to 4,
// a plain request sent on 3 is forgotten, while one with an action stays and still runs it at its
// deadline.
void WebSocketsManager::ForgetSocketsWaits() {
    if (_webSocket == 0) _connectTimeOutHandle.Kill();
    std::erase_if(_awaitedAnswers, [this](const AwaitedAnswer& p_awaited) {
        return p_awaited.socket != _webSocket && !p_awaited.action;
    });
}

platform::Routine WebSocketsManager::C_ConnectTimeOut() {
    co_await platform::Wait::Seconds(RESPONSE_TIME_OUT);
    // The socket is dropped when it reports itself closed.
    if (_webSocket != 0 && !_client->IsOpen()) _client->Close();
}

platform::Routine WebSocketsManager::C_AnswerTimeOuts() {
    // Ends once nothing is awaited; the next Write starts it again. The earliest deadline is
    // looked up on every turn, as waits may have been added or settled during the sleep.
    while (!_awaitedAnswers.empty()) {
        _wakeAt = std::min_element(_awaitedAnswers.begin(), _awaitedAnswers.end(),
                                   [](const AwaitedAnswer& p_a, const AwaitedAnswer& p_b) {
                                       return p_a.deadline < p_b.deadline;
                                   })
                      ->deadline;
        co_await platform::Wait::Seconds(_wakeAt - platform::Time::time());
        ExpireDueAnswers();
    }
}

void WebSocketsManager::ExpireDueAnswers() {
    // A deadline within the scheduler's slack of now counts as reached, as the wait that woke here does.
    const double now = platform::Time::time() + 1e-6;
    // Due waits are moved out of the list before any action runs, so an action may send a new
    // request and change the list. Its later deadline leaves this routine running, and the loop
    // picks it up.
    std::vector<AwaitedAnswer> due;
    for (auto it = _awaitedAnswers.begin(); it != _awaitedAnswers.end();) {
        if (it->deadline <= now) {
            due.push_back(std::move(*it));
            it = _awaitedAnswers.erase(it);
        } else {
            ++it;
        }
    }
    // Only an expired wait of the socket in use gives that socket up; one left over from an
    // earlier socket just runs its action.
    const auto ofThisSocket = std::find_if(due.begin(), due.end(), [this](const AwaitedAnswer& p_awaited) {
        return p_awaited.socket != 0 && p_awaited.socket == _webSocket;
    });
    if (ofThisSocket != due.end()) {
        Log::Warningf("[WSS] No answer to a {} request within its time-out; the socket is given up",
                      WssEndPointName(ofThisSocket->endPoint));
        // The socket is dropped when it reports itself closed.
        _client->Close();
    }
    for (const AwaitedAnswer& awaited : due) {
        if (awaited.action) awaited.action();
    }
}

void WebSocketsManager::OpenHandler(platform::SocketId p_socket) {
    if (!IsCurrent(p_socket)) return;
    _connectTimeOutHandle.Kill();
    Log::Info("[WSS] WebSocket is Open");
    OnSocketOpen.Raise();
}

void WebSocketsManager::MessageHandler(platform::SocketId p_socket, const std::string& p_text) {
    if (!IsCurrent(p_socket)) return;
    // Listeners receive the text unmasked; only the log line is masked and shortened.
    OnWebSocketMessageReceived.Raise(p_text);
    Log::Info("[WSS] MessageReceived : " + LogTextOf(p_text));
}

void WebSocketsManager::ClosedHandler(platform::SocketId p_socket, uint16_t p_code,
                                      const std::string& p_message) {
    if (!IsCurrent(p_socket)) return;
    // The time-out routines close the client but leave the id set, so their closing arrives here
    // and is reported as a lost socket.
    _webSocket = 0;
    ForgetSocketsWaits();
    Log::Infof("[WSS] WebSocket Closed!\nCode: {}\nMessage: {}", p_code, p_message);
    OnSocketLost.Raise();
}

void WebSocketsManager::ErrorHandler(platform::SocketId p_socket, const std::string& p_error) {
    if (!IsCurrent(p_socket)) return;
    // Close raises OnSocketClosed first, so after an error listeners get that event and then
    // OnSocketLost.
    Close();
    Log::Info("[WSS] WebSocket Error: " + p_error);
    OnSocketLost.Raise();
}

}  // namespace gridlark
