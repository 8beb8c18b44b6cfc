/*
 * Keeps the preferences as one JSON object in memory. Gets, sets, deletes and saves reach it
 * through Loaded, which reads the file when the data folder's path differs from the one last
 * loaded. Changes set a dirty flag, and Save writes only while it is set.
 */
#include "platform/storage/Prefs.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonFields.h"
#include "platform/storage/Paths.h"

namespace gridlark::platform {
namespace {

struct State {
    std::filesystem::path path;  // the file the values came from; empty until first use
    Json values = Json::object();
    bool dirty = false;
};

Prefs::FileAccess& Access() {
    static Prefs::FileAccess access{
        [](const std::filesystem::path& p_path) { return AtomicFile::Read(p_path); },
        [](const std::filesystem::path& p_path, std::string_view p_text) {
            return AtomicFile::Write(p_path, p_text);
        }};
    return access;
}

State& Loaded() {
    static State state;
    const std::filesystem::path path = Paths::PersistentDataFolder() / "Prefs.json";
    if (state.path != path) {
        // The path is set before the read, so a missing file leaves an empty object and is not
        // tried again on each call.
        state = State{path};
        if (auto text = Access().read(path)) {
            auto parsed = ParseJson(*text);
            if (parsed && parsed->is_object()) {
                state.values = std::move(*parsed);
            } else {
                // Kept beside it, so that the next save does not destroy what it held.
                std::filesystem::path aside = path;
                aside += ".corrupt";
                std::error_code ec;
                std::filesystem::rename(path, aside, ec);
                Log::Errorf(
                    "[Prefs] {} is not a JSON object; it is {} and the game starts with no preferences",
                    path.string(), ec ? "left as it is" : "moved aside to " + aside.filename().string());
            }
        }
    }
    return state;
}

// The result points into the shared values, so use it before the next set, delete or reload.
const Json* Find(std::string_view p_key) {
    const Json& values = Loaded().values;
    auto it = values.find(p_key);
    return it == values.end() ? nullptr : &*it;
}

void Set(std::string_view p_key, Json p_value) {
    State& state = Loaded();
    state.values[std::string(p_key)] = std::move(p_value);
    state.dirty = true;
}

}  // namespace

void Prefs::SetInt(std::string_view p_key, int32_t p_value) { Set(p_key, p_value); }
// ToJsonValue stores 0.1f as 0.1 rather than 0.10000000149; a NaN or infinity becomes null, for
// which GetFloat returns its default.
void Prefs::SetFloat(std::string_view p_key, float p_value) { Set(p_key, ToJsonValue(p_value)); }
void Prefs::SetString(std::string_view p_key, std::string_view p_value) { Set(p_key, std::string(p_value)); }

int32_t Prefs::GetInt(std::string_view p_key, int32_t p_default) {
    const Json* value = Find(p_key);
    int32_t out = p_default;
    // A failed read leaves the default in place: a stored 3000000000 is above the int32_t maximum
    // of 2147483647.
    if (value && !value->is_number_float()) FromJsonValue(*value, out, p_key);
    return out;
}

float Prefs::GetFloat(std::string_view p_key, float p_default) {
    const Json* value = Find(p_key);
    float out = p_default;
    // FromJsonValue would take an integer too; with this check a 3 stored by SetInt gives the
    // default here.
    if (value && value->is_number_float()) FromJsonValue(*value, out, p_key);
    return out;
}

std::string Prefs::GetString(std::string_view p_key, std::string_view p_default) {
    const Json* value = Find(p_key);
    return value && value->is_string() ? value->get<std::string>() : std::string(p_default);
}

bool Prefs::HasKey(std::string_view p_key) { return Find(p_key) != nullptr; }

void Prefs::DeleteKey(std::string_view p_key) {
    State& state = Loaded();
    // Deleting a missing key causes no write, but an earlier unsaved change stays pending.
    state.dirty |= state.values.erase(std::string(p_key)) > 0;
}

void Prefs::DeleteAll() {
    State& state = Loaded();
    state.values = Json::object();
    state.dirty = true;
}

void Prefs::Save() {
    State& state = Loaded();
    if (!state.dirty) return;
    // After a failed write the flag stays set, so the next Save tries again.
    if (Access().write(state.path, DumpJson(state.values))) state.dirty = false;
}

void Prefs::SetFileAccess(FileAccess p_access) {
    if (p_access.read && p_access.write) Access() = std::move(p_access);
}

// An empty path never equals the one Loaded builds, so the next call reads again and drops unsaved
// changes.
void Prefs::Reload() { Loaded().path.clear(); }

}  // namespace gridlark::platform
