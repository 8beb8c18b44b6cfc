/*
 * Turns a face, a boldness and a pixel size into an open SDL_ttf font. The constructor looks up
 * the files of the faces once; fonts are opened from those paths on demand, through a mapping of
 * the file where one can be made. Sized fonts sit in a list ordered by last use, with a map from
 * key to list position, and the two must change together. Questions about glyph coverage go to
 * separate probe fonts outside that list.
 */
#include "platform/render/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace gridlark::platform {
namespace {

// Ascent plus descent of a typical face, in ems: turns a bitmap strike's height into its em size.
constexpr float kHeightPerEm = 1.17f;

std::string Found(std::optional<std::filesystem::path> path) { return path ? path->string() : std::string(); }

}  // namespace

const char* FontFaceName(E_FontFace face) {
    switch (face) {
        case E_FontFace::Sans:
            return "Sans";
        case E_FontFace::Devanagari:
            return "Devanagari";
        case E_FontFace::Cjk:
            return "Cjk";
        case E_FontFace::Emoji:
            return "Emoji";
        case E_FontFace::Icons:
            return "Icons";
        case E_FontFace::Count:
            break;
    }
    return "?";
}

FontLibrary& FontLibrary::Shared() {
    static FontLibrary library(FontLocator::System());
    return library;
}

FontLibrary::FontLibrary(const FontLocator& locator) {
    auto& sans = _faces[static_cast<size_t>(E_FontFace::Sans)];
    sans.regular = Found(locator.Find({"NotoSans-Regular.ttf", "NotoSans-Regular.otf", "DejaVuSans.ttf"}));
    sans.bold = Found(locator.Find({"NotoSans-Bold.ttf", "NotoSans-Bold.otf", "DejaVuSans-Bold.ttf"}));
    sans.script = "Latn";
    auto& deva = _faces[static_cast<size_t>(E_FontFace::Devanagari)];
    deva.regular = Found(locator.Find({"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Regular.otf"}));
    deva.bold = Found(locator.Find({"NotoSansDevanagari-Bold.ttf", "NotoSansDevanagari-Bold.otf"}));
    deva.script = "Deva";
    auto& cjk = _faces[static_cast<size_t>(E_FontFace::Cjk)];
    cjk.regular = Found(locator.Find({"NotoSansCJK-Regular.ttc", "NotoSansCJKjp-Regular.otf"}));
    cjk.bold = Found(locator.Find({"NotoSansCJK-Bold.ttc", "NotoSansCJKjp-Bold.otf"}));
    cjk.script = "Hani";
    // Colour first; a monochrome emoji face only when the colour one is missing.
    auto& emoji = _faces[static_cast<size_t>(E_FontFace::Emoji)];
    // Searched for on its own because Find puts folder order before name order: in one combined
    // list, a monochrome face in an earlier folder would win over the colour one in a later
    // folder.
    emoji.regular = Found(locator.Find({"NotoColorEmoji.ttf"}));
    // Set before the fallback below fills the path, so a monochrome face is still opened at real
    // sizes.
    emoji.bitmap = !emoji.regular.empty();
    if (emoji.regular.empty()) emoji.regular = Found(locator.Find({"NotoEmoji-Regular.ttf", "Symbola.ttf"}));
    auto& icons = _faces[static_cast<size_t>(E_FontFace::Icons)];
    icons.regular = Found(locator.Find({"MaterialIcons-Regular.ttf", "MaterialIcons-Regular.otf"}));

    for (size_t i = 0; i < _faces.size(); ++i) {
        if (_faces[i].regular.empty()) {
            Log::Warningf("[FontLibrary] no font file for the {} face",
                          FontFaceName(static_cast<E_FontFace>(i)));
        }
    }
}

// The body runs before any member is destroyed, so the mapped bytes are still there while the
// fonts reading them close. TTF_Quit comes after the last font is closed.
FontLibrary::~FontLibrary() {
    for (auto& [key, sized] : _open) TTF_CloseFont(sized.font);
    for (TTF_Font* probe : _probes) {
        if (probe) TTF_CloseFont(probe);
    }
    if (_ttfStarted) TTF_Quit();
}

int FontLibrary::PixelSize(float size) {
    // Written as a negation so that NaN, which fails every comparison, also gives 1. Capping
    // before rounding keeps infinity within int: 2.5 gives 3, 5000 gives 1000.
    if (!(size >= 1)) return 1;
    return static_cast<int>(std::lround(std::min(size, kMaxPixelSize)));
}

bool FontLibrary::HasFace(E_FontFace face) const {
    return !_faces[static_cast<size_t>(face)].regular.empty();
}

bool FontLibrary::HasAnyFace() const {
    return std::any_of(_faces.begin(), _faces.end(), [](const FaceFiles& f) { return !f.regular.empty(); });
}

std::string FontLibrary::FacePath(E_FontFace face, bool bold) const {
    const FaceFiles& files = _faces[static_cast<size_t>(face)];
    return bold && !files.bold.empty() ? files.bold : files.regular;
}

TTF_Font* FontLibrary::OpenFile(const FaceFiles& files, bool bold, int pixelSize) {
    // Started at the first font opened. After a failure the flag stays false, so the next call
    // tries again.
    if (!_ttfStarted) {
        if (TTF_Init() != 0) {
            Log::Errorf("[FontLibrary] the font renderer did not start: {}", TTF_GetError());
            return nullptr;
        }
        _ttfStarted = true;
    }
    const bool ownBold = bold && !files.bold.empty();
    const std::string& path = ownBold ? files.bold : files.regular;
    // A bitmap face's "size" picks its strike: there is one.
    const int size = files.bitmap ? 0 : pixelSize;
    const MappedFile* bytes = Mapped(path);
    // The 1 hands the stream to SDL_ttf, which frees it with the font; the bytes stay owned by
    // _mapped and must outlive the font.
    TTF_Font* font =
        bytes ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1, size, 0)
              : TTF_OpenFontIndex(path.c_str(), size, 0);
    if (!font) {
        Log::Errorf("[FontLibrary] could not open {}: {}", path, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    if (files.script) TTF_SetFontScriptName(font, files.script);
    // Emboldens the regular file only when there is no bold one; a real bold file would otherwise
    // be thickened twice.
    if (bold && !ownBold && !files.bitmap) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    return font;
}

const MappedFile* FontLibrary::Mapped(const std::string& path) {
    // The entry is added even if mapping fails, so a null stays recorded and the file is not tried
    // again.
    auto [it, added] = _mapped.try_emplace(path);
    if (added) {
        auto file = std::make_unique<MappedFile>(path);
        // Else read by its path, as a file too large for SDL's memory stream is.
        if (file->mapped() && file->size() <= size_t(INT32_MAX)) it->second = std::move(file);
    }
    return it->second.get();
}

TTF_Font* FontLibrary::ProbeFont(E_FontFace face) {
    TTF_Font*& probe = _probes[static_cast<size_t>(face)];
    // Glyph coverage does not depend on the size, so one fixed size serves. The probe is never in
    // the LRU list, so it is neither evicted nor resized.
    if (!probe && HasFace(face)) probe = OpenFile(_faces[static_cast<size_t>(face)], false, 16);
    return probe;
}

// Keeps negative answers as well as positive ones, so a code point is looked up in a face's font
// once.
bool FontLibrary::Provides(E_FontFace face, char32_t codePoint) {
    auto& known = _provided[static_cast<size_t>(face)];
    if (auto it = known.find(codePoint); it != known.end()) return it->second;
    TTF_Font* probe = ProbeFont(face);
    const bool provided = probe && TTF_GlyphIsProvided32(probe, codePoint) != 0;
    known.emplace(codePoint, provided);
    return provided;
}

SizedFont FontLibrary::Open(E_FontFace face, bool bold, int pixelSize) {
    const FaceFiles& files = _faces[static_cast<size_t>(face)];
    if (files.regular.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, static_cast<int>(kMaxPixelSize));
    const bool boldVariant = bold && !files.bitmap;
    // A bitmap face has the same key at every asked size, so it takes one slot in the cache.
    const int openSize = files.bitmap ? 0 : pixelSize;
    // Size in the low 32 bits, boldness at bit 32, face from bit 40. Devanagari bold at 24 pixels
    // has 257 above its low 32 bits, which is the part Resize compares.
    const Key key = (static_cast<Key>(face) << 40) | (static_cast<Key>(boldVariant) << 32) |
                    static_cast<uint32_t>(openSize);
    SizedFont sized;
    if (auto it = _openIndex.find(key); it != _openIndex.end()) {
        // Moves the entry to the front; splice leaves list iterators valid, so the index needs no
        // update.
        _open.splice(_open.begin(), _open, it->second);
        sized = it->second->second;
    } else {
        // Resize takes its font out of the list, so 16 entries become 15 and then 16 again. When
        // it finds no font of this variant, the new one makes 17 and the last is closed below.
        if (_open.size() >= kMaxOpenFonts) sized.font = Resize(key, openSize);
        if (!sized.font) sized.font = OpenFile(files, boldVariant, openSize);
        if (!sized.font) return {};
        _open.emplace_front(key, sized);
        _openIndex[key] = _open.begin();
        if (_open.size() > kMaxOpenFonts) {
            TTF_CloseFont(_open.back().second.font);
            _openIndex.erase(_open.back().first);
            _open.pop_back();
        }
    }
    if (files.bitmap) {
        auto& strike = _faces[static_cast<size_t>(face)].strikePixels;
        // Measured once per face. A strike 117 pixels high gives an em of 100, so asking for 25
        // pixels gives a scale of 0.25. The scale goes into the returned copy, not the cached
        // entry, which is shared by all sizes.
        if (strike <= 0) strike = static_cast<float>(TTF_FontHeight(sized.font)) / kHeightPerEm;
        sized.scale = static_cast<float>(pixelSize) / strike;
    }
    return sized;
}

// Walks from the least recently used end. Only the same face and boldness will do, since the file
// and any synthetic bold style stay with the font.
TTF_Font* FontLibrary::Resize(Key key, int pixelSize) {
    const Key variant = key >> 32;
    for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
        if (it->first >> 32 != variant) continue;
        TTF_Font* font = it->second.font;
        _openIndex.erase(it->first);
        // A reverse iterator's base is one element further on, hence the next before it. The index
        // entry goes first, as its key is read from this node.
        _open.erase(std::next(it).base());
        if (TTF_SetFontSize(font, pixelSize) == 0) return font;
        Log::Warningf("[FontLibrary] could not set a font to {} pixels: {}", pixelSize, TTF_GetError());
        // The font has already left the cache, so nothing else would close it; Open then opens the
        // file afresh.
        TTF_CloseFont(font);
        return nullptr;
    }
    return nullptr;
}

FontMetrics FontLibrary::Metrics(E_FontFace face, bool bold, int pixelSize) {
    const SizedFont sized = Open(face, bold, pixelSize);
    if (!sized.font) {
        const float px = static_cast<float>(std::max(pixelSize, 1));
        return {px * 0.9f, px * 0.25f, px * 1.2f};  // an estimate when the face is missing
    }
    // SDL_ttf gives the descent as a negative number; it is negated to match FontMetrics. The
    // scale brings a bitmap strike's metrics to the asked size.
    return {TTF_FontAscent(sized.font) * sized.scale, -TTF_FontDescent(sized.font) * sized.scale,
            TTF_FontLineSkip(sized.font) * sized.scale};
}

}  // namespace gridlark::platform
