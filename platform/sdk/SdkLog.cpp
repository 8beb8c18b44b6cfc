#include "platform/sdk/SdkLog.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/storage/Paths.h"

namespace gridlark::platform {

void RecordSdkCall(std::string_view p_service, std::string_view p_call, std::string_view p_detail) {
    const std::filesystem::path folder = Paths::PersistentDataFolder() / "Data";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::ofstream out(folder / "sdk-log.jsonl", std::ios::app);
    if (!out) return;
    nlohmann::json line{{"service", p_service}, {"call", p_call}};
    if (!p_detail.empty()) line["detail"] = p_detail;
    out << line.dump() << '\n';
}

}  // namespace gridlark::platform
