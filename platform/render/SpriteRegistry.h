#pragma once
// Named sprites: icon glyphs of the icon font ("icon/pause"), generated shapes ("shape/rounded/36",
// "shape/circle", "shape/ring/8", "shape/triangle", "shape/box") and pictures loaded or downloaded
// through SDL_image, registered under a name of the caller's choice.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"

namespace gridlark::platform {

class SpriteRegistry {
  public:
    static SpriteRegistry& Shared();
    ~SpriteRegistry();

    // Any registered or generated sprite by name; null (with a log line) when unknown.
    std::shared_ptr<const Sprite> Get(const std::string& name);
    // The icon font's glyph for a name ("pause", "undo"), rasterised white at pixelSize, tinted by images.
    std::shared_ptr<const Sprite> Icon(const std::string& glyphName, int pixelSize = 128);
    std::shared_ptr<const Sprite> Shape(ShapeSpec shape);
    // A picture file (PNG, JPEG) or encoded bytes (a download); null with a log line when unreadable.
    std::shared_ptr<const Sprite> LoadPicture(const std::string& name, const std::string& path);
    std::shared_ptr<const Sprite> DecodePicture(const std::string& name, const std::vector<uint8_t>& bytes);
    // A registered sprite by name; null, without a log line, when none is registered under it.
    std::shared_ptr<const Sprite> Find(const std::string& name) const;
    void Register(const std::string& name, std::shared_ptr<const Sprite> sprite);
    void Unregister(const std::string& name) { _sprites.erase(name); }

    std::optional<uint32_t> IconCodepoint(std::string_view glyphName);

    static constexpr const char* kIconFont =
        "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";
    static constexpr const char* kIconCodepoints =
        "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss";

  private:
    void LoadCodepoints();
    std::shared_ptr<const Sprite> FromSurface(const std::string& name, SDL_Surface* surface);
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
    std::map<std::string, uint32_t, std::less<>> _codepoints;
    bool _codepointsLoaded = false;
    std::map<int, void*> _iconFonts;  // TTF_Font* by pixel size
};

// Parses "name": hex lines of the icon font's codepoint list.
std::map<std::string, uint32_t, std::less<>> ParseIconCodepoints(std::string_view text);

}  // namespace gridlark::platform
