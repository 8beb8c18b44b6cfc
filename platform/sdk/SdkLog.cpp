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
#include "platform/storage/AtomicFile.h"
#include "platform/storage/OwnFile.h"
#include "platform/storage/Paths.h"

namespace gridlark::platform {
namespace {

// The log's file, opened for appending and readable by its owner only (a file made by an older version
// may be readable by others); a file past the limit is rolled over first, as it is, so the older file
// keeps that mode too.
int OpenLog(const std::filesystem::path& p_path) {
    int fd = OwnFile::Open(p_path, O_WRONLY | O_APPEND | O_CREAT);
    if (fd < 0) return fd;
    ::fchmod(fd, 0600);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size < kSdkLogLimit) return fd;
    ::close(fd);
    std::filesystem::path older = p_path;
    older += ".1";
    // The rename replaces a link at the older name, never the file it points at.
    if (::rename(p_path.c_str(), older.c_str()) != 0)
        Log::WarningOnce("[SdkLog] Cannot roll over " + p_path.string() + ": " + std::strerror(errno));
    return OwnFile::Open(p_path, O_WRONLY | O_APPEND | O_CREAT);
}

}  // namespace

void RecordSdkCall(std::string_view p_service, std::string_view p_call, std::string_view p_detail) {
    const std::filesystem::path folder = Paths::PersistentDataFolder() / "Data";
    if (AtomicFile::InReadOnlyFolder(folder)) return;  // the game said once that it saves nothing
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
