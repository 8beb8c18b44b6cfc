#pragma once
// The request module that makes the player known to the server: registration, authentication on every
// connection, the reload of the player's data, and the reconnect routine every other request falls back
// on when the socket is closed or the player is not authenticated.
#include <functional>

#include "platform/core/Event.h"
#include "platform/core/Scheduler.h"
#include "platform/storage/JsonFields.h"
#include "services/ApiModule.h"

namespace gridlark {

class UserAuthRegisterAPI : public ApiModule {
  public:
    static inline platform::Event<> OnReconnectSucces;

    static constexpr const char* APP_VERSION = "1.0.0";

    void Start() override;

    void RegisterUser();
    void AuthUser();
    void UserReload();
    // Starts the reconnect routine, replacing a running one (whose actions then never run).
    void TryReconnectToServer(std::function<void()> p_OnReconnectSuccess = {},
                              std::function<void()> p_OnReconnectFail = {});
    bool IsPlayerDataUpdated() const { return _isPlayerDataUpdated; }

  private:
    platform::Routine C_Reconnect(std::function<void()> p_OnReconnectSuccess,
                                  std::function<void()> p_OnReconnectFail);
    void UserRegisterCallback(const platform::Json& p_reply);
    void UserAuthCallback(const platform::Json& p_reply);
    void UserReloadCallback(const platform::Json& p_reply);

    bool _isPlayerDataUpdated = false;
    platform::RoutineHandle _reconnectHandle;
};

}  // namespace gridlark
