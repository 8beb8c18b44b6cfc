/*
 * Answers a share request with the configured result, copied when the request is made and
 * delivered through the main-thread queue unless the service is gone by then.
 */
#include "platform/sdk/ShareService.h"

#include <nlohmann/json.hpp>

#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {

void ShareService::LoadOutcomes(const nlohmann::ordered_json& p_share) {
    // A value that is not text becomes an empty string, which matches none of the names.
    const std::string result = p_share.is_string() ? p_share.get<std::string>() : std::string();
    if (result == "shared") outcome = E_ShareResult::Shared;
    if (result == "cancelled") outcome = E_ShareResult::Cancelled;
    if (result == "failed") outcome = E_ShareResult::Failed;
}

void ShareService::ShareText(const std::string& p_text, std::function<void(E_ShareResult)> p_answer) {
    _lastText = p_text;
    // Indexed by the enum's value, so the order must follow E_ShareResult: Failed is 2 and gives
    // "failed".
    constexpr const char* kNames[] = {"shared", "cancelled", "failed"};
    RecordSdkCall("share", "sheet", kNames[static_cast<int>(outcome)]);
    MainThreadQueue::Shared().Post(
        [alive = std::weak_ptr<int>(_alive), result = outcome, answer = std::move(p_answer)] {
            if (!alive.expired()) answer(result);
        });
}

}  // namespace gridlark::platform
