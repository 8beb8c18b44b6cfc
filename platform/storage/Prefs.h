#pragma once
// The engine's key-value preference store: ints, floats and texts by key, kept in one JSON file
// ("Prefs.json" in the persistent data folder) that Save writes atomically. Values are read once,
// lazily, from the file of the current data folder. Main thread only.
#include <cstdint>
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
};

}  // namespace gridlark::platform
