#pragma once
// A fresh data folder that the game under benchmark uses while it lives; removed afterwards, and the folder
// in use before it used again, so that one case can start from nothing whatever the cases before it saved.
// The console log is off so that logging does not count.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace gridlark::bench {

struct BenchDataFolder {
    std::filesystem::path path;
    BenchDataFolder() {
        if (const char* before = getenv("GRIDLARK_DATA_DIR")) _before = before;
        std::string pattern = (std::filesystem::temp_directory_path() / "gridlark-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        setenv("GRIDLARK_DATA_DIR", path.c_str(), 1);
        platform::Log::SetConsoleEnabled(false);
    }
    ~BenchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        if (_before.empty()) {
            unsetenv("GRIDLARK_DATA_DIR");
        } else {
            setenv("GRIDLARK_DATA_DIR", _before.c_str(), 1);
        }
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

  private:
    std::string _before;
};

}  // namespace gridlark::bench
