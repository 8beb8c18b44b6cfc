#pragma once
// The shipped assets folder rebuilt under another folder from links, with some of its files or folders
// left out: a game pointed there (GRIDLARK_ASSETS_DIR) reads every other asset as shipped.
#include <algorithm>
#include <filesystem>
#include <set>

#include "ShippedAssetsDir.h"

namespace gridlark::testing {

// Links every entry of GRIDLARK_ASSETS_DIR into p_folder except the paths (relative to the assets
// folder, e.g. "Languages/Dutch.json") in p_leftOut; a folder holding a left-out path is made and filled
// the same way. Returns p_folder.
inline std::filesystem::path LinkShippedAssets(const std::filesystem::path& p_folder,
                                               const std::set<std::filesystem::path>& p_leftOut,
                                               const std::filesystem::path& p_relative = {}) {
    namespace fs = std::filesystem;
    fs::create_directories(p_folder);
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(GRIDLARK_ASSETS_DIR) / p_relative)) {
        const fs::path relative = p_relative / entry.path().filename();
        if (p_leftOut.contains(relative)) continue;
        const bool holdsLeftOut =
            std::any_of(p_leftOut.begin(), p_leftOut.end(), [&relative](const fs::path& p_out) {
                return p_out.string().starts_with(relative.string() + "/");
            });
        if (holdsLeftOut) {
            LinkShippedAssets(p_folder / entry.path().filename(), p_leftOut, relative);
        } else {
            fs::create_symlink(entry.path(), p_folder / entry.path().filename());
        }
    }
    return p_folder;
}

}  // namespace gridlark::testing
