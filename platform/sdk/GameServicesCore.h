#pragma once
// The local stand-in of the game-services core. Whether a start completes, completes with a failure,
// or cannot even begin comes from the outcomes (the settings file's "gameServices" object under
// "standIns": "start" is "ok", "fail" or "throw"; "seconds" until it completes). Recorded in
// "Data/sdk-log.jsonl".
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/JsonFields.h"

namespace gridlark::platform {

class Object;

class GameServicesCore {
  public:
    std::string start = "ok";
    double seconds = 0.5;
    void LoadOutcomes(const Json& p_settings);

    // Begins a start for the environment; throws std::runtime_error when it cannot begin. The callback
    // gets the outcome (empty when it succeeded, else the error) on the main thread, while p_owner lives.
    void Initialize(const Object* p_owner, std::string_view p_environment,
                    std::function<void(const std::string& p_error)> p_onDone);
};

}  // namespace gridlark::platform
