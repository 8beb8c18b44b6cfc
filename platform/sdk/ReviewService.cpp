/*
 * Simulates the two steps of a review: prepare, then launch with the prepared information. The
 * caller reports through p_hasInfo whether it has that information, as the service does not
 * remember a preparation. Both steps settle their error code at once and hand it to Answer, which
 * delivers it later.
 */
#include "platform/sdk/ReviewService.h"

#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/SdkLog.h"
#include "platform/storage/AtomicFile.h"

namespace gridlark::platform {

void ReviewService::LoadOutcomes(const std::filesystem::path& p_settingsFile) {
    const std::optional<std::string> text = AtomicFile::Read(p_settingsFile);
    if (!text) return;
    const std::optional<nlohmann::ordered_json> settings = ParseJson(*text);
    // The order matters: the const lookup with [] requires the key to exist, so contains has to be
    // checked before it.
    if (!settings || !settings->is_object() || !settings->contains("review") ||
        !(*settings)["review"].is_object())
        return;
    const nlohmann::ordered_json& review = (*settings)["review"];
    // Only real booleans are taken; a text such as "false" leaves the outcome as it was.
    const auto flag = [&](const char* p_key, bool& o_value) {
        if (review.contains(p_key) && review[p_key].is_boolean()) o_value = review[p_key].get<bool>();
    };
    flag("prepareSucceeds", outcomes.prepareSucceeds);
    flag("launchFails", outcomes.launchFails);
}

void ReviewService::PrepareReview(std::function<void(const std::string&)> p_answer) {
    RecordSdkCall("review", "prepare");
    const std::string error = outcomes.prepareSucceeds ? "" : "PlayStoreNotFound";
    Answer(error, std::move(p_answer));
}

void ReviewService::LaunchReview(bool p_hasInfo, std::function<void(const std::string&)> p_answer) {
    std::string error;
    // Missing information is checked first, so it is reported even when launchFails is also set.
    if (!p_hasInfo)
        error = "NoReviewInfo";
    else if (outcomes.launchFails)
        error = "ReviewLaunchFailed";
    RecordSdkCall("review", "launch", error.empty() ? "shown" : error);
    // Counts successful launches only, and at the call, so the number has already risen before the
    // answer arrives.
    if (error.empty()) ++_launches;
    Answer(error, std::move(p_answer));
}

// In a later frame, as the store's flow answers; not once the service is gone.
void ReviewService::Answer(const std::string& p_error, std::function<void(const std::string&)> p_answer) {
    // The weak reference lets the task see that the service is gone without keeping it alive.
    MainThreadQueue::Shared().Post(
        [alive = std::weak_ptr<int>(_alive), p_error, answer = std::move(p_answer)] {
            if (!alive.expired()) answer(p_error);
        });
}

}  // namespace gridlark::platform
