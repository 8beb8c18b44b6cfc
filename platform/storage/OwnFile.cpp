/*
 * Lets the kernel refuse a symbolic link at the final name, and only then sets the link aside and
 * opens once more to create a plain file.
 */
#include "platform/storage/OwnFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace gridlark::platform {

int OwnFile::Open(const std::filesystem::path& p_path, int p_flags) {
    const int fd = ::open(p_path.c_str(), p_flags | O_NOFOLLOW | O_CLOEXEC, 0600);
    // ELOOP: the name is a symbolic link.
    if (fd >= 0 || errno != ELOOP || !SetLinkAside(p_path, true)) return fd;
    // O_EXCL makes this fail with EEXIST if something took the name again after the link was
    // moved.
    return ::open(p_path.c_str(), p_flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool OwnFile::SetLinkAside(const std::filesystem::path& p_path, bool p_remove) {
    struct stat info {};
    if (::lstat(p_path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return false;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(p_path, ec);
    std::filesystem::path aside = p_path;
    aside += ".link";
    bool kept = false;
    if (p_remove) {
        kept = ::rename(p_path.c_str(), aside.c_str()) == 0;
    } else {
        // A hard link of the link itself keeps it, while p_path stays for a rename to replace in one step.
        ::unlink(aside.c_str());
        // linkat fails when the new name exists, hence the unlink before it; flag 0 links the
        // symbolic link itself, not its target.
        kept = ::linkat(AT_FDCWD, p_path.c_str(), AT_FDCWD, aside.c_str(), 0) == 0;
    }
    // Saved before the unlink below can overwrite it, since the log line reports why the link was
    // not kept.
    const int keepErrno = errno;
    if (p_remove && !kept) ::unlink(p_path.c_str());
    Log::Warningf("[Storage] {} is a link to {}; the game writes a file of its own there{}", p_path.string(),
                  target.string(),
                  kept ? " and keeps the link as " + aside.filename().string()
                       : std::string(" (the link could not be kept: ") + std::strerror(keepErrno) + ")");
    return true;
}

}  // namespace gridlark::platform
