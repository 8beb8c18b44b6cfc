#pragma once
// The protocol side of the server: checks a raw request, applies it to the accounts, stores the change
// and builds the reply. Network-free; the connections call Handle in arrival order. Thread-safe.
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GameServer.h"
#include "ServerClock.h"
#include "ServerWorld.h"
#include "WorldStore.h"

namespace gridlark::testserver {

struct Outgoing {
    enum class E_Then : int32_t { Stay = 0, Close = 1, Drop = 2 };
    std::string text;  // empty with Drop: the link is cut when the request is read
    std::chrono::milliseconds delay{0};
    E_Then then = E_Then::Stay;
    // Messages for other players' connections, by account, sent once the reply is queued.
    std::vector<std::pair<int64_t, std::string>> pushes;

    bool CutsLink() const { return text.empty() && then == E_Then::Drop; }
};

class RequestProcessor {
  public:
    // An empty database path keeps the world in memory; a file's world is read back at once. Throws
    // std::runtime_error when the database cannot be opened.
    RequestProcessor(std::string p_signingConstant, bool p_requireAuth,
                     const std::string& p_databasePath = {},
                     std::chrono::seconds p_clockOffset = std::chrono::seconds(0));

    // The reply to send, or nothing when the reply is swallowed.
    std::optional<Outgoing> Handle(ConnectionState& io_connection, const std::string& p_raw);

    void Script(const std::string& p_endPoint, ScriptedReply p_reply);
    void SetRequireAuth(bool p_required);
    void SetAuthReply(AuthReplyFlags p_flags);
    void EditEvents(const std::function<void(EventState&)>& p_edit);
    void SetProfileAwards(int64_t p_userId, ProfileAwards p_awards);
    void OfferRecoverableAccount(const std::string& p_deviceId, Json p_account);
    void DeleteAccount(int64_t p_userId);
    void LinkPlatformAccount(const std::string& p_provider, const std::string& p_id, int64_t p_userId);
    void SetChaos(std::optional<ChaosOptions> p_chaos);
    void SetClockOffset(std::chrono::seconds p_offset) { _clock.SetOffset(p_offset); }
    // The server's certificates, kept in its world store.
    TestCertificates Certificates(const std::vector<std::string>& p_names);
    std::chrono::seconds ClockOffset() const { return _clock.Offset(); }

    std::vector<std::string> ReceivedTexts() const;
    size_t ReceivedCount() const;
    std::vector<Violation> Violations() const;
    std::optional<Account> FindAccount(int64_t p_userId) const;
    // The member leaves the club for inactivity; the pushes for the club's connected members.
    std::vector<std::pair<int64_t, std::string>> AutoKickClubMember(int64_t p_userId, int64_t p_days);

  private:
    Outgoing Refuse(const CheckedRequest& p_request, std::string p_error, std::string p_detail);
    Account* AccountFor(const ConnectionState& p_connection);
    std::optional<ScriptedReply> NextScript(const std::string& p_endPoint);
    std::optional<Outgoing> Apply(ConnectionState& io_connection, const CheckedRequest& p_request);
    // The reply as the mischief leaves it; p_reply is the reply of an applied request.
    std::optional<Outgoing> Mischief(std::optional<Outgoing> p_reply);
    // The accounts the request changed, in one transaction; false (and the world read back) when that
    // failed.
    bool Store(const std::string& p_signature, int64_t p_signer);

    const std::string _signingConstant;
    mutable std::mutex _mutex;
    WorldStore _store;
    ServerClock _clock;
    ServerWorld _world;
    EndPointTable _endPoints;
    std::map<std::string, std::deque<ScriptedReply>> _scripts;
    std::vector<std::string> _received;
    std::vector<Violation> _violations;
    std::optional<int64_t> _guestUserId;
    std::optional<ChaosOptions> _chaos;
    std::mt19937 _random;
    // The mischief drawn for the request in hand, in percent.
    int _roll = 100;
};

std::string ErrorReply(const std::string& p_code, const std::string& p_requestId);

}  // namespace gridlark::testserver
