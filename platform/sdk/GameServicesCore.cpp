/*
 * Simulates a start that succeeds, fails later or throws at once, depending on the public start
 * text. Initialize logs the attempt first, then either throws or schedules a single completion
 * that logs its result before the callback runs.
 */
#include "platform/sdk/GameServicesCore.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Scheduler.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {

void GameServicesCore::LoadOutcomes(const Json& p_settings) {
    const auto found = p_settings.find("gameServices");
    if (found == p_settings.end() || !found->is_object()) return;
    start = found->value("start", start);
    seconds = found->value("seconds", seconds);
}

void GameServicesCore::Initialize(const Object* p_owner, std::string_view p_environment,
                                  std::function<void(const std::string&)> p_onDone) {
    RecordSdkCall("game_services", "initialize", p_environment);
    // Thrown before anything is scheduled, so p_onDone does not run in this case.
    if (start == "throw") throw std::runtime_error("the game-services core cannot start here");
    // Any text other than "ok" or "throw" counts as a failure, not just "fail".
    const std::string error = start == "ok" ? std::string() : "the game-services core failed to start";
    Scheduler::Current().CallDelayed(p_owner, seconds, [error, done = std::move(p_onDone)] {
        RecordSdkCall("game_services", error.empty() ? "initialized" : "failed");
        done(error);
    });
}

}  // namespace gridlark::platform
