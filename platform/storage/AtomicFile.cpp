#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook hook;
    return hook;
}

bool WriteAll(int fd, std::string_view p_contents) {
    const char* data = p_contents.data();
    size_t left = p_contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& p_path) {
    std::filesystem::path temp = p_path;
    temp += ".tmp";
    return temp;
}

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook p_hook) { Hook() = std::move(p_hook); }

bool AtomicFile::Write(const std::filesystem::path& p_path, std::string_view p_contents) {
    const std::filesystem::path temp = TempPathFor(p_path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Errorf("[AtomicFile] Cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The data reach the disk before the rename publishes them: not every phone's file system orders
    // a rename after the writes of the file it replaces.
    const bool written = WriteAll(fd, p_contents) && ::fdatasync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        Log::Errorf("[AtomicFile] Cannot write {}: {}", temp.string(),
                    std::strerror(written ? errno : writeErrno));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    if (Hook() && !Hook()(temp)) return false;
    if (::rename(temp.c_str(), p_path.c_str()) != 0) {
        Log::Errorf("[AtomicFile] Cannot replace {}: {}", p_path.string(), std::strerror(errno));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& p_path) {
    const int fd = ::open(p_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    // Read to the end rather than to the size seen: a file may grow or shrink meanwhile.
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::Errorf("[AtomicFile] Cannot read {}: {}", p_path.string(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

}  // namespace gridlark::platform
