#pragma once
// What the game asks of the device: a stable unique id, the system language and region, the
// operating system, the platform kind, vibration and opening web pages. The platform kind, which a
// desktop cannot give, is settable, so tests can play a phone. The safe area is the Screen's.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace gridlark::platform {

enum class PlatformKind : int32_t { Desktop = 0, Android = 1, IOS = 2 };

class Device {
  public:
    // A random id made on first use and kept in its own file outside the data folder, so that
    // erasing the game's data keeps it: GRIDLARK_DEVICE_ID_FILE, else "gridlark/device-id" under the
    // user's config folder.
    static std::string UniqueIdentifier();

    // Two-letter lower-case language ("de") and upper-case region ("AT") of the system locale;
    // "en" and "" when the system names none.
    static std::string SystemLanguage();
    static std::string SystemRegion();
    // Fixes language and region (tests); empty texts return to the system's.
    static void SetLocaleOverride(std::string_view p_language, std::string_view p_region);

    // "Linux 6.1.0-18-amd64 x86_64" and the like.
    static std::string OperatingSystem();

    static PlatformKind Platform();
    static void SetPlatform(PlatformKind p_kind);

    // Desktops cannot vibrate: the request is logged.
    static void Vibrate();

    // Opens the address in the system's browser or mail program; false when that failed. A handler
    // set with SetUrlHandler receives the address instead (tests).
    static bool OpenURL(std::string_view p_url);
    static void SetUrlHandler(std::function<bool(std::string_view)> p_handler);
};

}  // namespace gridlark::platform
