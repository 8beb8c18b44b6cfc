#include "platform/sdk/SdkLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/Paths.h"

namespace gridlark::platform {
namespace {

// The log's file, opened for appending; a file past the limit is rolled over first.
int OpenLog(const std::filesystem::path& p_path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(p_path, ec);
    if (!ec && static_cast<int64_t>(size) >= kSdkLogLimit) {
        std::filesystem::path older = p_path;
        older += ".1";
        std::filesystem::rename(p_path, older, ec);
        if (ec) Log::WarningOnce("[SdkLog] Cannot roll over " + p_path.string() + ": " + ec.message());
    }
    const int fd = ::open(p_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    // A file made by an older version may be readable by others.
    if (fd >= 0) ::fchmod(fd, 0600);
    return fd;
}

}  // namespace

void RecordSdkCall(std::string_view p_service, std::string_view p_call, std::string_view p_detail) {
    const std::filesystem::path folder = Paths::PersistentDataFolder() / "Data";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::filesystem::path path = folder / "sdk-log.jsonl";
    const int fd = OpenLog(path);
    if (fd < 0) {
        Log::WarningOnce("[SdkLog] Cannot open " + path.string() + ": " + std::strerror(errno));
        return;
    }
    nlohmann::json line{{"service", p_service}, {"call", p_call}};
    if (!p_detail.empty()) line["detail"] = p_detail;
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // One write per line: a line is never split between two processes or by a stop.
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        Log::WarningOnce("[SdkLog] Cannot append to " + path.string());
    ::close(fd);
}

}  // namespace gridlark::platform
