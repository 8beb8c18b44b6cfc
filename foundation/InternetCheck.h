#pragma once
// Whether the device reaches the internet: one GET of a fixed secure address, then the caller's success
// or failure action. Online actions (clubs, other players' profiles, sign-in, the language change) ask
// first and open the no-internet pop-up on failure. A probe that has no answer after PROBE_TIME_OUT
// seconds of game time fails; the secure connection is always verified.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

namespace gridlark {

enum class E_CheckURI { Google = 0 };

class InternetCheck final : public platform::Component {
  public:
    static inline InternetCheck* Instance = nullptr;
    static constexpr double PROBE_TIME_OUT = 10;
    // The probe's address; the settings' probe address unless set.
    std::string probeUrl;

    void Awake() override;
    void OnDestroy() override;

    // Starts a probe and returns at once. Probes run side by side; one whose object is deactivated or
    // destroyed before the answer runs neither action.
    void InternetRequiredAction(E_CheckURI p_uri, std::function<void()> p_onSuccess,
                                std::function<void()> p_onFailure);
    std::string GetUri(E_CheckURI p_uri) const;

  private:
    platform::Routine C_Probe(std::string p_url, std::function<void()> p_onSuccess,
                              std::function<void()> p_onFailure);

    std::unique_ptr<platform::HttpClient> _http;
};

}  // namespace gridlark
