#pragma once
// Finds font files on this machine: an override folder first (GRIDLARK_FONT_DIR), then the folders
// fontconfig is configured with, then the usual system and user font folders.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace gridlark::platform {

class FontLocator {
  public:
    // Search folders in priority order, from the environment and fontconfig's files. The folders are
    // indexed when the locator is made; the font library keeps the paths it found, not the index.
    static FontLocator System();
    explicit FontLocator(std::vector<std::filesystem::path> folders);

    // The first file, by folder priority, whose name is one of fileNames (in the order given).
    std::optional<std::filesystem::path> Find(std::initializer_list<std::string_view> fileNames) const;

    const std::vector<std::filesystem::path>& folders() const { return _folders; }

    // The <dir> entries of a fontconfig configuration text ("~" and xdg prefixes resolved).
    static std::vector<std::filesystem::path> ConfigFolders(std::string_view configText);

  private:
    std::vector<std::filesystem::path> _folders;
    std::vector<std::unordered_map<std::string, std::filesystem::path>>
        _files;  // file name -> path, per folder
};

}  // namespace gridlark::platform
