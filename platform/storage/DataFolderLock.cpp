#include "platform/storage/DataFolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/OwnFile.h"

namespace gridlark::platform {
namespace {

// The process id the owner wrote into the lock file, for the refusal's message.
std::string HolderOf(int p_fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(p_fd, buffer, sizeof(buffer) - 1, 0);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string("unknown");
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& p_folder,
                                                        std::string& o_error, bool* o_readOnly) {
    const std::filesystem::path path = LockFileOf(p_folder);
    const int fd = OwnFile::Open(path, O_RDWR | O_CREAT);
    const bool readOnly = fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM);
    if (o_readOnly) *o_readOnly = readOnly;
    if (readOnly) {
        // A game that cannot write the lock cannot save either: nothing of the folder is at stake.
        o_error = fmt::format("{} is read-only ({})", p_folder.string(), std::strerror(errno));
        return nullptr;
    }
    if (fd < 0) {
        o_error = fmt::format("cannot open {}: {}", path.string(), std::strerror(errno));
    } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        o_error = errno == EWOULDBLOCK
                      ? fmt::format("{} is in use by another game process (pid {})", p_folder.string(),
                                    HolderOf(fd))
                      : fmt::format("cannot lock {}: {}", path.string(), std::strerror(errno));
        ::close(fd);
    } else {
        const std::string pid = std::to_string(::getpid());
        if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0) {
            Log::Warningf("[DataFolderLock] Cannot note the owner in {}: {}", path.string(),
                          std::strerror(errno));
        }
        // Only the owner may sweep: another process's temporary file would be one it is writing.
        AtomicFile::RemoveLeftovers(p_folder);
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
    }
    Log::Errorf("[DataFolderLock] The data folder is not ours: {}", o_error);
    return nullptr;
}

DataFolderLock::~DataFolderLock() { ::close(_fd); }

}  // namespace gridlark::platform
