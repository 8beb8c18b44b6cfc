/*
 * Turns names into shared sprites and keeps the named ones in one map, so later requests under the
 * same name get the same object. A lookup tries the map first, then builds an icon or shape from
 * the name's prefix and registers it. Icons pass through a codepoint table and one open font per
 * pixel size, both set up at first need. Glyphs, picture files and decoded bytes all end in
 * FromSurface, which converts them to one pixel format, takes over the surface and registers the
 * result.
 */
#include "platform/render/SpriteRegistry.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// The deleter travels with the pointer, so the surface is freed when its last holder lets go, even
// after the sprite has been unregistered.
std::shared_ptr<SDL_Surface> Own(SDL_Surface* s) { return {s, SDL_FreeSurface}; }

// "rounded/36" -> 36; nothing for a malformed number.
std::optional<float> NumberAfter(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return std::nullopt;
    text.remove_prefix(prefix.size());
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole rest of the text: "rounded/36" gives 36 and "rounded/0" gives
    // 0, while "rounded/", "rounded/36px" and "rounded/-4" give nothing.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

// Reads each line by itself: the name is what stands between the first two quotes, the value is
// the hex after the next colon. A line such as "pause": e034, gives 0xE034, because the number
// ends at the comma. Lines without that shape are skipped, so comments and braces around the list
// do no harm.
std::map<std::string, uint32_t, std::less<>> ParseIconCodepoints(std::string_view text) {
    std::map<std::string, uint32_t, std::less<>> out;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // A missing quote passes npos on through q2 to colon, so the one test below covers all
        // three searches.
        const size_t q1 = line.find('"'), q2 = q1 == std::string_view::npos ? q1 : line.find('"', q1 + 1);
        const size_t colon = q2 == std::string_view::npos ? q2 : line.find(':', q2);
        if (colon == std::string_view::npos) continue;
        std::string_view hex = line.substr(colon + 1);
        while (!hex.empty() && (hex.front() == ' ' || hex.front() == '\t')) hex.remove_prefix(1);
        uint32_t cp = 0;
        auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), cp, 16);
        if (ec != std::errc{} || p == hex.data()) continue;
        // emplace keeps the first value when a name occurs twice.
        out.emplace(std::string(line.substr(q1 + 1, q2 - q1 - 1)), cp);
    }
    return out;
}

SpriteRegistry& SpriteRegistry::Shared() {
    static SpriteRegistry registry;
    return registry;
}

// SDL_ttf may already have been shut down when this static object is destroyed, and fonts must not
// be closed after that.
SpriteRegistry::~SpriteRegistry() {
    if (!TTF_WasInit()) return;
    for (auto& [size, font] : _iconFonts) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

void SpriteRegistry::LoadCodepoints() {
    // Set before the file is read, so a failed read is logged once and not repeated at every icon
    // lookup.
    _codepointsLoaded = true;
    std::ifstream in(kIconCodepoints);
    if (!in) {
        Log::Warningf("[Sprites] Icon names could not be read from {}", kIconCodepoints);
        return;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    _codepoints = ParseIconCodepoints(buffer.str());
}

std::optional<uint32_t> SpriteRegistry::IconCodepoint(std::string_view glyphName) {
    if (!_codepointsLoaded) LoadCodepoints();
    auto it = _codepoints.find(glyphName);
    if (it == _codepoints.end()) return std::nullopt;
    return it->second;
}

// Replaces an earlier sprite of that name; those who hold the old one keep it alive.
void SpriteRegistry::Register(const std::string& name, std::shared_ptr<const Sprite> sprite) {
    _sprites[name] = std::move(sprite);
}

// Takes ownership of the surface and frees it whether or not the conversion works, so callers must
// not touch it afterwards. A failed conversion registers nothing.
std::shared_ptr<const Sprite> SpriteRegistry::FromSurface(const std::string& name, SDL_Surface* surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->surface = Own(rgba);
    Register(name, sprite);
    return sprite;
}

std::shared_ptr<const Sprite> SpriteRegistry::Icon(const std::string& glyphName, int pixelSize) {
    // The default size is left out of the name, so that Icon("pause") and Get("icon/pause") share
    // one entry; at size 64 the name is "icon/pause@64".
    const std::string name = "icon/" + glyphName + (pixelSize == 128 ? "" : "@" + std::to_string(pixelSize));
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    const auto cp = IconCodepoint(glyphName);
    if (!cp) {
        Log::Warningf("[Sprites] No icon named {}", glyphName);
        return nullptr;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Errorf("[Sprites] Font engine could not start: {}", TTF_GetError());
        return nullptr;
    }
    // A reference into the map: an opened font is kept for the next glyph of this size, and a
    // failed open leaves null, so the next call tries again.
    auto& font = _iconFonts[pixelSize];
    if (!font) font = TTF_OpenFont(kIconFont, pixelSize);
    if (!font) {
        Log::Errorf("[Sprites] Icon font could not be opened: {}", TTF_GetError());
        return nullptr;
    }
    SDL_Surface* glyph =
        TTF_RenderGlyph32_Blended(static_cast<TTF_Font*>(font), *cp, SDL_Color{255, 255, 255, 255});
    if (!glyph) {
        Log::Errorf("[Sprites] Icon {} could not be drawn: {}", glyphName, TTF_GetError());
        return nullptr;
    }
    return FromSurface(name, glyph);
}

// Makes a new, unnamed and unregistered sprite at each call, unlike the "shape/" names of Get,
// which are shared.
std::shared_ptr<const Sprite> SpriteRegistry::Shape(ShapeSpec shape) {
    auto sprite = std::make_shared<Sprite>();
    sprite->shape = shape;
    return sprite;
}

// Registered names come first, so a caller can put its own sprite under an "icon/" or "shape/"
// name.
std::shared_ptr<const Sprite> SpriteRegistry::Get(const std::string& name) {
    if (auto it = _sprites.find(name); it != _sprites.end()) return it->second;
    std::string_view n = name;
    if (n.starts_with("icon/")) return Icon(std::string(n.substr(5)));
    if (n.starts_with("shape/")) {
        n.remove_prefix(6);
        std::optional<ShapeSpec> shape;
        if (n == "box")
            shape = ShapeSpec{ShapeKind::Rect, 0, 0};
        else if (n == "circle")
            shape = ShapeSpec{ShapeKind::Circle, 0, 0};
        else if (n == "triangle")
            shape = ShapeSpec{ShapeKind::Triangle, 0, 0};
        else if (auto r = NumberAfter(n, "rounded/"))
            shape = ShapeSpec{ShapeKind::RoundedBox, *r, 0};
        else if (auto t = NumberAfter(n, "ring/"))
            shape = ShapeSpec{ShapeKind::Ring, 0, *t};
        // "shape/ring/8" arrives here as a ring of thickness 8. A malformed number leaves shape
        // empty and falls through to the warning.
        if (shape) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = name;
            sprite->shape = *shape;
            Register(name, sprite);
            return sprite;
        }
    }
    Log::Warningf("[Sprites] Unknown sprite {}", name);
    return nullptr;
}

std::shared_ptr<const Sprite> SpriteRegistry::Find(const std::string& name) const {
    const auto it = _sprites.find(name);
    return it != _sprites.end() ? it->second : nullptr;
}

// Reads the file at each call without looking in the map, so loading under a used name replaces
// that sprite.
std::shared_ptr<const Sprite> SpriteRegistry::LoadPicture(const std::string& name, const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::Warningf("[Sprites] Picture {} could not be read: {}", path, IMG_GetError());
        return nullptr;
    }
    return FromSurface(name, surface);
}

std::shared_ptr<const Sprite> SpriteRegistry::DecodePicture(const std::string& name,
                                                            const std::vector<uint8_t>& bytes) {
    // SDL reads the bytes in place without a copy; they need to live only for this call, as
    // decoding ends before it returns.
    SDL_RWops* rw =
        bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also when decoding fails.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::Warningf("[Sprites] Picture {} could not be decoded ({} bytes)", name, bytes.size());
        return nullptr;
    }
    return FromSurface(name, surface);
}

}  // namespace gridlark::platform
