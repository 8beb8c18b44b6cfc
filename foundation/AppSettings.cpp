#include "foundation/AppSettings.h"

#include <optional>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/Paths.h"

namespace gridlark {
namespace {

using platform::Json;
using platform::Log;

struct Loaded {
    E_GameEnvironment environment = E_GameEnvironment::Development;
    BackendSettings backend;
};

std::optional<Loaded>& Cache() {
    static std::optional<Loaded> cache;
    return cache;
}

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

Loaded Load() {
    Loaded loaded;
    const auto path = platform::Paths::AssetsFolder() / "config" / "settings.json";
    const std::optional<std::string> text = platform::AtomicFile::Read(path);
    const std::optional<Json> json = text ? platform::ParseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        Log::Errorf("[Settings] {} cannot be read; the defaults are used", path.string());
        return loaded;
    }
    std::string environment = "Development";
    ReadKey(*json, "environment", environment);
    loaded.environment =
        environment == "Production" ? E_GameEnvironment::Production : E_GameEnvironment::Development;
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
void AppSettings::SetEnvironment(E_GameEnvironment p_environment) { Current().environment = p_environment; }
void AppSettings::SetBackend(BackendSettings p_backend) { Current().backend = std::move(p_backend); }
void AppSettings::Reload() { Cache().reset(); }

}  // namespace gridlark
