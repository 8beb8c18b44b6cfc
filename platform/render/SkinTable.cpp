/*
 * Reads named groups of colours for each skin from JSON and looks them up by the skin's position
 * in the file. Load passes the file's text to Parse, which checks each level before using it. Bad
 * input is logged and leaves gaps, which a lookup answers with nothing or the caller's fallback.
 */
#include "platform/render/SkinTable.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/BoundedJson.h"
#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// Takes a hex string or an array of three or four numbers from 0 to 1; without a fourth, alpha is
// 1. So [1, 0.5, 0] is opaque, while [255, 128, 0] is refused at its first number.
std::optional<Color> ReadColor(const nlohmann::ordered_json& value) {
    if (value.is_string()) return Color::FromHex(value.get<std::string>());
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        const float v = value[i].get<float>();
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(v >= 0 && v <= 1)) return std::nullopt;
        channels[i] = v;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

SkinTable SkinTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Errorf("[SkinTable] cannot read {}: skins fall back to white", file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.filename().string());
}

SkinTable SkinTable::Parse(std::string_view json, std::string_view source) {
    SkinTable table;
    const std::optional<nlohmann::ordered_json> root = ParseJson(json);
    // The order matters: reading a missing key from a const JSON object is undefined, so contains
    // comes before the brackets.
    if (!root || !root->is_object() || !root->contains("skins") || !(*root)["skins"].is_array()) {
        Log::Errorf("[SkinTable] {} is not a skins file: skins fall back to white", source);
        return table;
    }
    for (const nlohmann::ordered_json& entry : (*root)["skins"]) {
        Skin skin;
        if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) {
            skin.name = entry["name"].get<std::string>();
        }
        if (entry.is_object() && entry.contains("colors") && entry["colors"].is_object()) {
            for (const auto& [group, value] : entry["colors"].items()) {
                if (auto color = ReadColor(value)) {
                    skin.colors.emplace(group, *color);
                } else {
                    Log::Warningf("[SkinTable] {}: skin \"{}\" has a bad colour for {}", source, skin.name,
                                  group);
                }
            }
        }
        // Added even when the entry is malformed, as an empty skin: dropping it would shift the
        // index of the skins after it.
        table._skins.push_back(std::move(skin));
    }
    return table;
}

std::optional<Color> SkinTable::Find(size_t skin, std::string_view group) const {
    if (skin >= _skins.size()) return std::nullopt;
    const auto& colors = _skins[skin].colors;
    if (auto it = colors.find(group); it != colors.end()) return it->second;
    return std::nullopt;
}

Color SkinTable::Get(size_t skin, std::string_view group, Color fallback) const {
    return Find(skin, group).value_or(fallback);
}

}  // namespace gridlark::platform
