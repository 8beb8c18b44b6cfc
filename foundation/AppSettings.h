#pragma once
// The deployment settings of assets/config/settings.json, read once on first use: the one place the
// game's environment and addresses come from. A missing or unreadable file, or a missing key, is logged
// and its default used. The environment variable GRIDLARK_ENVIRONMENT ("Development" or "Production")
// overrides the file's environment, and the command line's --environment overrides both. The file may
// also name safe-area insets to simulate a phone's notch on the desktop ("safeAreaInsets", the same
// "TOP,BOTTOM[,LEFT,RIGHT]" pixels as --safe-area, which wins).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/GameEnvironment.h"
#include "platform/render/Screen.h"
#include "platform/storage/JsonFields.h"

namespace gridlark {

struct BackendSettings {
    std::string developmentHost = "127.0.0.1";
    std::string productionHost;
    uint16_t port = 8443;
    // The trust anchors of the development backend (the local test server's CA), relative to the
    // persistent data folder unless absolute; empty uses the system trust store. Production always uses
    // the system trust store.
    std::string developmentCaFile;
    // Trust anchors added to the system trust store in either environment (a local server that a
    // production start plays against); empty adds none. When set, the development CA file is not read.
    std::string addedCaFile;
};

class AppSettings {
  public:
    static E_GameEnvironment Environment();
    static const BackendSettings& Backend();
    // The base address of the translation server that refreshes the language files.
    static const std::string& TranslationHost();
    // The secure address the connectivity probe fetches: the server SetServer named, or the settings'.
    static const std::string& ProbeUrl();
    // The probe's trust anchors: the added CA when the probe asks the server SetServer named; empty
    // (the system trust store) otherwise.
    static std::string ProbeCaFile();
    // Insets the game applies to the screen when it starts; none when the file names none or a bad value.
    static const std::optional<platform::ScreenInsets>& SafeAreaInsets();
    // The game's page in the app store, where an update is installed from.
    static const std::string& StorePageUrl();
    // The maker's web site (its legal documents) and contact page.
    static const std::string& WebSiteUrl();
    static const std::string& ContactPageUrl();
    // The store links of the maker's other games, in the more-games screen's order.
    static const std::vector<std::string>& MoreGamesUrls();
    // What the local stand-ins of the outside services answer (sign-ins, consent, analytics, ...): the
    // file's "standIns" object, or the JSON file GRIDLARK_STANDINS names; an empty object when none.
    static const platform::Json& StandInOutcomes();
    static void SetStandInOutcomes(platform::Json p_outcomes);
    // A web page address of the "pages" object ("privacyPolicy", "dataAccess", "deletionData",
    // "termsOfService"); empty when the file names none.
    static std::string PageUrl(std::string_view p_name);
    // Whether a first start asks the player to accept the terms and the privacy policy before loading
    // ("consentDialog"; off unless the settings turn it on).
    static bool ShowsConsentDialog();
    static void SetShowsConsentDialog(bool p_shows);
    // Replaces what the file says (tests, command-line options).
    static void SetEnvironment(E_GameEnvironment p_environment);
    static void SetBackend(BackendSettings p_backend);
    // Points both environments and the connectivity probe at one server, "wss://HOST:PORT" (the port
    // may be left out for 443); false, changing nothing, for any other text.
    static bool SetServer(std::string_view p_uri);
    static void SetSafeAreaInsets(platform::ScreenInsets p_insets);
    // Reads the file again on next use.
    static void Reload();
};

}  // namespace gridlark
