#pragma once
// The game's font faces, opened through SDL_ttf (FreeType + HarfBuzz) from files mapped into memory once,
// and cached per pixel size.
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/render/FontLocator.h"
#include "platform/render/MappedFile.h"

namespace gridlark::platform {

// The fallback order of a glyph that the faces before it lack: Latin, Devanagari, CJK, emoji, icons.
enum class E_FontFace : int32_t { Sans, Devanagari, Cjk, Emoji, Icons, Count };

const char* FontFaceName(E_FontFace face);

// Metrics of one face at one size, in pixels.
struct FontMetrics {
    float ascent = 0;
    float descent = 0;  // positive, below the baseline
    float lineSkip = 0;
};

// A face opened at a size. Bitmap-only faces (colour emoji) open at their one strike and are drawn scaled:
// scale is what their pixels must be multiplied by to reach the asked size.
struct SizedFont {
    TTF_Font* font = nullptr;
    float scale = 1;
};

class FontLibrary {
  public:
    static FontLibrary& Shared();
    explicit FontLibrary(const FontLocator& locator);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool HasFace(E_FontFace face) const;
    bool HasAnyFace() const;
    // The file a face was found in (empty when missing).
    std::string FacePath(E_FontFace face, bool bold) const;
    bool Provides(E_FontFace face, char32_t codePoint);

    // The face at a pixel size (>= 1); bold uses the face's bold file, or synthetic bold without one.
    // Null font when the face is missing. The font is for use at once: it is closed, or set to another
    // size, once others are asked for.
    SizedFont Open(E_FontFace face, bool bold, int pixelSize);
    FontMetrics Metrics(E_FontFace face, bool bold, int pixelSize);

    // Every open size holds a FreeType and a HarfBuzz face of its own (about 300 KB for Noto Sans); 16
    // cover what a screen draws. A size asked for while all are open takes over the least recently used
    // size of its face and file: setting a face to a new size costs a fraction of opening the file again
    // (a text scaled frame by frame asks for a size each frame).
    static constexpr size_t kMaxOpenFonts = 16;
    static constexpr float kMaxPixelSize = 1000;
    // A size in pixels that can be opened: whole, from 1 to kMaxPixelSize (NaN gives 1).
    static int PixelSize(float size);

  private:
    struct FaceFiles {
        std::string regular, bold;
        bool bitmap = false;           // fixed strikes only (colour emoji)
        float strikePixels = 0;        // the em size of the strike, for scaling
        const char* script = nullptr;  // shaping script for HarfBuzz
    };
    TTF_Font* OpenFile(const FaceFiles& files, bool bold, int pixelSize);
    // A font file mapped once for every size opened from it (null when it cannot be mapped).
    const MappedFile* Mapped(const std::string& path);
    TTF_Font* ProbeFont(E_FontFace face);
    // The least recently used open font of the key's face and boldness, taken out of the cache and set
    // to the size; null when there is none or it cannot be resized.
    TTF_Font* Resize(uint64_t key, int pixelSize);

    std::array<FaceFiles, static_cast<size_t>(E_FontFace::Count)> _faces;
    std::array<TTF_Font*, static_cast<size_t>(E_FontFace::Count)> _probes{};
    std::array<std::unordered_map<char32_t, bool>, static_cast<size_t>(E_FontFace::Count)> _provided;
    // LRU of open fonts: key = face, bold, size.
    using Key = uint64_t;
    std::list<std::pair<Key, SizedFont>> _open;
    std::unordered_map<Key, std::list<std::pair<Key, SizedFont>>::iterator> _openIndex;
    bool _ttfStarted = false;
    // Declared last, so that they outlive the fonts read from them.
    std::unordered_map<std::string, std::unique_ptr<MappedFile>> _mapped;
};

}  // namespace gridlark::platform
