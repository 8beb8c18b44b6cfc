#pragma once
// The local game server for integration tests and local play: a TLS WebSocket server on the loopback
// address that checks every request, keeps its world in SQLite (in memory, or in a file that outlives
// it) and can be steered by the test that owns it, plus a plain (and a TLS) HTTP content host for the
// connectivity probe, translations and event art. All control calls are thread-safe; the server runs
// on its own I/O thread. It holds what a hostile client sends to bounds: a frame larger than the largest
// request closes the connection unread, and so does a connection whose unread replies pile up.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "RequestCheck.h"
#include "ServerWorld.h"

#ifndef GRIDLARK_SIGNING_CONSTANT
#error "GRIDLARK_SIGNING_CONSTANT must come from the build settings"
#endif

namespace gridlark::testserver {

struct GameServerOptions {
    uint16_t port = 0;       // WebSocket port; 0 picks a free one
    uint16_t httpPort = 0;   // plain HTTP content host; 0 picks a free one
    uint16_t httpsPort = 0;  // TLS content host; 0 picks a free one
    std::string caFile;      // where the CA certificate is written; empty writes none
    std::string dataDir;     // content files: json/gridlark/<code>, Event_Roadmap/...
    std::string signingConstant = GRIDLARK_SIGNING_CONSTANT;
    std::vector<std::string> certificateNames = {"localhost", "127.0.0.1"};
    bool requireAuth = true;   // requests other than user_register and user_auth need a user_auth first
    std::string databaseFile;  // the world's SQLite file; empty keeps the world in memory
    std::chrono::seconds clockOffset{0};  // the server's wall clock runs this far from the system's
};

// Per-connection bounds: the largest frame read (the largest request), the replies a client may leave
// unread, and the connections served at once (a further one is closed at once).
constexpr size_t kMaxFrameBytes = kMaxRequestBytes;
constexpr size_t kMaxUnreadReplyBytes = 4 * 1024 * 1024;
constexpr size_t kMaxConnections = 256;

struct Violation {
    std::string text;    // the raw request
    std::string error;   // the error code answered
    std::string detail;  // what was wrong
};

// What the next request of one end point gets instead of (or on top of) its normal reply.
struct ScriptedReply {
    enum class E_Kind : int32_t { Merge = 0, Error = 1, Swallow = 2 };
    E_Kind kind = E_Kind::Merge;
    Json payload = Json::object();       // Merge: keys added to, or replacing those of, the normal reply;
                                         // a key given as null is left out of it
    std::string error;                   // Error: the code; the request is not processed
    std::chrono::milliseconds delay{0};  // the reply (and every later one on the connection) waits this long
};

// Seeded mischief, drawn for every request in arrival order, each a percentage: the link is cut before
// the request is applied (lose) or after it, before the reply (drop); the reply is swallowed, delayed
// by up to longestDelay, or followed by a close of the connection.
struct ChaosOptions {
    uint32_t seed = 1;
    int lose = 0;
    int drop = 0;
    int swallow = 0;
    int delay = 0;
    int close = 0;
    std::chrono::milliseconds longestDelay{100};
};

enum class E_ProbeMode : int32_t { Ok = 0, Fail = 1 };

class GameServer {
  public:
    explicit GameServer(GameServerOptions p_options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the ports and starts the I/O thread; throws std::runtime_error when that fails.
    void Start();
    void Stop();

    uint16_t Port() const;
    uint16_t HttpPort() const;
    uint16_t HttpsPort() const;
    const std::string& CaPem() const;
    const std::string& CaFile() const;

    // Scripting, one entry per future request of the end point, used in order.
    void Script(const std::string& p_endPoint, ScriptedReply p_reply);
    void ScriptReply(const std::string& p_endPoint, Json p_payload);
    void ScriptError(const std::string& p_endPoint, const std::string& p_code);
    void DelayNextReply(const std::string& p_endPoint, std::chrono::milliseconds p_delay);
    void SwallowNextReply(const std::string& p_endPoint);
    void SetRequireAuth(bool p_required);
    void SetAuthReply(int p_updateAvailable, int p_cmp, std::optional<int> p_cmpPersonalized);
    // The live events' state (EventEndPoints.h), changed under the server's lock.
    void EditEvents(const std::function<void(EventState&)>& p_edit);
    // The trophies and medals the player's profile shows (beside the medals it claimed).
    void SetProfileAwards(int64_t p_userId, ProfileAwards p_awards);
    void OfferRecoverableAccount(const std::string& p_deviceId, Json p_account);
    // From now on its user_auth and its requests get authentication_failure.
    void DeleteAccount(int64_t p_userId);
    // The platform account ("google", "apple" and its id) is linked with the game account.
    void LinkPlatformAccount(const std::string& p_provider, const std::string& p_id, int64_t p_userId);
    // Starts the mischief afresh from its seed; no options end it.
    void SetChaos(std::optional<ChaosOptions> p_chaos);
    // The server's wall clock (event timings, account ages) runs this far from the system's.
    void SetClockOffset(std::chrono::seconds p_offset);
    std::chrono::seconds ClockOffset() const;

    // Connections (every open one), after the replies already queued on them.
    void CloseConnections(uint16_t p_code, const std::string& p_reason);
    void DropConnections();  // the TCP link is cut, no close frame
    void Push(const std::string& p_text);
    // A request of a player the test plays itself, handled as if it came on that player's connection;
    // the pushes it causes reach the connected players. Gives the reply text (empty when swallowed).
    std::string HandleAs(ConnectionState& io_connection, const std::string& p_raw);
    // The club member is removed for p_days of inactivity; the club's members get the auto_kick line.
    void AutoKickClubMember(int64_t p_userId, int64_t p_days);
    size_t OpenConnections() const;
    // The bytes held for the open connections: frames being read and replies not yet written.
    size_t BufferedBytes() const;

    // What arrived: every raw text in arrival order, and the checks that failed.
    std::vector<std::string> ReceivedTexts() const;
    // How many texts arrived: cheap enough to poll every frame.
    size_t ReceivedCount() const;
    std::vector<Violation> Violations() const;
    std::optional<Account> FindAccount(int64_t p_userId) const;

    // Content host.
    void SetProbeMode(E_ProbeMode p_mode);
    void SetContentMissing(bool p_missing);  // translations and art answer 404
    void SetHttpStalled(bool p_stalled);     // requests are read and never answered
    void SetContent(const std::string& p_path, std::string p_body);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace gridlark::testserver
