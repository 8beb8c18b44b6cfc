/*
 * Passes each call on as a record under "attribution"; it keeps no state and has no callbacks, and
 * an event's own name becomes the record's call.
 */
#include "platform/sdk/AttributionService.h"

#include "platform/sdk/SdkLog.h"

namespace gridlark::platform {

void AttributionService::SetLimitedDataSharing(bool p_limited) {
    RecordSdkCall("attribution", "limited_data_sharing", p_limited ? "true" : "false");
}

void AttributionService::StartService() { RecordSdkCall("attribution", "start"); }

void AttributionService::LogEvent(std::string_view p_name, std::string_view p_attributes) {
    RecordSdkCall("attribution", p_name, p_attributes);
}

}  // namespace gridlark::platform
