/*
 * Builds an ordered list of font folders and indexes their files by name, so that a lookup needs
 * no disk access. System collects the candidates from the environment, the fontconfig text and
 * fixed paths; the constructor drops repeats and scans each folder; Find then walks the indexes in
 * folder order.
 */
#include "platform/render/FontLocator.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <unordered_map>

namespace gridlark::platform {
namespace fs = std::filesystem;
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path XdgDataHome() {
    const std::string xdg = Env("XDG_DATA_HOME");
    if (!xdg.empty()) return xdg;
    return fs::path(Env("HOME")) / ".local/share";
}

// A file that cannot be opened gives an empty text, from which ConfigFolders gets no folders.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<fs::path> FontLocator::ConfigFolders(std::string_view configText) {
    // Group 1 holds the tag's attributes, group 2 the path without the white space around it.
    static const std::regex dirTag(R"(<dir(\s+[^>]*)?>\s*([^<]+?)\s*</dir>)");
    std::vector<fs::path> folders;
    const std::string text(configText);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), dirTag); it != std::sregex_iterator();
         ++it) {
        const std::string attributes = (*it)[1].str();
        std::string dir = (*it)[2].str();
        if (attributes.find("prefix=\"xdg\"") != std::string::npos) {
            folders.push_back(XdgDataHome() / dir);
        } else if (dir.starts_with("~")) {
            // Skips the slash as well: "~/fonts" gives "fonts". Appending "/fonts", an absolute
            // path, would replace the home folder instead of extending it.
            folders.push_back(fs::path(Env("HOME")) / dir.substr(dir.size() > 1 ? 2 : 1));
        } else {
            folders.emplace_back(dir);
        }
    }
    return folders;
}

FontLocator FontLocator::System() {
    std::vector<fs::path> folders;
    const std::string overrideDir = Env("GRIDLARK_FONT_DIR");
    if (!overrideDir.empty()) folders.emplace_back(overrideDir);
    for (const fs::path& dir : ConfigFolders(ReadText("/etc/fonts/fonts.conf"))) folders.push_back(dir);
    for (const char* dir : {"/usr/share/fonts", "/usr/local/share/fonts"}) folders.emplace_back(dir);
    folders.push_back(XdgDataHome() / "fonts");
    folders.push_back(fs::path(Env("HOME")) / ".fonts");
    return FontLocator(std::move(folders));
}

FontLocator::FontLocator(std::vector<fs::path> folders) {
    std::error_code error;
    for (fs::path& folder : folders) {
        // The first mention of a folder keeps its priority; later ones are not scanned again.
        if (std::find(_folders.begin(), _folders.end(), folder) != _folders.end()) continue;
        // Added even for a folder that does not exist, so _files and _folders keep matching
        // positions.
        auto& files = _files.emplace_back();
        if (fs::is_directory(folder, error)) {
            auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied,
                                                       error);
            for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
                // If a name occurs twice under one folder, the path met first is kept.
                files.try_emplace(it->path().filename().string(), it->path());
            }
        }
        _folders.push_back(std::move(folder));
    }
}

std::optional<fs::path> FontLocator::Find(std::initializer_list<std::string_view> fileNames) const {
    // Folder order outweighs name order: the second name in the first folder beats the first name
    // in the second.
    for (const auto& files : _files) {
        for (std::string_view wanted : fileNames) {
            if (auto hit = files.find(std::string(wanted)); hit != files.end()) return hit->second;
        }
    }
    return std::nullopt;
}

}  // namespace gridlark::platform
