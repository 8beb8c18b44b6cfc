#pragma once
// A fresh data folder that the game under benchmark uses while it lives; removed afterwards, with the
// console log off so that logging does not count.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace gridlark::bench {

struct BenchDataFolder {
    std::filesystem::path path;
    BenchDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gridlark-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
        setenv("GRIDLARK_DATA_DIR", path.c_str(), 1);
        platform::Log::SetConsoleEnabled(false);
    }
    ~BenchDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace gridlark::bench
