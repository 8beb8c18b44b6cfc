/*
 * Plays out a consent flow from the public outcomes, which can be loaded from settings or set
 * directly. Start leads to one of three ends: ready, error or no answer at all. Both Start and
 * ShowFirstLayer copy what they will answer before scheduling it, so changing the outcomes
 * afterwards affects only later calls.
 */
#include "platform/sdk/ConsentService.h"

#include <string>
#include <utility>

#include "platform/core/Scheduler.h"
#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {

void ConsentService::LoadOutcomes(const Json& p_settings) {
    const auto found = p_settings.find("consent");
    if (found == p_settings.end() || !found->is_object()) return;
    const Json& o = *found;
    outcomes.supported = o.value("supported", outcomes.supported);
    outcomes.readySeconds = o.value("readySeconds", outcomes.readySeconds);
    outcomes.mustCollect = o.value("mustCollect", outcomes.mustCollect);
    outcomes.error = o.value("error", outcomes.error);
    outcomes.silent = o.value("silent", outcomes.silent);
    // Read into a local first so that a number outside 0 to 3 is dropped: 5 leaves the earlier
    // answer, 3 is taken.
    const int32_t dismissal = o.value("dismissal", outcomes.dismissal);
    if (dismissal >= 0 && dismissal <= 3) outcomes.dismissal = dismissal;
}

void ConsentService::Start(const Object* p_owner, std::function<void(bool)> p_onReady,
                           std::function<void(const std::string&)> p_onError) {
    RecordSdkCall("consent", "start");
    // The start is already logged here, but neither callback will run, so a caller that must go on
    // needs its own timeout.
    if (outcomes.silent) return;
    const ConsentOutcomes o = outcomes;
    Scheduler::Current().CallDelayed(p_owner, o.readySeconds,
                                     [o, ready = std::move(p_onReady), error = std::move(p_onError)] {
                                         // An error wins over ready: with an error text set,
                                         // mustCollect is ignored and only the error callback
                                         // runs.
                                         if (!o.error.empty()) {
                                             RecordSdkCall("consent", "error", o.error);
                                             if (error) error(o.error);
                                             return;
                                         }
                                         RecordSdkCall("consent", "ready", o.mustCollect ? "collect" : "");
                                         if (ready) ready(o.mustCollect);
                                     });
}

void ConsentService::ShowFirstLayer(const Object* p_owner, std::function<void(int32_t)> p_onDismissed) {
    RecordSdkCall("consent", "first_layer");
    const int32_t answer = outcomes.dismissal;
    // Even with no delay the answer goes through the scheduler, so p_onDismissed does not run
    // inside this call.
    Scheduler::Current().CallDelayed(p_owner, 0, [answer, done = std::move(p_onDismissed)] {
        RecordSdkCall("consent", "dismissed", std::to_string(answer));
        if (done) done(answer);
    });
}

void ConsentService::ShowSecondLayer() { RecordSdkCall("consent", "second_layer"); }

}  // namespace gridlark::platform
