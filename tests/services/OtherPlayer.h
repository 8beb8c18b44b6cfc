/*
 * Registers a second player on a running game server and then sends requests in its name, without
 * a socket. Construction does the whole sign-in: it registers the device, keeps the user id from
 * the reply and authenticates with the access token from the same reply. Later requests, the club
 * creation included, pass through one call that reuses the same connection state, so the server
 * sees them as coming from the signed-in player. The server is held by reference and must outlive
 * this object.
 */
#pragma once
// Another player on the same local game server, played by the test itself: its requests are handled as
// if they came on its own connection, and the pushes they cause reach the game's connection.
#include <cstdint>
#include <string>

#include "GameServer.h"
#include "tests/platform/net/NetTestKit.h"

namespace gridlark::testing {

using platform::Json;

class OtherPlayer {
  public:
    OtherPlayer(testserver::GameServer& p_server, const std::string& p_device, const std::string& p_name)
        : _server(p_server) {
        Json keys = platform::nettest::RegisterKeys(p_device);
        keys["username"] = p_name;
        Json registered = Call("user_register", keys);
        userId = registered["user_id"].get<int64_t>();
        Call("user_auth", Json{{"user_id", userId},
                               {"access_token", registered["access_token"].get<std::string>()},
                               {"app_version", "1.0.0"}});
    }
    Json Call(const std::string& p_endPoint, const Json& p_keys = Json::object()) {
        // The two sign-in requests carry the id "-1" and leave the counter alone, so the first
        // ordinary request goes out as "1".
        const bool direct = p_endPoint == "user_register" || p_endPoint == "user_auth";
        const std::string id = direct ? "-1" : std::to_string(_nextId++);
        const std::string text =
            _server.HandleAs(_connection, platform::nettest::SignedRequest(p_endPoint, p_keys, id));
        return text.empty() ? Json() : Json::parse(text);
    }
    int64_t Found(const std::string& p_name, const std::string& p_joinType) {
        return Call("club_create", {{"club_name", p_name},
                                    {"club_description", "theirs"},
                                    {"club_color", "1"},
                                    {"club_icon", "1"},
                                    {"experience_required", "0"},
                                    {"join_type", p_joinType},
                                    {"auto_leave", "7"}})["club_id"]
            .get<int64_t>();
    }

    int64_t userId = 0;

  private:
    testserver::GameServer& _server;
    testserver::ConnectionState _connection;
    int _nextId = 1;
};

}  // namespace gridlark::testing
