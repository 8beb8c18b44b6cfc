#pragma once
// The local stand-in of the attribution and deep-link service: its start, the data-sharing limit and
// the game's events, each recorded in "Data/sdk-log.jsonl".
#include <string_view>

namespace gridlark::platform {

class AttributionService {
  public:
    static void SetLimitedDataSharing(bool p_limited);
    static void StartService();
    static void LogEvent(std::string_view p_name, std::string_view p_attributes = {});
};

}  // namespace gridlark::platform
