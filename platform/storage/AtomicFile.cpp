/*
 * Replaces a whole file through a temporary sibling renamed over it, appends in place at a known
 * offset, and reads a file to its end. Write and Append first ask whether the path lies in the
 * refused folder, then charge the simulated disk budget before any data is written, and hand bytes
 * back when the write fails or old bytes vanish. That folder, the budget and the hook are
 * process-wide statics, so setting one affects later calls of all callers.
 */
#include "platform/storage/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/OwnFile.h"

namespace gridlark::platform {
namespace {

AtomicFile::BeforeRenameHook& Hook() {
    static AtomicFile::BeforeRenameHook hook;
    return hook;
}

std::filesystem::path& ReadOnlyFolder() {
    static std::filesystem::path folder;
    return folder;
}

constexpr std::string_view kReadOnly = "the data folder is read-only";

// No value means no limit, and both space helpers then do nothing; zero is a real budget that
// refuses any non-empty write.
std::optional<uint64_t>& FreeSpace() {
    static std::optional<uint64_t> bytes;
    return bytes;
}

// Takes p_bytes of the stand-in's free space; false (errno ENOSPC) when they are not there.
bool TakeSpace(uint64_t p_bytes) {
    std::optional<uint64_t>& free = FreeSpace();
    if (!free) return true;
    if (p_bytes > *free) {
        errno = ENOSPC;
        return false;
    }
    *free -= p_bytes;
    return true;
}

void GiveSpace(uint64_t p_bytes) {
    if (FreeSpace()) *FreeSpace() += p_bytes;
}

uint64_t SizeOf(const std::filesystem::path& p_path) {
    struct stat info {};
    return ::stat(p_path.c_str(), &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
}

// write may take fewer bytes than asked: of 10 with 6 taken, data advances by 6 and left becomes
// 4. After an error the bytes already written stay, and the caller must undo them.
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

// The suffix joins the file name, which keeps the temporary file in the target's folder, as rename
// cannot cross file systems. The first write by process 812 to save.json gets save.json.812-0.tmp;
// the atomic counter gives concurrent threads different numbers.
std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& p_path) {
    static std::atomic<uint64_t> next{0};
    std::filesystem::path temp = p_path;
    temp += "." + std::to_string(::getpid()) + "-" + std::to_string(next++) + ".tmp";
    return temp;
}

// Looks at the last extension alone, so data.tmp matches too: a file that must survive
// RemoveLeftovers cannot end in .tmp.
bool AtomicFile::IsTempFile(const std::filesystem::path& p_path) { return p_path.extension() == ".tmp"; }

int AtomicFile::RemoveLeftovers(const std::filesystem::path& p_folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(p_folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || !IsTempFile(it->path())) continue;
        // Kept apart from ec, which ends the walk: after a failed removal the next file is still
        // tried.
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) {
            ++removed;
            Log::Warningf("[AtomicFile] Removed {}, left over by a save that did not finish",
                          it->path().string());
        } else {
            Log::Errorf("[AtomicFile] Cannot remove the left-over {}: {}", it->path().string(),
                        removeError.message());
        }
    }
    return removed;
}

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook p_hook) { Hook() = std::move(p_hook); }

void AtomicFile::SetReadOnlyFolder(const std::filesystem::path& p_folder) {
    // A trailing slash leaves an empty last component that no file path would match, so data/ is
    // stored as data. An empty path stays empty and lifts the refusal.
    std::filesystem::path folder = p_folder.lexically_normal();
    ReadOnlyFolder() = folder.has_filename() ? folder : folder.parent_path();
}

bool AtomicFile::InReadOnlyFolder(const std::filesystem::path& p_path) {
    const std::filesystem::path& folder = ReadOnlyFolder();
    if (folder.empty()) return false;
    const std::filesystem::path path = p_path.lexically_normal();
    // Compares component by component, so /data covers /data/a.json but not /database/a.json. It
    // is purely lexical: links are not resolved, and a relative path does not match an absolute
    // folder.
    return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

void AtomicFile::SetFreeSpace(std::optional<uint64_t> p_bytes) { FreeSpace() = p_bytes; }

bool AtomicFile::Write(const std::filesystem::path& p_path, std::string_view p_contents) {
    std::string error;
    if (Write(p_path, p_contents, error)) return true;
    if (!InReadOnlyFolder(p_path)) Log::Error("[AtomicFile] " + error);
    return false;
}

bool AtomicFile::Write(const std::filesystem::path& p_path, std::string_view p_contents,
                       std::string& o_error) {
    if (InReadOnlyFolder(p_path)) {
        o_error = kReadOnly;
        return false;
    }
    const std::filesystem::path temp = TempPathFor(p_path);
    // O_EXCL: the name is this write's own; an old file of that name, or a link, is never reused.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        o_error = fmt::format("Cannot create {}: {}", temp.string(), std::strerror(errno));
        return false;
    }
    // The data reach the disk before the rename publishes them: not every phone's file system orders
    // a rename after the writes of the file it replaces.
    const bool spaced = TakeSpace(p_contents.size());
    const bool written = spaced && WriteAll(fd, p_contents) && ::fdatasync(fd) == 0;
    // Saved because close may overwrite errno. When the write was good and close failed, the
    // message takes close's errno instead.
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        o_error =
            fmt::format("Cannot write {}: {}", temp.string(), std::strerror(written ? errno : writeErrno));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        if (spaced) GiveSpace(p_contents.size());
        return false;
    }
    // A stop here leaves the temporary file and its charged bytes in place, as a crash would, so
    // RemoveLeftovers has something to find.
    if (Hook() && !Hook()(temp)) {
        o_error = fmt::format("Stopped before replacing {}", p_path.string());
        return false;
    }
    // The rename replaces a link at p_path, never the file it points at; the link is kept aside.
    OwnFile::SetLinkAside(p_path, false);
    // Measured before the rename, since the old file is gone afterwards. With 100 bytes free,
    // replacing 80 bytes by 90 leaves 10, then 90 again: both files need room for a while.
    const uint64_t replaced = SizeOf(p_path);
    if (::rename(temp.c_str(), p_path.c_str()) != 0) {
        o_error = fmt::format("Cannot replace {}: {}", p_path.string(), std::strerror(errno));
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        GiveSpace(p_contents.size());
        return false;
    }
    GiveSpace(replaced);
    return true;
}

bool AtomicFile::Append(const std::filesystem::path& p_path, uint64_t p_offset, std::string_view p_tail,
                        std::string& o_error) {
    if (InReadOnlyFolder(p_path)) {
        o_error = kReadOnly;
        return false;
    }
    // Never through a link: an append lands in the game's own file or nowhere.
    const int fd = ::open(p_path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        o_error = fmt::format("Cannot open {}: {}", p_path.string(), std::strerror(errno));
        return false;
    }
    struct stat info {};
    // Writing past the end would leave a gap of zero bytes, so a file shorter than the offset is
    // refused untouched.
    if (::fstat(fd, &info) != 0 || static_cast<uint64_t>(info.st_size) < p_offset) {
        o_error = fmt::format("Cannot append to {}: it is shorter than the {} bytes it was", p_path.string(),
                              p_offset);
        ::close(fd);
        return false;
    }
    const auto size = static_cast<uint64_t>(info.st_size);
    // Only growth is charged. For a size of 120 and an offset of 100, a tail of 50 takes 30 bytes,
    // while a tail of 10 takes none and later gives 10 back.
    const uint64_t grows = p_offset + p_tail.size() > size ? p_offset + p_tail.size() - size : 0;
    const bool spaced = TakeSpace(grows);
    const auto offset = static_cast<off_t>(p_offset);
    // Old bytes past the offset are cut off first; otherwise a shorter tail would leave some of
    // them behind it.
    const bool written = spaced && (size == p_offset || ::ftruncate(fd, offset) == 0) &&
                         ::lseek(fd, offset, SEEK_SET) == offset && WriteAll(fd, p_tail) &&
                         ::fdatasync(fd) == 0;
    const int writeErrno = errno;
    if (!written) {
        // What part of the tail landed is taken back, so the file ends where it was.
        if (::ftruncate(fd, offset) == 0) ::fdatasync(fd);
        if (spaced) GiveSpace(grows);
        if (size > p_offset) GiveSpace(size - p_offset);
    } else if (size > p_offset + p_tail.size()) {
        GiveSpace(size - p_offset - p_tail.size());
    }
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        o_error = fmt::format("Cannot append to {}: {}", p_path.string(),
                              std::strerror(written ? errno : writeErrno));
        return false;
    }
    return true;
}

// A missing file gives nothing, without a log line, while an empty one gives an empty string. A
// read error midway discards the text gathered so far rather than returning a part.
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
