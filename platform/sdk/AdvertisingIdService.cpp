/*
 * Answers identifier reads and tracking prompts from values fixed at construction. A read returns
 * directly, while the prompt's answer is queued for the main thread; both are logged first.
 */
#include "platform/sdk/AdvertisingIdService.h"

#include <utility>

#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {

AdvertisingIdService::AdvertisingIdService(const Json& p_settings) {
    const auto found = p_settings.find("advertisingId");
    if (found == p_settings.end() || !found->is_object()) return;
    // The member itself is the fallback, so an absent key keeps its default.
    _id = found->value("id", _id);
    _fails = found->value("fails", _fails);
    // A missing key counts as authorized; a text other than exactly "authorized" counts as denied.
    _authorized = found->value("tracking", std::string("authorized")) == "authorized";
}

std::optional<std::string> AdvertisingIdService::ReadAdvertisingId() const {
    RecordSdkCall("advertising_id", "read", _fails ? "failed" : "");
    if (_fails) return std::nullopt;
    return _id;
}

void AdvertisingIdService::RequestTrackingAuthorization(std::function<void(bool)> p_onAnswer) const {
    RecordSdkCall("advertising_id", "tracking_prompt", _authorized ? "authorized" : "denied");
    MainThreadQueue::Shared().Post(
        [authorized = _authorized, done = std::move(p_onAnswer)] { done(authorized); });
}

}  // namespace gridlark::platform
