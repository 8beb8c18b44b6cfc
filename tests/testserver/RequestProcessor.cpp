/*
 * Takes a request text to its reply while keeping accounts, platform links and clubs in step with
 * the database. Handle checks and records the text, draws the chaos roll, lets Apply run the end
 * point and Store write the changes, and passes the reply through Mischief. The public methods
 * defined here lock one non-recursive mutex, and the private helpers count on it being held, so a
 * public method must not call another one.
 */
#include "RequestProcessor.h"

#include <iostream>

#include "PlatformLinkTable.h"

namespace gridlark::testserver {

namespace {

// Writes compact JSON with non-ASCII characters left as they are. Invalid UTF-8 is replaced,
// because the default error handler would throw while a reply is being built.
std::string Serialize(const Json& p_reply) {
    return p_reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// What the received list and the violations keep of a refused text: enough to read, not a hostile
// client's megabytes.
constexpr size_t kKeptOfRefused = 4096;
std::string KeptOfRefused(const std::string& p_raw) {
    // The cut counts bytes, so a kept text is at most 4096 + 3 = 4099 bytes long.
    return p_raw.size() <= kKeptOfRefused ? p_raw : p_raw.substr(0, kKeptOfRefused) + "...";
}

}  // namespace

// The id may be empty, when none could be read from the request.
std::string ErrorReply(const std::string& p_code, const std::string& p_requestId) {
    return Serialize(Json{{"response", "error"}, {"error", p_code}, {"request_id", p_requestId}});
}

RequestProcessor::RequestProcessor(std::string p_signingConstant, bool p_requireAuth,
                                   const std::string& p_databasePath, std::chrono::seconds p_clockOffset)
    : _signingConstant(std::move(p_signingConstant)), _store(p_databasePath) {
    // Comes before the first call of Now() below, which supplies the time the world is set up
    // with.
    _clock.SetOffset(p_clockOffset);
    _world.accounts = _store.LoadAccounts();
    _world.nextUserId = _store.NextUserId();
    _world.platformLinks = LoadPlatformLinks(_store);
    _world.clubs = LoadClubWorld(_store);
    _world.requireAuth = p_requireAuth;
    AddAccountEndPoints(_endPoints);
    AddReportEndPoints(_endPoints);
    AddAccountLinkEndPoints(_endPoints);
    AddEventEndPoints(_endPoints);
    AddClubEndPoints(_endPoints);
    AddDailyEndPoints(_endPoints);
    AddProfileEndPoints(_endPoints);
    AddRoadmapEndPoints(_endPoints);
    AddRankingEndPoints(_endPoints);
    _world.now = _clock.Now();
    AddRankingPlayers(_world);
    // Signer 0 stands for no account. Anything the set-up marked as changed is written before the
    // first request; if nothing is marked, this does nothing.
    Store({}, 0);
}

std::vector<std::pair<int64_t, std::string>> RequestProcessor::AutoKickClubMember(int64_t p_userId,
                                                                                  int64_t p_days) {
    std::lock_guard lock(_mutex);
    _world.now = _clock.Now();
    std::vector<std::pair<int64_t, std::string>> pushes;
    for (auto& [userId, message] : AutoKick(_world, p_userId, p_days))
        pushes.emplace_back(userId, Serialize(message));
    // Passing the member as signer puts that account among the changed ones, so Store does not
    // return early and the club world is written too.
    Store({}, p_userId);
    return pushes;
}

std::optional<Outgoing> RequestProcessor::Handle(ConnectionState& io_connection, const std::string& p_raw) {
    std::lock_guard lock(_mutex);
    // The lookup returns a pointer into _endPoints, which keeps the key list alive through the
    // check. An unknown name gives nullptr and so request_not_found.
    CheckedRequest request = CheckRequest(p_raw, _signingConstant, [&](const std::string& p_name) {
        auto found = _endPoints.find(p_name);
        return found == _endPoints.end() ? nullptr : &found->second.keys;
    });
    // Must come before Refuse and Apply, which copy _received.back() into a violation.
    _received.push_back(request.Passed() ? p_raw : KeptOfRefused(p_raw));
    if (!request.Passed()) return Refuse(request, request.error, request.detail);
    // One draw from 0 to 99 decides the fate of the request here and in Mischief. Without chaos
    // the roll is 100. Refused requests return earlier and use up no random number.
    _roll = _chaos ? std::uniform_int_distribution<int>(0, 99)(_random) : 100;
    // A lost request is cut off before Apply, so the world stays unchanged; Mischief's drop cuts
    // the link after the change is stored.
    if (_roll < (_chaos ? _chaos->lose : 0)) return Outgoing{{}, {}, Outgoing::E_Then::Drop};
    return Mischief(Apply(io_connection, request));
}

std::optional<Outgoing> RequestProcessor::Apply(ConnectionState& io_connection,
                                                const CheckedRequest& p_request) {
    // at() finds its entry because CheckRequest has already refused unknown names.
    const EndPointDef& endPoint = _endPoints.at(p_request.endPoint);
    _world.now = _clock.Now();
    // Both records of change start empty for each request, so Store writes what this one touched
    // and not leftovers.
    _world.changed.clear();
    _world.platformLinksChanged = false;
    Account* account = endPoint.beforeAuth ? nullptr : AccountFor(io_connection);
    if (!endPoint.beforeAuth && account == nullptr) {
        return Refuse(p_request, "authentication_failure",
                      "sent before a valid user_auth on this connection");
    }
    // The signature covers the request's bytes, so a text sent again carries the same one and is
    // not applied twice. End points that run before authentication have no account here and skip
    // this test.
    if (account != nullptr && account->answeredSignatures.contains(p_request.signature)) {
        return Outgoing{
            Serialize(Json{{"response", "already_processed"}, {"request_id", p_request.requestId}})};
    }

    // Taken after the authentication and repeat checks, so a request that fails them does not use
    // up a scripted reply.
    std::optional<ScriptedReply> script = NextScript(p_request.endPoint);
    std::chrono::milliseconds delay = script ? script->delay : std::chrono::milliseconds(0);
    // A scripted error returns before the handler runs and before the signature is remembered, so
    // the same text can still be applied later.
    if (script && script->kind == ScriptedReply::E_Kind::Error) {
        return Outgoing{ErrorReply(script->error, p_request.requestId), delay};
    }
    EndPointContext context{_world, io_connection, p_request.body, account};
    EndPointOutcome outcome = endPoint.handle(context);
    if (!outcome.error.empty()) {
        // A wrong token is an answer; a value the end point cannot apply is a malformed request.
        if (outcome.error == "invalid_value")
            _violations.push_back({_received.back(), outcome.error, "a value the end point cannot apply"});
        return Outgoing{ErrorReply(outcome.error, p_request.requestId), delay};
    }
    // Reached only when the handler reported no error, so a request answered with one may be sent
    // again unchanged.
    if (account != nullptr) account->answeredSignatures.insert(p_request.signature);
    // A failed Store reloads _world.accounts, so account must not be used after it returns false.
    if (!Store(p_request.signature, account ? account->userId : 0))
        return Outgoing{ErrorReply("server_error", p_request.requestId), delay};
    // The change is already stored at this point: the client hears nothing, and a signed-in client
    // that repeats the text gets already_processed.
    if (script && script->kind == ScriptedReply::E_Kind::Swallow) return std::nullopt;

    Json reply{{"response", p_request.endPoint}, {"request_id", p_request.requestId}};
    // Later writers win: the end point's payload can replace the two standard keys, and the script
    // can replace both. A null in the script removes the key, so {"a":null,"b":2} over
    // {"a":1,"b":1} leaves b as 2 and no a.
    for (auto& [key, value] : outcome.payload.items()) reply[key] = value;
    if (script) {
        for (auto& [key, value] : script->payload.items()) {
            if (value.is_null()) {
                reply.erase(key);
            } else {
                reply[key] = value;
            }
        }
    }
    Outgoing outgoing{Serialize(reply), delay};
    for (auto& [userId, message] : outcome.pushes) outgoing.pushes.emplace_back(userId, Serialize(message));
    return outgoing;
}

bool RequestProcessor::Store(const std::string& p_signature, int64_t p_signer) {
    if (p_signer != 0) _world.changed.insert(p_signer);
    // With neither accounts nor links marked there is no transaction at all, and club changes
    // alone do not start one. Callers must mark something or name a signer.
    if (_world.changed.empty() && !_world.platformLinksChanged) return true;
    try {
        _store.Begin();
        if (_world.platformLinksChanged) SavePlatformLinks(_store, _world.platformLinks);
        for (int64_t userId : _world.changed) {
            // A changed id may no longer have an account, and is then skipped. The signature goes
            // with the signer's account alone, as the others did not send the request.
            if (Account* account = _world.Find(userId))
                _store.Save(*account, userId == p_signer ? p_signature : std::string());
        }
        StoreClubWorld(_store, _world.clubs);
        _store.Commit();
        return true;
    } catch (const std::runtime_error& error) {
        std::cerr << "gridlark-testserver: a change was not stored, the request is refused: " << error.what()
                  << "\n";
        // The transaction is undone first, then memory is read back, so that neither keeps half of
        // the change. The reload also drops the signature Apply had just added, and the client can
        // try again.
        _store.Rollback();
        _world.accounts = _store.LoadAccounts();
        _world.platformLinks = LoadPlatformLinks(_store);
        _world.clubs = LoadClubWorld(_store);
        return false;
    }
}

std::optional<Outgoing> RequestProcessor::Mischief(std::optional<Outgoing> p_reply) {
    if (!_chaos || !p_reply) return p_reply;
    // Starts at the lose share because Handle has already dealt with rolls below it. With lose 10,
    // drop 5, swallow 5, delay 20 and close 10, rolls 10-14 drop, 15-19 swallow, 20-39 delay,
    // 40-49 close, and 50-99 leave the reply alone.
    int bound = _chaos->lose;
    if (_roll < (bound += _chaos->drop)) return Outgoing{{}, {}, Outgoing::E_Then::Drop};
    if (_roll < (bound += _chaos->swallow)) return std::nullopt;
    if (_roll < (bound += _chaos->delay)) {
        // Adds to a scripted delay instead of replacing it. The distribution needs longestDelay to
        // be at least 1 ms, and takes a further random number.
        p_reply->delay += std::chrono::milliseconds(
            std::uniform_int_distribution<int64_t>(1, _chaos->longestDelay.count())(_random));
    } else if (_roll < bound + _chaos->close) {
        p_reply->then = Outgoing::E_Then::Close;
    }
    return p_reply;
}

Outgoing RequestProcessor::Refuse(const CheckedRequest& p_request, std::string p_error,
                                  std::string p_detail) {
    // The error code is copied, not moved, because the reply below still needs it.
    _violations.push_back({_received.back(), p_error, std::move(p_detail)});
    return Outgoing{ErrorReply(p_error, p_request.requestId)};
}

// With the authentication check switched off, a connection without user_auth acts as one guest account.
Account* RequestProcessor::AccountFor(const ConnectionState& p_connection) {
    if (p_connection.userId) return _world.Find(*p_connection.userId);
    if (_world.requireAuth) return nullptr;
    if (!_guestUserId) {
        _world.now = _clock.Now();
        Account& guest = _world.CreateAccount();
        guest.username = "Guest";
        _guestUserId = guest.userId;
    }
    return _world.Find(*_guestUserId);
}

// Scripted replies are served in the order they were added, one per request; an empty queue means
// the normal reply.
std::optional<ScriptedReply> RequestProcessor::NextScript(const std::string& p_endPoint) {
    auto found = _scripts.find(p_endPoint);
    if (found == _scripts.end() || found->second.empty()) return std::nullopt;
    ScriptedReply next = std::move(found->second.front());
    found->second.pop_front();
    return next;
}

void RequestProcessor::Script(const std::string& p_endPoint, ScriptedReply p_reply) {
    std::lock_guard lock(_mutex);
    _scripts[p_endPoint].push_back(std::move(p_reply));
}

void RequestProcessor::SetChaos(std::optional<ChaosOptions> p_chaos) {
    std::lock_guard lock(_mutex);
    _chaos = p_chaos;
    // Reseeding restarts the sequence, so the same seed and the same run of requests draw the same
    // mischief again.
    if (_chaos) _random.seed(_chaos->seed);
}

void RequestProcessor::SetRequireAuth(bool p_required) {
    std::lock_guard lock(_mutex);
    _world.requireAuth = p_required;
}

void RequestProcessor::EditEvents(const std::function<void(EventState&)>& p_edit) {
    std::lock_guard lock(_mutex);
    // The callback runs with the mutex held, so it must not call a method of this class that locks
    // it.
    p_edit(_world.events);
}

void RequestProcessor::SetProfileAwards(int64_t p_userId, ProfileAwards p_awards) {
    std::lock_guard lock(_mutex);
    _world.profileAwards[p_userId] = std::move(p_awards);
}

void RequestProcessor::SetAuthReply(AuthReplyFlags p_flags) {
    std::lock_guard lock(_mutex);
    _world.auth = p_flags;
}

void RequestProcessor::OfferRecoverableAccount(const std::string& p_deviceId, Json p_account) {
    std::lock_guard lock(_mutex);
    _world.recoverableByDevice[p_deviceId] = std::move(p_account);
}

void RequestProcessor::DeleteAccount(int64_t p_userId) {
    std::lock_guard lock(_mutex);
    _world.accounts.erase(p_userId);
    // Erased from the database as well; otherwise the reload after a failed Store would bring the
    // account back.
    _store.Delete(p_userId);
}

void RequestProcessor::LinkPlatformAccount(const std::string& p_provider, const std::string& p_id,
                                           int64_t p_userId) {
    std::lock_guard lock(_mutex);
    _world.platformLinks[p_provider + ":" + p_id] = p_userId;
    // Without this flag Store would find nothing to do, since signer 0 marks no account.
    _world.platformLinksChanged = true;
    Store({}, 0);
}

TestCertificates RequestProcessor::Certificates(const std::vector<std::string>& p_names) {
    std::lock_guard lock(_mutex);
    return _store.Certificates(p_names);
}

std::vector<std::string> RequestProcessor::ReceivedTexts() const {
    std::lock_guard lock(_mutex);
    // Returns a copy made under the lock, so the caller's list does not change while requests keep
    // arriving.
    return _received;
}

size_t RequestProcessor::ReceivedCount() const {
    std::lock_guard lock(_mutex);
    return _received.size();
}

std::vector<Violation> RequestProcessor::Violations() const {
    std::lock_guard lock(_mutex);
    return _violations;
}

// Hands out a copy instead of a pointer, because a deletion or a reload in Store could remove the
// account once the lock is released.
std::optional<Account> RequestProcessor::FindAccount(int64_t p_userId) const {
    std::lock_guard lock(_mutex);
    auto found = _world.accounts.find(p_userId);
    if (found == _world.accounts.end()) return std::nullopt;
    return found->second;
}

}  // namespace gridlark::testserver
