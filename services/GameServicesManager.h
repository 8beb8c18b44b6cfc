#pragma once
// Starts the game-services core with the game environment's name and tells how it went.
#include <string>

#include "foundation/GameEnvironment.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/sdk/GameServicesCore.h"

namespace gridlark {

class GameServicesManager final : public platform::Component {
  public:
    bool IsInitialized = false;
    bool IsProcessing = false;
    platform::Event<> OnInitSuccess;
    platform::Event<const std::string&> OnInitFailed;
    E_GameEnvironment gameEnvironment = E_GameEnvironment::Production;

    platform::GameServicesCore& Core() { return _core; }
    // "development" in the development environment, "production" otherwise.
    std::string Environment() const;

    void Awake() override;
    void Start() override;
    // Does nothing once started; a start under way is begun again.
    void Initialize();

  private:
    void Failed(const std::string& p_error);

    platform::GameServicesCore _core;
};

}  // namespace gridlark
