#pragma once
// Where the app keeps its files: the persistent data folder (per user, kept across runs) and the
// packaged assets folder (read only).
#include <filesystem>

namespace gridlark::platform {

class Paths {
  public:
    // GRIDLARK_DATA_DIR when set (tests, portable installs), else the system's per-user app folder.
    // Created when missing. Read on every call, so a test can point it at a temporary folder.
    static std::filesystem::path PersistentDataFolder();
    // The environment variable GRIDLARK_ASSETS_DIR when set, else the folder fixed at build time.
    static std::filesystem::path AssetsFolder();
};

}  // namespace gridlark::platform
