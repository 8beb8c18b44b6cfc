/*
 * Loads the settings into one cached object and serves the getters from it. The first access of
 * any kind, a setter included, reads the file; setters then overwrite the cached values in memory
 * and never write the file. Most getters return references into the cache, while the content host,
 * when one applies, is chosen anew at each call. Setters therefore take effect at once and last
 * until Reload empties the cache.
 */
#include "foundation/AppSettings.h"

#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

using platform::Json;
using platform::Log;

// The initial values here and in BackendSettings are the defaults the log lines speak of: Load
// starts from them and overwrites what the file supplies.
struct Loaded {
    E_GameEnvironment environment = E_GameEnvironment::Production;
    BackendSettings backend;
    std::string translationHost;
    std::string developmentContentHost;  // GRIDLARK_CONTENT_HOST, served in Development only
    std::string probeUrl;
    // Becomes true once SetServer has accepted an address; ProbeCaFile then hands out the added CA
    // for the probe.
    bool probeFollowsServer = false;
    std::optional<platform::ScreenInsets> safeAreaInsets;
    std::string storePageUrl;
    std::string webSiteUrl;
    std::string contactPageUrl;
    std::vector<std::string> moreGamesUrls;
    Json standIns = Json::object();
    Json pages = Json::object();
    bool consentDialog = false;
};

// An optional object of the file, or of the file an environment variable names.
Json ReadObject(const Json& p_object, const char* p_key, const char* p_variable) {
    // A null p_variable means the key has no override, and an empty variable counts as unset. A
    // readable file replaces the whole object; its keys are not merged with those of the settings.
    if (const char* file = p_variable ? std::getenv(p_variable) : nullptr; file && *file) {
        const std::optional<std::string> text = platform::AtomicFile::Read(file);
        const std::optional<Json> json = text ? platform::ParseJson(*text) : std::nullopt;
        if (json && json->is_object()) return *json;
        Log::Errorf("[Settings] {} names no readable JSON object; \"{}\" of the settings is used", p_variable,
                    p_key);
    }
    auto it = p_object.find(p_key);
    return it != p_object.end() && it->is_object() ? *it : Json::object();
}

std::optional<E_GameEnvironment> EnvironmentNamed(std::string_view p_name) {
    if (p_name == "Development") return E_GameEnvironment::Development;
    if (p_name == "Production") return E_GameEnvironment::Production;
    return std::nullopt;
}

// The environment variable wins over the file; a name that is no environment is logged and ignored.
void ApplyEnvironmentVariable(Loaded& o_loaded) {
    const char* name = std::getenv("GRIDLARK_ENVIRONMENT");
    if (!name || !*name) return;
    if (std::optional<E_GameEnvironment> environment = EnvironmentNamed(name)) {
        o_loaded.environment = *environment;
    } else {
        Log::Errorf("[Settings] GRIDLARK_ENVIRONMENT \"{}\" is neither Development nor Production; ignored",
                    name);
    }
}

// Local play in Development may take the content (language tables, event art) and the connectivity probe
// from another host, such as the local game server's: GRIDLARK_CONTENT_HOST, an http(s) address. A
// production start keeps its own.
void ReadContentHostVariable(Loaded& o_loaded) {
    const char* host = std::getenv("GRIDLARK_CONTENT_HOST");
    if (!host || !*host) return;
    const std::string_view text(host);
    if (!text.starts_with("http://") && !text.starts_with("https://")) {
        Log::Errorf("[Settings] GRIDLARK_CONTENT_HOST \"{}\" is no http(s) address; ignored", text);
        return;
    }
    o_loaded.developmentContentHost = text.ends_with('/') ? std::string(text) : std::string(text) + "/";
}

// Empty means not loaded yet or dropped by Reload; Current fills it on the next access.
std::optional<Loaded>& Cache() {
    static std::optional<Loaded> cache;
    return cache;
}

// A missing key leaves o_value untouched, so the caller has to pass a variable that already holds
// its default.
template <class T>
void ReadKey(const Json& p_object, const char* p_key, T& o_value) {
    auto it = p_object.find(p_key);
    if (it == p_object.end()) {
        Log::Warningf("[Settings] \"{}\" is missing; the default is used", p_key);
        return;
    }
    if (!platform::FromJsonValue(*it, o_value, p_key)) {
        Log::Warningf("[Settings] \"{}\" has the wrong type; the default is used", p_key);
    }
}

// An optional key: only a value that is not insets is worth a line.
std::optional<platform::ScreenInsets> ReadInsets(const Json& p_object) {
    auto it = p_object.find("safeAreaInsets");
    // A missing key is normal and stays quiet. A value that is not a string skips the parser and
    // ends in the same error line as text that cannot be parsed.
    if (it == p_object.end()) return std::nullopt;
    std::optional<platform::ScreenInsets> insets;
    if (it->is_string()) insets = platform::Screen::ParseInsets(it->get<std::string>());
    if (!insets)
        Log::Errorf(
            "[Settings] \"safeAreaInsets\" needs \"TOP,BOTTOM[,LEFT,RIGHT]\" in pixels, got {}; no insets",
            it->dump());
    return insets;
}

Loaded Load() {
    Loaded loaded;
    const auto path = platform::Paths::AssetsFolder() / "config" / "settings.json";
    const std::optional<std::string> text = platform::AtomicFile::Read(path);
    const std::optional<Json> json = text ? platform::ParseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Errorf("[Settings] {} cannot be read; the defaults are used", path.string());
        // The variable still counts when the file cannot be read, so the environment can be chosen
        // without a settings file.
        ApplyEnvironmentVariable(loaded);
        return loaded;
    }
    // Starting from a valid name means a missing key gives only ReadKey's warning and not the
    // error below as well.
    std::string environment = "Production";
    ReadKey(*json, "environment", environment);
    if (std::optional<E_GameEnvironment> named = EnvironmentNamed(environment)) {
        loaded.environment = *named;
    } else {
        Log::Errorf(
            "[Settings] \"environment\" \"{}\" is neither Development nor Production; Production is used",
            environment);
    }
    // Has to follow the file's value, since the later assignment wins.
    ApplyEnvironmentVariable(loaded);
    ReadKey(*json, "translationHost", loaded.translationHost);
    ReadContentHostVariable(loaded);
    ReadKey(*json, "probeUrl", loaded.probeUrl);
    loaded.safeAreaInsets = ReadInsets(*json);
    ReadKey(*json, "storePageUrl", loaded.storePageUrl);
    ReadKey(*json, "webSiteUrl", loaded.webSiteUrl);
    ReadKey(*json, "contactPageUrl", loaded.contactPageUrl);
    // The list is optional, and entries that are not strings are skipped while the others keep
    // their order.
    for (const Json& link : json->value("moreGamesUrls", Json::array()))
        if (link.is_string()) loaded.moreGamesUrls.push_back(link.get<std::string>());
    loaded.standIns = ReadObject(*json, "standIns", "GRIDLARK_STANDINS");
    loaded.pages = ReadObject(*json, "pages", nullptr);
    if (const auto dialog = json->find("consentDialog"); dialog != json->end() && dialog->is_boolean())
        loaded.consentDialog = dialog->get<bool>();
    // Without a "backend" object each key below is reported missing and keeps its default, for
    // example port 8443. The added CA is not read from the file; SetBackend can supply it.
    const Json backend = json->value("backend", Json::object());
    ReadKey(backend, "developmentHost", loaded.backend.developmentHost);
    ReadKey(backend, "productionHost", loaded.backend.productionHost);
    ReadKey(backend, "port", loaded.backend.port);
    ReadKey(backend, "developmentCaFile", loaded.backend.developmentCaFile);
    return loaded;
}

Loaded& Current() {
    if (!Cache()) Cache() = Load();
    return *Cache();
}

}  // namespace

E_GameEnvironment AppSettings::Environment() { return Current().environment; }
const BackendSettings& AppSettings::Backend() { return Current().backend; }
namespace {

// Tests the current environment rather than the one loaded, so switching to Production with
// SetEnvironment also brings back the settings' own translation host and probe address.
bool UsesDevelopmentContentHost() {
    const Loaded& current = Current();
    return current.environment == E_GameEnvironment::Development && !current.developmentContentHost.empty();
}

}  // namespace

const std::string& AppSettings::TranslationHost() {
    return UsesDevelopmentContentHost() ? Current().developmentContentHost : Current().translationHost;
}
// The local content host answers the connectivity probe too.
const std::string& AppSettings::ProbeUrl() {
    return UsesDevelopmentContentHost() ? Current().developmentContentHost : Current().probeUrl;
}
std::string AppSettings::ProbeCaFile() {
    // The content host takes the probe over even after SetServer, and the CA added for that server
    // does not belong to it, hence the empty result.
    if (UsesDevelopmentContentHost() || !Current().probeFollowsServer) return {};
    return Current().backend.addedCaFile;
}
const std::string& AppSettings::StorePageUrl() { return Current().storePageUrl; }
const std::string& AppSettings::WebSiteUrl() { return Current().webSiteUrl; }
const std::string& AppSettings::ContactPageUrl() { return Current().contactPageUrl; }
const std::vector<std::string>& AppSettings::MoreGamesUrls() { return Current().moreGamesUrls; }
void AppSettings::SetEnvironment(E_GameEnvironment p_environment) { Current().environment = p_environment; }
// Replaces the whole structure, CA files included. Called after SetServer it would also replace
// the hosts and port set there while the probe kept the server's address, so it belongs before.
void AppSettings::SetBackend(BackendSettings p_backend) { Current().backend = std::move(p_backend); }

bool AppSettings::SetServer(std::string_view p_uri) {
    constexpr std::string_view kScheme = "wss://";
    if (!p_uri.starts_with(kScheme)) return false;
    std::string_view rest = p_uri.substr(kScheme.size());
    if (rest.ends_with('/')) rest.remove_suffix(1);
    uint16_t port = 443;
    if (const size_t colon = rest.rfind(':'); colon != std::string_view::npos) {
        const std::string_view digits = rest.substr(colon + 1);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // The whole remainder has to be a port from 1 to 65535: "80a" stops before the end, 70000
        // does not fit uint16_t, and a colon with nothing after it is refused too.
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || port == 0)
            return false;
        rest = rest.substr(0, colon);
    }
    // Only the last colon was split off, so "a:1:2" arrives here as "a:1" and fails. Paths,
    // queries, user names and bracketed IPv6 addresses fail as well.
    const bool hostOk = !rest.empty() && rest.find_first_of("/?#@[]: ") == std::string_view::npos;
    if (!hostOk) return false;
    BackendSettings& backend = Current().backend;
    // Both hosts are set so that the server stays the same if the environment is switched later.
    // The CA files are left as they are.
    backend.developmentHost = backend.productionHost = std::string(rest);
    backend.port = port;
    // The server named for this run is the connection that matters: the probe asks it, not the
    // settings' address (which a local server's machine may not reach).
    Current().probeUrl = "https://" + backend.developmentHost + ":" + std::to_string(port) + "/";
    Current().probeFollowsServer = true;
    return true;
}
const std::optional<platform::ScreenInsets>& AppSettings::SafeAreaInsets() {
    return Current().safeAreaInsets;
}
void AppSettings::SetSafeAreaInsets(platform::ScreenInsets p_insets) { Current().safeAreaInsets = p_insets; }
const Json& AppSettings::StandInOutcomes() { return Current().standIns; }
void AppSettings::SetStandInOutcomes(Json p_outcomes) { Current().standIns = std::move(p_outcomes); }
// Returns a copy, because a name that is missing or not a string has no stored text to refer to.
std::string AppSettings::PageUrl(std::string_view p_name) {
    const Json& pages = Current().pages;
    auto it = pages.find(std::string(p_name));
    return it != pages.end() && it->is_string() ? it->get<std::string>() : std::string();
}
bool AppSettings::ShowsConsentDialog() { return Current().consentDialog; }
void AppSettings::SetShowsConsentDialog(bool p_shows) { Current().consentDialog = p_shows; }
// Drops the values given through setters too, so they have to be set again. References obtained
// from the getters earlier point into the destroyed object and must not be used afterwards.
void AppSettings::Reload() { Cache().reset(); }

}  // namespace gridlark
