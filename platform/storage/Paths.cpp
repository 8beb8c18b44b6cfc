/*
 * Picks each folder from an environment variable if that is set and not empty, else from a
 * default: SDL's per-user folder for data, a build-time constant for assets.
 */
#include "platform/storage/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>

#include "ShippedAssetsDir.h"
#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

std::filesystem::path SystemPrefFolder() {
    static std::once_flag once;
    static std::filesystem::path folder;
    // Runs once per process, so the fallback keeps the working folder of the first call even if
    // the process changes directory later.
    std::call_once(once, [] {
        if (char* path = SDL_GetPrefPath("Gridlark", "Gridlark")) {
            folder = path;
            SDL_free(path);
        } else {
            Log::Warningf("[Paths] No per-user data folder ({}); using the working folder", SDL_GetError());
            folder = std::filesystem::current_path() / "GridlarkData";
        }
    });
    return folder;
}

}  // namespace

std::filesystem::path Paths::PersistentDataFolder() {
    const char* env = std::getenv("GRIDLARK_DATA_DIR");
    std::filesystem::path folder = env && *env ? std::filesystem::path(env) : SystemPrefFolder();
    std::error_code ec;
    // With ec a failure does not throw; the path is returned even when the folder could not be
    // created.
    std::filesystem::create_directories(folder, ec);
    // Once per folder: every save asks for it.
    if (ec) Log::WarningOnce(fmt::format("[Paths] Cannot create {}: {}", folder.string(), ec.message()));
    return folder;
}

std::filesystem::path Paths::AssetsFolder() {
    const char* env = std::getenv("GRIDLARK_ASSETS_DIR");
    if (env && *env) return env;
    return GRIDLARK_ASSETS_DIR;
}

}  // namespace gridlark::platform
