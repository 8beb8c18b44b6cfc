#pragma once
// The local stand-in of the consent-management service. Whether the platform is supported, when (and
// whether) it reports ready, whether consent must be collected, an error instead of ready, and what the
// player answers on the first layer come from the outcomes: the settings file's "consent" object under
// "standIns", or a test. Every call is recorded in "Data/sdk-log.jsonl".
#include <cstdint>
#include <functional>
#include <string>

#include "platform/storage/JsonFields.h"

namespace gridlark::platform {

class Object;

struct ConsentOutcomes {
    bool supported = true;
    double readySeconds = 1.0;  // after the start
    bool mustCollect = false;   // the ready status asks for the first layer
    std::string error;          // reported instead of ready when not empty
    bool silent = false;        // never answers
    // The first layer's answer: accept all 0, deny all 1, granular 2, no interaction 3.
    int32_t dismissal = 0;
};

class ConsentService {
  public:
    ConsentOutcomes outcomes;
    void LoadOutcomes(const Json& p_settings);

    bool IsSupported() const { return outcomes.supported; }
    // The ready (with whether consent must be collected) or the error callback runs after the outcome's
    // seconds, on the main thread, for as long as p_owner lives.
    void Start(const Object* p_owner, std::function<void(bool p_mustCollect)> p_onReady,
               std::function<void(const std::string& p_error)> p_onError);
    // The first layer at the bottom of the screen; the player's answer comes in the next frame.
    void ShowFirstLayer(const Object* p_owner, std::function<void(int32_t p_interaction)> p_onDismissed);
    void ShowSecondLayer();
};

}  // namespace gridlark::platform
