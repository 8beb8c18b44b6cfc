#pragma once
// One game process per data folder: two processes saving the same stores would overwrite each other's
// saves. The owner holds an exclusive lock (flock) on "<folder>/gridlark.lock" for as long as the lock
// object lives; the system releases it when the process ends, however it ends, so no stale lock is
// ever left behind. Taking the lock also sweeps the temporary files a killed owner left.
#include <filesystem>
#include <memory>
#include <string>

namespace gridlark::platform {

class DataFolderLock {
  public:
    // The lock of the folder, or nothing (with a log line and the reason in o_error) when another
    // process holds it or the lock file cannot be opened. A folder that refuses the lock file (a
    // read-only folder) sets o_readOnly and logs nothing: a game that cannot write there saves nothing,
    // so it needs no lock. The lock file is never opened through a link.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& p_folder,
                                                   std::string& o_error, bool* o_readOnly = nullptr);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static std::filesystem::path LockFileOf(const std::filesystem::path& p_folder) {
        return p_folder / "gridlark.lock";
    }

  private:
    explicit DataFolderLock(int p_fd) { _fd = p_fd; }
    int _fd = -1;
};

}  // namespace gridlark::platform
