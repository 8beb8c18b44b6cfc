#pragma once
// Writes the app's localized home-screen name into the native resource files of the phone builds, from
// the packaged language tables: for Android a manifest, a default strings.xml and one strings.xml per
// language (values-<code>); for iOS one InfoPlist.strings per language but English (<code>.lproj). Every
// name is escaped for the format it goes into, so a name with quotes, ampersands or angle brackets still
// gives files that parse.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/E_GameLanguage.h"

namespace gridlark {

struct AppNameData {
    E_GameLanguage language = E_GameLanguage::English;
    std::string localizedAppName;
};

class AppNameLocalizationSO {
  public:
    // Set with the asset.
    std::string _gameNameLocalizedKey = "app_name";
    E_GameLanguage _defaultLanguage = E_GameLanguage::English;
    bool _android = true;
    bool _iOS = true;
    // The app's identifier, the manifest's package.
    std::string packageName = "app.gridlark";
    // Where the language tables are read (the packaged assets folder) and the files written (the
    // project's asset folder).
    std::filesystem::path packagedAssetsFolder;
    std::filesystem::path projectAssetsFolder;

    // Reads every table and writes the files; false when a check stops the run.
    bool UpdateNativeFiles();
    std::string DefaultLocalizedName() const;
    const std::vector<AppNameData>& AppNames() const { return _appNameList; }

    // The text of an Android string resource: XML text with Android's own escapes.
    static std::string EscapeAndroidString(std::string_view p_text);
    // The text of a double-quoted value of an iOS .strings file.
    static std::string EscapeStringsValue(std::string_view p_text);
    // XML text or attribute content.
    static std::string EscapeXml(std::string_view p_text);

  private:
    std::vector<AppNameData> _appNameList;
};

}  // namespace gridlark
