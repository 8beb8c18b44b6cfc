#pragma once
// Draws a draw list onto an SDL renderer. Upright shapes are tinted coverage masks (cheap on the software
// renderer): boxes as slices of a mask as small as their corners, other shapes as a mask of their
// pixel size; turned shapes and partial radial fills are antialiased triangle meshes, pictured once they
// stay the same; upright surfaces are copied one to one from textures of their drawn size, others (and
// stretched ones) are textured quads; textures are cached while their surface lives. The caches are bounded
// in pixels. Items wholly under an opaque item drawn later are left out, and so is the clear where one covers
// the whole region. Given a software renderer's surface, fills and tinted masks and boxes are written into
// it directly, to the bit as SDL's own fills and blits leave them (all but opaque white masks); there the
// part of a fill, a mask or the clear that a later opaque item paints over is left out as well.
#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/DirtyRegions.h"
#include "platform/render/DrawList.h"
#include "platform/render/TurnedShapeCache.h"

namespace gridlark::platform {

class SdlDrawer {
  public:
    // cullHidden off draws every item as it comes, hidden or not: the picture to compare culling with.
    // target: the surface a software renderer draws into, for the drawer to write into directly.
    explicit SdlDrawer(SDL_Renderer* renderer, bool cullHidden = true, SDL_Surface* target = nullptr);
    ~SdlDrawer();
    SdlDrawer(const SdlDrawer&) = delete;
    SdlDrawer& operator=(const SdlDrawer&) = delete;

    // Clears and draws the whole list.
    void Draw(const DrawList& list);
    // Redraws only the changed regions over the picture of the previous list.
    void Draw(const DrawList& list, const DirtyRegions& changes);
    size_t cachedTextures() const { return _textures.size(); }
    size_t cachedMasks() const { return _masks.size(); }
    // Pixels held by the cached masks and textures.
    size_t maskPixels() const { return _maskPixels; }
    size_t texturePixels() const { return _texturePixels; }
    size_t turnedShapePixels() const { return _turned.pixels(); }

    static constexpr size_t kMaxMaskPixels = 1u << 19;
    static constexpr size_t kMaxTexturePixels = 4u << 20;

  private:
    // A surface drawn at a size: its texture, or on a software target its straight-alpha picture at that
    // size, blended directly; each made when first asked for.
    struct CachedTexture {
        std::weak_ptr<SDL_Surface> surface;
        SDL_Texture* texture = nullptr;
        std::shared_ptr<SDL_Surface> picture;
        uint64_t lastUsed = 0;
        size_t pixels = 0;
    };
    struct CachedMask {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        size_t pixels = 0;
        int rim = 0;  // pixels in from each side, along the middle row and column, before it is solid
        std::vector<Uint8> coverage;  // a small mask's alpha, row by row, to blend it directly
        int width = 0;
        // Each row's columns around the middle one that share its coverage, first and past the last.
        std::vector<std::pair<int, int>> middleRuns;
    };
    using MaskKey = std::tuple<int, int, int, int, int, int>;  // kind, size, radius, thickness, softness x 4
    using TextureKey = std::tuple<const SDL_Surface*, int, int>;  // a surface at a size in pixels
    // The surface as a texture of w x h pixels: its own size, or scaled to it.
    SDL_Texture* TextureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied, int w, int h);
    // The same as a straight-alpha ARGB picture, to blend directly: null where there is none.
    const SDL_Surface* PictureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied, int w,
                                  int h);
    CachedTexture& EntryFor(const std::shared_ptr<SDL_Surface>& surface, int w, int h);
    // Straight alpha at w x h pixels: the surface itself where it is so already.
    static std::shared_ptr<SDL_Surface> SizedPicture(const std::shared_ptr<SDL_Surface>& surface,
                                                     bool premultiplied, int w, int h);
    // Counts a texture or picture the entry now holds, and keeps the cache within its bound.
    void Hold(CachedTexture& entry, int w, int h);
    // An upright picture (neither turned nor mirrored), scaled once to its size in whole pixels and copied
    // one to one, so that a clip cuts it without moving its pixels: false for any other.
    bool DrawUprightSurface(const DrawCommand& cmd);
    // A stretched upright picture blended straight into the software target, each pixel from the source
    // pixel under its centre, so that a clip cuts it without moving its pixels: false for any other.
    bool BlendStretched(const DrawCommand& cmd);
    const CachedMask* MaskFor(const MaskKey& key);
    // An upright shape's top-left pixel position and its mask at its size in whole pixels.
    struct UprightArea {
        float x0, y0;
        MaskKey key;
    };
    static std::optional<UprightArea> UprightAreaOf(const DrawCommand& cmd);
    // The pixels a command paints as a plain fill of its colour, its clip included (empty when none).
    static SDL_Rect FillCover(const DrawCommand& cmd);
    bool DrawUprightShape(const DrawCommand& cmd);
    // A box whose corners fit in it, from a mask of its corners: false when they do not fit.
    bool DrawNineSlice(const DrawCommand& cmd, const MaskKey& key, float x0, float y0, SDL_Color c);
    // A box with room for two corners along one side only (a thin bar): its ends from a mask of its
    // thickness and its corners' length, the middle stretched between them, so a growing bar keeps one mask.
    bool DrawThinBox(const MaskKey& key, int corner, float x0, float y0, SDL_Color c);
    // Whether a mask is blended straight into the software target: it keeps its coverage for that.
    bool CanBlendDirectly(const CachedMask& mask) const;
    // A tinted box from its corners' mask, blended straight into the software target pixel by pixel as
    // SDL's blit of the nine pieces would, in one pass instead of nine copies, leaving out `hole`.
    void BlendNineSlice(const CachedMask& mask, int side, int corner, const SDL_Rect& box, SDL_Color c,
                        const SDL_Rect& hole);
    // A tinted mask blended straight into the software target, as SDL's copy of it would; into a wider box,
    // each row's middle run stretched, as the middle column of a bar is.
    void BlendMask(const CachedMask& mask, const SDL_Rect& box, SDL_Color c, const SDL_Rect& hole);
    // Columns [from, to) of one of the mask's rows drawn over `box` in the target's row `pixels`: the
    // columns before its middle run as they are, the run at one alpha and stretched to fill the box, the
    // columns after it as they are.
    static void BlendMaskRow(Uint32* pixels, const CachedMask& mask, int maskRow, const SDL_Rect& box,
                             int from, int to, SDL_Color c);
    // An edge of a nine-slice box, `src` of the mask stretched over `dst`; of an opaque box only the rim
    // is copied and the solid band within is a plain fill. `outerFirst`: the rim is at the piece's
    // top or left.
    void DrawEdge(const CachedMask& mask, SDL_Rect src, SDL_Rect dst, bool across, bool outerFirst,
                  SDL_Color c, const SDL_Rect& hole);
    // Copies a texture's `src` to `dst`, where each side is one to one or a one-pixel strip stretched. The
    // copy is cut to the clip (and to `within`) here: SDL cuts a stretched source along with the clip and
    // rounds a strip to nothing.
    void CopyStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                       const SDL_Rect* within = nullptr);
    // The same, leaving out what lies in `hole`.
    void CopyExcept(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& hole);
    void FillExcept(const SDL_FRect& area, const SDL_FRect& hole, SDL_Color c);
    // Sets the pixels SDL fills for `area` (within the clip) to `c`, unblended. On a software target
    // they are written directly: SDL's own fill streams its writes past the cache (non-temporal stores),
    // so each blend that follows over them (a cell's rim, its number) reads them back from memory.
    void Paint(const SDL_FRect& area, SDL_Color c, const SDL_Rect& hole = {0, 0, 0, 0});
    // Blends `c` over the pixels SDL fills for `area` (within the clip), on a software target directly.
    void BlendFill(const SDL_FRect& area, SDL_Color c, const SDL_Rect& hole = {0, 0, 0, 0});
    // The pixels of the software target that SDL fills for `area`, or `io_pixels` itself, within the
    // target and the clip: false when none. SDL's queued drawing is flushed first, to lie under them.
    bool TargetPixels(const SDL_FRect& area, SDL_Rect& o_pixels);
    bool TargetPixels(SDL_Rect& io_pixels);
    Uint32* TargetRow(int y) const;
    void DrawShape(const DrawCommand& cmd);
    void DrawSurface(const DrawCommand& cmd);
    // The command's clip within the region being redrawn; false when that leaves nothing to draw.
    bool ApplyClip(const DrawCommand& cmd, const SDL_Rect& region);
    // The opaque covers of the list's items, and those large enough to hide others.
    void FindOccluders(const DrawList& list);
    // Folds the plain fills of the whole region from `next` on into `o_color`; the first command left.
    size_t FoldFills(const DrawList& list, const std::vector<SDL_Rect>& bounds, const SDL_Rect& region,
                     size_t next, SDL_Color& o_color) const;
    // Paints the region plainly in `c` but for what the occluders `over` from command `from` on paint whole:
    // what lies there before them is never seen.
    void Clear(const SDL_Rect& region, SDL_Color c, const std::vector<size_t>& over, size_t from);
    // The largest part of `seen` that one of the occluders `over` from command `from` on paints plainly:
    // what is drawn there before it is never seen, so it is left out.
    SDL_Rect LargestCoverFrom(const std::vector<size_t>& over, size_t from, const SDL_Rect& seen) const;
    // Draws each region over the picture there, from the bounds of each command.
    void DrawRegions(const DrawList& list, const std::vector<SDL_Rect>& bounds,
                     const std::vector<SDL_Rect>& regions);
    void Sweep();

    SDL_Renderer* _renderer;
    SDL_Surface* _target = nullptr;  // the software renderer's surface, when known
    bool _cullHidden;
    bool _software;                          // blends as SDL's own code does, to the bit
    std::vector<SDL_Rect> _bounds, _fills;   // each command's bounds, and where it paints a plain fill
    std::vector<SDL_Rect> _covers;           // where it paints opaque
    std::vector<size_t> _occluders;          // indices of the large covers
    std::vector<SDL_Rect> _bands;            // the regions being redrawn, in bands of rows
    std::vector<int> _columns;               // a stretched picture's source column for each target column
    std::vector<SDL_Rect> _holes;            // the parts of a region the occluders over it paint whole
    std::vector<std::pair<int, int>> _cuts;  // their columns along one row
    std::map<TextureKey, CachedTexture> _textures;
    std::map<MaskKey, CachedMask> _masks;
    size_t _maskPixels = 0;
    size_t _texturePixels = 0;
    TurnedShapeCache _turned;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    uint64_t _frame = 0;
    bool _clipOn = false;
    SDL_Rect _clip{};
    SDL_Rect _above{};  // the part of the command being drawn that an opaque one drawn later paints whole
};

}  // namespace gridlark::platform
