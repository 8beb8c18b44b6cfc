#pragma once
// The engine's key-value preference store: ints, floats and texts by key, kept in one JSON file
// ("Prefs.json" in the persistent data folder) that Save writes atomically. Values are read once,
// lazily, from the file of the current data folder. Main thread only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gridlark::platform {

class Prefs {
  public:
    static void SetInt(std::string_view p_key, int32_t p_value);
    static void SetFloat(std::string_view p_key, float p_value);
    static void SetString(std::string_view p_key, std::string_view p_value);
    // The stored value, or p_default when the key is missing or holds another kind of value.
    static int32_t GetInt(std::string_view p_key, int32_t p_default = 0);
    static float GetFloat(std::string_view p_key, float p_default = 0);
    static std::string GetString(std::string_view p_key, std::string_view p_default = "");
    static bool HasKey(std::string_view p_key);
    static void DeleteKey(std::string_view p_key);
    static void DeleteAll();
    // Writes the file when something changed since the last save.
    static void Save();
    // Forgets what was read, so the next call reads the file again (tests, a changed data folder).
    static void Reload();

    // How the file is read and written: by default at once, on the calling thread. The game hands its
    // saves to a writer of its own, so that no frame waits for the disk; reads then see a save that
    // has not landed yet. A write returns false when the file is not written at all.
    struct FileAccess {
        std::function<std::optional<std::string>(const std::filesystem::path&)> read;
        std::function<bool(const std::filesystem::path&, std::string_view)> write;
    };
    static void SetFileAccess(FileAccess p_access);
};

}  // namespace gridlark::platform
