#pragma once
// Named colours per skin, read from a JSON file (assets/skins.json):
//   {"skins": [{"name": "Bright", "colors": {"primaryColor": "#2F6FDE", "underlay": [0, 0, 0, 0.6]}}, ...]}
// A colour is "#RRGGBB", "#RRGGBBAA" or an array of three or four reals from 0 to 1.
// Skins keep their file order (the game reads entry 0 as bright, entry 1 as dark).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry/Color.h"

namespace gridlark::platform {

class SkinTable {
  public:
    // A file that is missing or unreadable gives an empty table and a log line; a bad colour is skipped
    // with a log line and the rest is kept.
    static SkinTable Load(const std::filesystem::path& file);
    static SkinTable Parse(std::string_view json, std::string_view source = "skins");

    size_t SkinCount() const { return _skins.size(); }
    const std::string& SkinName(size_t skin) const { return _skins.at(skin).name; }
    std::optional<Color> Find(size_t skin, std::string_view group) const;
    // The group's colour, or the fallback for an unknown skin or group.
    Color Get(size_t skin, std::string_view group, Color fallback = Color::White()) const;

  private:
    struct Skin {
        std::string name;
        std::map<std::string, Color, std::less<>> colors;
    };
    std::vector<Skin> _skins;
};

}  // namespace gridlark::platform
