#pragma once
// Files the game writes in its data folder are opened without following a symbolic link: a link
// planted where the game writes would send the write to the file it points at, anywhere on the disk
// (truncated, appended to, its mode changed). A link found there is set aside as "<name>.link", with a
// log line, and the game writes a file of its own in its place.
#include <filesystem>

namespace gridlark::platform {

class OwnFile {
  public:
    // Opens p_path with p_flags (O_WRONLY or O_RDWR, with O_APPEND, O_CREAT...) never through a link,
    // close-on-exec, readable by its owner only when it is created. A link at p_path is moved aside first
    // and the file created anew. The descriptor, or -1 with errno set.
    static int Open(const std::filesystem::path& p_path, int p_flags);
    // When p_path is a symbolic link, keeps it as "<name>.link" (replacing an older one) with a log line
    // and returns true. p_path itself stays, to be replaced by the caller's rename or removed with
    // p_remove.
    static bool SetLinkAside(const std::filesystem::path& p_path, bool p_remove);
};

}  // namespace gridlark::platform
