#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when it goes.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace gridlark::testing {

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> next{0};
        _path = std::filesystem::temp_directory_path() /
                ("gridlark-test-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string File(const std::string& p_name) const { return (_path / p_name).string(); }
    std::string Path() const { return _path.string(); }

  private:
    std::filesystem::path _path;
};

}  // namespace gridlark::testing
