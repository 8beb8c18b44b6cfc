#pragma once
// The record of the local stand-ins of the outside services: every call is one JSON line in
// "Data/sdk-log.jsonl" of the data folder, with the service, the call and an optional detail (never a
// token or a secret). The file is readable by its owner only, like the data files, and bounded: past
// kSdkLogLimit bytes it becomes "sdk-log.jsonl.1" (replacing the older one) and a new file starts. It is
// never opened through a link, and not written at all in a read-only data folder.
#include <cstdint>
#include <string_view>

namespace gridlark::platform {

inline constexpr int64_t kSdkLogLimit = 1024 * 1024;

void RecordSdkCall(std::string_view p_service, std::string_view p_call, std::string_view p_detail = {});

}  // namespace gridlark::platform
