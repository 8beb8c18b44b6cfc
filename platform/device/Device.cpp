/*
 * Answers questions about the device from the environment, SDL, uname and a few settings that can
 * be overridden. The overrides and the cached id live in one process-wide object behind one mutex.
 * The system locale is looked up afresh on each call unless a language is fixed, while the id is
 * read or made once and kept for as long as its path stays the same.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/storage/AtomicFile.h"

namespace gridlark::platform {
namespace {

struct Settings {
    // Guards all the fields below; State() hands out the object unlocked, so each user takes the
    // lock itself.
    std::mutex mutex;
    PlatformKind platform = PlatformKind::Desktop;
    // An empty language means no override, whatever the region holds.
    std::string language, region;
    std::function<bool(std::string_view)> urlHandler;
    std::filesystem::path idPath;  // the file the cached id came from
    std::string id;
};

Settings& State() {
    static Settings settings;
    return settings;
}

std::filesystem::path DeviceIdPath() {
    // A variable that is set but empty counts as unset, here and below.
    if (const char* env = std::getenv("GRIDLARK_DEVICE_ID_FILE"); env && *env) return env;
    std::filesystem::path config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        config = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        config = std::filesystem::path(home) / ".config";
    } else {
        config = std::filesystem::temp_directory_path();
    }
    return config / "gridlark" / "device-id";
}

bool IsValidId(std::string_view p_id) {
    return p_id.size() == 32 &&
           std::all_of(p_id.begin(), p_id.end(), [](char c) { return std::isxdigit(c); });
}

std::string ReadOrCreateId(const std::filesystem::path& p_path) {
    if (auto text = AtomicFile::Read(p_path)) {
        // Trailing white space is ignored, so a file that ends in a newline still holds a valid
        // id.
        std::string_view id = *text;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.remove_suffix(1);
        if (IsValidId(id)) return std::string(id);
        Log::Warningf("[Device] {} holds no device id; making a new one", p_path.string());
    }
    // 16 bytes make the 32 hexadecimal digits that IsValidId asks for.
    std::string id = Crypto::Hex(Crypto::RandomBytes(16));
    std::error_code ec;
    // The error code keeps this from throwing; the result of the write below decides whether a
    // warning is logged.
    std::filesystem::create_directories(p_path.parent_path(), ec);
    if (!AtomicFile::Write(p_path, id))
        Log::Warning("[Device] The device id could not be kept; it lasts this run");
    return id;
}

// "de_AT.utf8" -> language "de", region "AT".
void SplitLocale(std::string_view p_locale, std::string& o_language, std::string& o_region) {
    // The encoding goes first, or the '-' in "C.UTF-8" would be taken for the start of a region.
    p_locale = p_locale.substr(0, p_locale.find_first_of(".@"));
    const size_t cut = p_locale.find_first_of("_-");
    o_language = std::string(p_locale.substr(0, cut));
    o_region = cut == std::string_view::npos ? "" : std::string(p_locale.substr(cut + 1));
    // Lower case also lets "C" and "POSIX" match the test in SystemLocale.
    std::transform(o_language.begin(), o_language.end(), o_language.begin(), ::tolower);
    std::transform(o_region.begin(), o_region.end(), o_region.begin(), ::toupper);
}

void SystemLocale(std::string& o_language, std::string& o_region) {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL lists the locales by preference, so the first is taken; its country may be null.
        if (locales[0].language) {
            o_language = locales[0].language;
            o_region = locales[0].country ? locales[0].country : "";
        }
        SDL_free(locales);
    }
    if (o_language.empty()) {
        // The first variable with a value decides, even if it is "C", which then becomes "en"
        // below.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* value = std::getenv(name); value && *value) {
                SplitLocale(value, o_language, o_region);
                break;
            }
        }
    }
    if (o_language.empty() || o_language == "c" || o_language == "posix") {
        o_language = "en";
        o_region.clear();
    }
}

}  // namespace

std::string Device::UniqueIdentifier() {
    Settings& s = State();
    // Held while the file is read or made, so two threads asking first cannot create two different
    // ids.
    std::lock_guard lock(s.mutex);
    const std::filesystem::path path = DeviceIdPath();
    // The path is worked out on each call: if the environment now names another file, the cached
    // id is replaced by that file's.
    if (s.id.empty() || s.idPath != path) {
        s.id = ReadOrCreateId(path);
        s.idPath = path;
    }
    return s.id;
}

std::string Device::SystemLanguage() {
    Settings& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (!s.language.empty()) return s.language;
    }
    std::string language, region;
    SystemLocale(language, region);
    return language;
}

std::string Device::SystemRegion() {
    Settings& s = State();
    {
        std::lock_guard lock(s.mutex);
        // Tests the language, not the region: an override of "de" with no region returns "" rather
        // than the system's region.
        if (!s.language.empty()) return s.region;
    }
    std::string language, region;
    SystemLocale(language, region);
    return region;
}

void Device::SetLocaleOverride(std::string_view p_language, std::string_view p_region) {
    Settings& s = State();
    std::lock_guard lock(s.mutex);
    s.language = p_language;
    // Clearing the language drops the region with it.
    s.region = p_language.empty() ? "" : std::string(p_region);
}

std::string Device::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return SDL_GetPlatform();
    return fmt::format("{} {} {}", name.sysname, name.release, name.machine);
}

PlatformKind Device::Platform() {
    std::lock_guard lock(State().mutex);
    return State().platform;
}

void Device::SetPlatform(PlatformKind p_kind) {
    std::lock_guard lock(State().mutex);
    State().platform = p_kind;
}

void Device::Vibrate() { Log::Info("[Device] Vibrate"); }

bool Device::OpenURL(std::string_view p_url) {
    std::function<bool(std::string_view)> handler;
    {
        std::lock_guard lock(State().mutex);
        // Copied so that it runs after the lock is released; a handler that calls back into Device
        // would otherwise block on the mutex.
        handler = State().urlHandler;
    }
    if (handler) return handler(p_url);
    // SDL needs a terminating NUL, which a string_view does not promise.
    const std::string url(p_url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warningf("[Device] Could not open a web address: {}", SDL_GetError());
        return false;
    }
    return true;
}

void Device::SetUrlHandler(std::function<bool(std::string_view)> p_handler) {
    std::lock_guard lock(State().mutex);
    // An empty function hands addresses back to the system.
    State().urlHandler = std::move(p_handler);
}

}  // namespace gridlark::platform
