// Writes the app's localized home-screen name into the Android and iOS resource files.
#include <fmt/format.h>

#include "foundation/LocalizationManager.h"
#include "tools/AppNameLocalizationSO.h"
#include "tools/ToolOptions.h"

namespace {
constexpr const char* kUsage =
    R"(usage: app-name-tool --assets ASSETS --out PROJECT [--key KEY] [--default CODE] [--package ID]
                     [--no-android] [--no-ios]

Reads the name under KEY (default app_name) from every table in ASSETS/Languages and writes, under
PROJECT/_ROOT/Localization, the Android library LocalizedAppName_Android.androidlib (its manifest, a
default res/values/strings.xml in the language CODE, default en, and res/values-<code>/strings.xml per
language) and LocalizedAppName_iOS/iOS/<code>.lproj/InfoPlist.strings per language but English.
A language without a table is skipped with a warning.
)";
}

// Ends with 2 when the command line cannot be used, 1 when the files could not be updated, and 0
// after a full run or a request for help.
int main(int argc, char** argv) {
    using namespace gridlark;
    ToolOptions options;
    if (!options.Parse(argc, argv, {"assets", "out", "key", "default", "package"}, {"no-android", "no-ios"}))
        return 2;
    // Asked before the required options, so a request for help needs neither --assets nor --out.
    if (options.Has("help")) {
        fmt::print("{}", kUsage);
        return 0;
    }
    const auto assets = options.Require("assets");
    const auto out = options.Require("out");
    if (!assets || !out) return 2;
    AppNameLocalizationSO tool;
    tool.packagedAssetsFolder = *assets;
    tool.projectAssetsFolder = *out;
    // The key, package and default language are set only when given; otherwise the tool object's
    // own initial values stand, so the defaults named in the usage text have to agree with those.
    if (const auto key = options.Get("key")) tool._gameNameLocalizedKey = *key;
    if (const auto package = options.Get("package")) tool.packageName = *package;
    if (const auto code = options.Get("default"))
        tool._defaultLanguage = LocalizationManager::GetGameLanguageFromISoCode(*code);
    // Both switches are negative: a platform is on unless its own "no-" switch is present, and
    // giving both turns both off.
    tool._android = !options.Has("no-android");
    tool._iOS = !options.Has("no-ios");
    if (!tool.UpdateNativeFiles()) return 1;
    fmt::print("{} names written\n", tool.AppNames().size());
    return 0;
}
