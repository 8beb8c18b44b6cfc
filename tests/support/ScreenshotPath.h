#pragma once
// Where a test leaves a screenshot for a person to look at: the build tree under CTest, the system's
// temporary folder otherwise, never the folder the test was started from (often the checkout).
#include <cstdlib>
#include <filesystem>
#include <string>

namespace gridlark::testing {

inline std::filesystem::path ScreenshotPath(const std::string& p_name) {
    const char* bin = std::getenv("GRIDLARK_TEST_BIN");
    return (bin ? std::filesystem::path(bin) : std::filesystem::temp_directory_path()) / p_name;
}

}  // namespace gridlark::testing
