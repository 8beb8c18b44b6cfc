/*
 * Runs each check as a routine that sends a request, waits for its answer or the deadline, and
 * calls one of two actions. The HTTP client is shared by all probes, while each probe has its own
 * answer slot.
 */
#include "foundation/InternetCheck.h"

#include <optional>
#include <utility>

#include "foundation/AppSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

void InternetCheck::Awake() {
    Instance = this;
    // An address set before Awake is kept.
    if (probeUrl.empty()) probeUrl = AppSettings::ProbeUrl();
}

void InternetCheck::OnDestroy() {
    if (Instance == this) Instance = nullptr;
    _http.reset();  // abandons the probes still running
}

std::string InternetCheck::GetUri(E_CheckURI) const { return probeUrl; }

void InternetCheck::InternetRequiredAction(E_CheckURI p_uri, std::function<void()> p_onSuccess,
                                           std::function<void()> p_onFailure) {
    platform::Scheduler::Current().Start(
        this, C_Probe(GetUri(p_uri), std::move(p_onSuccess), std::move(p_onFailure)),
        platform::OwnerBinding::WhileActive);
}

platform::Routine InternetCheck::C_Probe(std::string p_url, std::function<void()> p_onSuccess,
                                         std::function<void()> p_onFailure) {
    // The first probe creates the client, so the certificate file is read from the settings once.
    if (!_http) {
        platform::HttpOptions options;
        options.caFile = AppSettings::ProbeCaFile();
        _http = std::make_unique<platform::HttpClient>(std::move(options));
    }
    // Shared with the completion, which may come after this routine was stopped or gave up.
    auto answer = std::make_shared<std::optional<bool>>();
    _http->Get(std::move(p_url),
               [answer](const platform::HttpResponse& p_reply) { *answer = p_reply.Succeeded(); });
    const double giveUpAt = platform::Time::unscaledTime() + PROBE_TIME_OUT;
    co_await platform::Wait::Until(
        [&answer, &giveUpAt] { return answer->has_value() || platform::Time::unscaledTime() >= giveUpAt; });
    // The answer is looked at before the clock, so a reply noticed in the same check as the
    // deadline still counts.
    const bool reached = answer->has_value() && **answer;
    const std::function<void()>& action = reached ? p_onSuccess : p_onFailure;
    // Either action may be empty.
    if (action) action();
}

}  // namespace gridlark
