#pragma once
// The local stand-in of the device's advertising identifier and of the tracking-authorization prompt.
// The identifier, whether reading it fails, and the prompt's answer come from the outcomes (the settings
// file's "advertisingId" object under "standIns": "id", "fails", "tracking" = "authorized" | "denied").
// Every call is recorded in "Data/sdk-log.jsonl".
#include <functional>
#include <optional>
#include <string>

#include "platform/storage/JsonFields.h"

namespace gridlark::platform {

class AdvertisingIdService {
  public:
    explicit AdvertisingIdService(const Json& p_settings);

    // The identifier, or nothing when the platform cannot give it.
    std::optional<std::string> ReadAdvertisingId() const;
    // The tracking prompt; the answer (authorized or not) comes on the main thread.
    void RequestTrackingAuthorization(std::function<void(bool p_authorized)> p_onAnswer) const;

  private:
    std::string _id = "00000000-0000-0000-0000-000000000000";
    bool _fails = false;
    bool _authorized = true;
};

}  // namespace gridlark::platform
