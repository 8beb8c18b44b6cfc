#pragma once
// The record of the local stand-ins of the outside services: every call is one JSON line in
// "Data/sdk-log.jsonl" of the data folder, with the service, the call and an optional detail (never a
// token or a secret).
#include <string_view>

namespace gridlark::platform {

void RecordSdkCall(std::string_view p_service, std::string_view p_call, std::string_view p_detail = {});

}  // namespace gridlark::platform
