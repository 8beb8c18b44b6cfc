#include "platform/render/SdlDrawer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/CacheTrim.h"
#include "platform/render/PictureBlend.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/ShapeMask.h"
#include "platform/render/ShapeMesh.h"

namespace gridlark::platform {
namespace {

constexpr uint64_t kUnusedFramesBeforeRelease = 120;

// A straight-alpha copy of a surface whose colours are multiplied by alpha.
SDL_Surface* Unpremultiplied(SDL_Surface* source) {
    // Each colour channel divided by alpha, rounded, looked up: a division per channel costs more than
    // the rest of the copy.
    static const auto kDivided = [] {
        std::vector<Uint8> table(256 * 256);
        for (int a = 1; a < 256; ++a)
            for (int c = 0; c < 256; ++c)
                table[a * 256 + c] = static_cast<Uint8>(std::min(255, (c * 255 + a / 2) / a));
        return table;
    }();
    // In the renderers' own format, so that the texture takes it as it is.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        Uint32* row = PixelRow(*out, y);
        for (int x = 0; x < out->w; ++x) {
            const Uint32 p = row[x], a = p >> 24;
            if (a == 0 || a == 255) continue;
            const Uint8* divided = &kDivided[a * 256];
            row[x] = (a << 24) | (Uint32(divided[(p >> 16) & 0xFF]) << 16) |
                     (Uint32(divided[(p >> 8) & 0xFF]) << 8) | divided[p & 0xFF];
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

// A copy of a surface scaled to w x h pixels (nearest pixel), or null.
SDL_Surface* Scaled(SDL_Surface* source, int w, int h) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
    const bool ok = SDL_BlitScaled(source, nullptr, scaled, nullptr) == 0;
    SDL_SetSurfaceBlendMode(source, mode);
    if (ok) return scaled;
    SDL_FreeSurface(scaled);
    return nullptr;
}

// How many pixels in from each side the middle row and column of a mask reach full coverage (the most
// of the four sides).
int RimOf(const SDL_Surface* mask) {
    auto alpha = [&](int x, int y) { return PixelRow(*mask, y)[x] >> 24; };
    const int w = mask->w, h = mask->h;
    int rim = 0;
    auto reach = [&](int x, int y, int dx, int dy, int steps) {
        int n = 0;
        while (n < steps && alpha(x + n * dx, y + n * dy) != 255) ++n;
        rim = std::max(rim, n);
    };
    reach(0, h / 2, 1, 0, w);
    reach(w - 1, h / 2, -1, 0, w);
    reach(w / 2, 0, 0, 1, h);
    reach(w / 2, h - 1, 0, -1, h);
    return rim;
}

// The alpha of each pixel of a small mask, row by row; empty for a large one. The corners of a pop-up's
// soft shadow at a phone's full resolution fit: SDL's own tinted blit of one takes milliseconds a frame.
std::vector<Uint8> CoverageOf(const SDL_Surface* mask) {
    constexpr int kMaxCoveragePixels = 512 * 512;
    std::vector<Uint8> coverage;
    if (mask->w * mask->h > kMaxCoveragePixels) return coverage;
    coverage.reserve(static_cast<size_t>(mask->w * mask->h));
    for (int y = 0; y < mask->h; ++y) {
        const Uint32* row = PixelRow(*mask, y);
        for (int x = 0; x < mask->w; ++x) coverage.push_back(static_cast<Uint8>(row[x] >> 24));
    }
    return coverage;
}

// Each row's run of columns around the middle one with its coverage: one blend at one alpha covers them.
std::vector<std::pair<int, int>> MiddleRuns(const std::vector<Uint8>& coverage, int w, int h) {
    std::vector<std::pair<int, int>> runs;
    if (coverage.empty()) return runs;
    for (int y = 0; y < h; ++y) {
        const Uint8* row = &coverage[static_cast<size_t>(y * w)];
        int from = w / 2, to = w / 2 + 1;
        while (from > 0 && row[from - 1] == row[w / 2]) --from;
        while (to < w && row[to] == row[w / 2]) ++to;
        runs.emplace_back(from, to);
    }
    return runs;
}

SDL_FRect ToFloat(const SDL_Rect& r) { return {float(r.x), float(r.y), float(r.w), float(r.h)}; }

// Area of an item, below which hiding what lies under it saves less than looking for it costs.
constexpr int64_t kMinOccluderPixels = 32 * 32;

// Regions cut into bands of rows: every item over a band is drawn while the band's pixels stay in the
// cache, instead of each item passing over a large region in turn.
void CutIntoBands(const std::vector<SDL_Rect>& regions, std::vector<SDL_Rect>& o_bands) {
    constexpr int kBandPixels = 64 * 1024;
    constexpr int kFewestRows = 16;
    o_bands.clear();
    for (const SDL_Rect& r : regions) {
        const int rows = std::max(kFewestRows, kBandPixels / std::max(r.w, 1));
        for (int y = r.y; y < r.y + r.h; y += rows)
            o_bands.push_back({r.x, y, r.w, std::min(rows, r.y + r.h - y)});
    }
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// Calls span(y, from, to) for each row of `area` with its columns [from, to) outside `hole`, none empty.
template <class Span>
void EachRowExcept(const SDL_Rect& area, const SDL_Rect& hole, Span span) {
    const int right = area.x + area.w;
    const int holeFrom = std::clamp(hole.x, area.x, right),
              holeTo = std::clamp(hole.x + hole.w, holeFrom, right);
    const bool cuts = hole.h > 0 && holeTo > holeFrom;
    for (int y = area.y; y < area.y + area.h; ++y) {
        if (cuts && y >= hole.y && y < hole.y + hole.h) {
            if (holeFrom > area.x) span(y, area.x, holeFrom);
            if (right > holeTo) span(y, holeTo, right);
        } else {
            span(y, area.x, right);
        }
    }
}

int64_t AreaOf(const SDL_Rect& r) { return r.w > 0 && r.h > 0 ? int64_t(r.w) * r.h : 0; }

// A corner of a nine-slice box: the radius and the edge band, and a pixel to spare.
int NineSliceCorner(int radius4, int softness4) {
    return static_cast<int>(std::ceil(radius4 / 4.0f + std::max(1.0f, softness4 / 4.0f))) + 1;
}

// The whole pixels of an upright fill from x0, y0 of w x h pixels: exact on whole coordinates, else a
// pixel in from each side, whichever way SDL rounds them.
SDL_Rect InnerPixels(float x0, float y0, int w, int h) {
    const int left = static_cast<int>(x0), top = static_cast<int>(y0);
    const int inX = float(left) == x0 ? 0 : 1, inY = float(top) == y0 ? 0 : 1;
    return {left + inX, top + inY, std::max(0, w - 2 * inX), std::max(0, h - 2 * inY)};
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// The software renderer's surface, where the drawer may write into it: the direct writes place the channels
// as 32-bit ARGB does (a window's XRGB is the same, alpha unused).
SDL_Surface* WritableTarget(SDL_Renderer* renderer, SDL_Surface* target) {
    const bool writable = target && !SDL_MUSTLOCK(target) &&
                          (target->format->format == SDL_PIXELFORMAT_ARGB8888 ||
                           target->format->format == SDL_PIXELFORMAT_RGB888);
    return writable && IsSoftware(renderer) ? target : nullptr;
}

}  // namespace

SdlDrawer::SdlDrawer(SDL_Renderer* renderer, bool cullHidden, SDL_Surface* target)
    : _renderer(renderer),
      _target(WritableTarget(renderer, target)),
      _cullHidden(cullHidden),
      _software(IsSoftware(renderer)),
      _turned(renderer, _target) {}

SdlDrawer::~SdlDrawer() {
    for (auto& [key, entry] : _textures)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : _masks) SDL_DestroyTexture(entry.texture);
}

const SdlDrawer::CachedMask* SdlDrawer::MaskFor(const MaskKey& key) {
    if (auto it = _masks.find(key); it != _masks.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }
    const auto [kind, w, h, radius4, thickness4, softness4] = key;
    SDL_Surface* mask = RasterizeShapeMask(static_cast<ShapeKind>(kind), w, h, radius4 / 4.0f,
                                           thickness4 / 4.0f, softness4 / 4.0f);
    SDL_Texture* texture = mask ? SDL_CreateTextureFromSurface(_renderer, mask) : nullptr;
    const int rim = mask ? RimOf(mask) : 0;
    std::vector<Uint8> coverage = mask && _target ? CoverageOf(mask) : std::vector<Uint8>{};
    if (mask) SDL_FreeSurface(mask);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<std::pair<int, int>> runs = MiddleRuns(coverage, w, h);
    CachedMask& entry = _masks[key] = {texture, _frame, pixels, rim, std::move(coverage), w, std::move(runs)};
    _maskPixels += pixels;
    TrimCache(_masks, _maskPixels, kMaxMaskPixels, _frame);
    return &entry;
}

std::optional<SdlDrawer::UprightArea> SdlDrawer::UprightAreaOf(const DrawCommand& cmd) {
    const Affine2& m = cmd.toPixels;
    if (!m.IsAxisAligned()) return std::nullopt;
    if (cmd.fillMethod == FillMethod::Radial360 && cmd.fillAmount < 1) return std::nullopt;
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    const Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
    const int w = static_cast<int>(std::lround(std::fabs(b.x - a.x))),
              h = static_cast<int>(std::lround(std::fabs(b.y - a.y)));
    if (w > 4096 || h > 4096) return std::nullopt;
    const float scale = std::min(std::fabs(m.a), std::fabs(m.d));
    return UprightArea{std::min(a.x, b.x), std::min(a.y, b.y),
                       MaskKey{static_cast<int>(cmd.shape.kind), w, h,
                               static_cast<int>(std::lround(cmd.shape.radius * scale * 4)),
                               static_cast<int>(std::lround(cmd.shape.thickness * scale * 4)),
                               static_cast<int>(std::lround(cmd.shape.softness * scale * 4))}};
}

SDL_Rect SdlDrawer::FillCover(const DrawCommand& cmd) {
    const SDL_Rect none{0, 0, 0, 0};
    // Under a card's shadow the next command paints the middle, not this one.
    if (cmd.surface || !cmd.hidden.Empty()) return none;
    const auto area = UprightAreaOf(cmd);
    if (!area) return none;
    const auto [kind, w, h, radius4, thickness4, softness4] = area->key;
    SDL_Rect cover = none;
    if (cmd.shape.kind == ShapeKind::Rect && cmd.shape.softness <= 0) {
        cover = InnerPixels(area->x0, area->y0, w, h);
    } else if (cmd.shape.kind == ShapeKind::RoundedBox || cmd.shape.kind == ShapeKind::Rect) {
        const int corner = NineSliceCorner(radius4, softness4);
        if (2 * corner + 1 > w || 2 * corner + 1 > h) return none;
        cover = {static_cast<int>(std::floor(area->x0)) + corner,
                 static_cast<int>(std::floor(area->y0)) + corner, w - 2 * corner, h - 2 * corner};
    }
    const SDL_Rect clip = CoveringPixels(cmd.clip);
    if (cmd.clipped && !SDL_IntersectRect(&cover, &clip, &cover)) return none;
    return cover;
}

bool SdlDrawer::DrawUprightShape(const DrawCommand& cmd) {
    const auto area = UprightAreaOf(cmd);
    if (!area) return false;
    const Affine2& m = cmd.toPixels;
    const MaskKey& key = area->key;
    const float x0 = area->x0, y0 = area->y0;
    const int w = std::get<1>(key), h = std::get<2>(key);
    if (w <= 0 || h <= 0) return true;
    const SDL_Color c = ColorBytes(cmd.color);
    const SDL_FRect dst{x0, y0, float(w), float(h)};
    if (cmd.shape.kind == ShapeKind::Rect && cmd.shape.softness <= 0) {
        if (!_target) {
            FillExcept(dst, {0, 0, 0, 0}, c);
        } else if (c.a == 255) {
            Paint(dst, c, _above);
        } else {
            BlendFill(dst, c, _above);
        }
        return true;
    }
    if (DrawNineSlice(cmd, key, x0, y0, c)) return true;
    const CachedMask* cached = MaskFor(key);
    if (!cached) return false;
    if (cmd.hidden.Empty() && CanBlendDirectly(*cached)) {
        // Where SDL places a copy to a fractional position: its whole pixels, cut towards zero.
        BlendMask(*cached, {static_cast<int>(x0), static_cast<int>(y0), w, h}, c, _above);
        return true;
    }
    SDL_Texture* mask = cached->texture;
    SDL_SetTextureColorMod(mask, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(mask, c.a);
    SDL_Rect hole{0, 0, 0, 0};  // in the mask's pixels
    if (!cmd.hidden.Empty()) {
        const Vector2 ha = m.Apply(cmd.hidden.min()), hb = m.Apply(cmd.hidden.max());
        auto inside = [](float v, int size) { return std::clamp(static_cast<int>(std::lround(v)), 0, size); };
        const int left = inside(std::min(ha.x, hb.x) - x0, w), right = inside(std::max(ha.x, hb.x) - x0, w);
        const int top = inside(std::min(ha.y, hb.y) - y0, h), bottom = inside(std::max(ha.y, hb.y) - y0, h);
        hole = {left, top, right - left, bottom - top};
    } else if (c.a == 255 && cmd.shape.kind == ShapeKind::RoundedBox && cmd.shape.softness <= 0) {
        // An opaque box: its middle is a plain fill, only the rim needs the mask.
        const int inset = std::get<3>(key) / 4 + 2;
        hole = {inset, inset, w - 2 * inset, h - 2 * inset};
        if (hole.w > 0 && hole.h > 0) {
            Paint({x0 + hole.x, y0 + hole.y, float(hole.w), float(hole.h)}, c);
        }
    }
    if (hole.w <= 0 || hole.h <= 0) {
        SDL_RenderCopyF(_renderer, mask, nullptr, &dst);
        return true;
    }
    // The frame around the hole: top, bottom, left and right strips, one to one.
    const SDL_Rect strips[4] = {{0, 0, w, hole.y},
                                {0, hole.y + hole.h, w, h - hole.y - hole.h},
                                {0, hole.y, hole.x, hole.h},
                                {hole.x + hole.w, hole.y, w - hole.x - hole.w, hole.h}};
    for (const SDL_Rect& src : strips) {
        if (src.w <= 0 || src.h <= 0) continue;
        const SDL_FRect part{x0 + src.x, y0 + src.y, float(src.w), float(src.h)};
        SDL_RenderCopyF(_renderer, mask, &src, &part);
    }
    return true;
}

void SdlDrawer::FillExcept(const SDL_FRect& area, const SDL_FRect& hole, SDL_Color c) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    const auto fill = [&](const SDL_FRect& part) {
        if (c.a == 255) {
            Paint(part, c);
        } else if (_target) {
            BlendFill(part, c);
        } else {
            SDL_RenderFillRectF(_renderer, &part);
        }
    };
    SDL_FRect inner;
    if (!SDL_IntersectFRect(&area, &hole, &inner)) {
        fill(area);
    } else {
        // The strips around the hole: above, below, left and right of it.
        const float right = area.x + area.w, bottom = area.y + area.h;
        const SDL_FRect strips[4] = {{area.x, area.y, area.w, inner.y - area.y},
                                     {area.x, inner.y + inner.h, area.w, bottom - inner.y - inner.h},
                                     {area.x, inner.y, inner.x - area.x, inner.h},
                                     {inner.x + inner.w, inner.y, right - inner.x - inner.w, inner.h}};
        for (const SDL_FRect& strip : strips) {
            if (strip.w > 0 && strip.h > 0) fill(strip);
        }
    }
}

void SdlDrawer::Paint(const SDL_FRect& area, SDL_Color c, const SDL_Rect& hole) {
    if (!_target) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &area);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_Rect r;
    if (!TargetPixels(area, r)) return;
    const Uint32 pixel = SDL_MapRGBA(_target->format, c.r, c.g, c.b, c.a);
    EachRowExcept(r, hole, [&](int y, int from, int to) { FillSpan(TargetRow(y) + from, to - from, pixel); });
}

void SdlDrawer::BlendFill(const SDL_FRect& area, SDL_Color c, const SDL_Rect& hole) {
    SDL_Rect r;
    if (!TargetPixels(area, r)) return;
    EachRowExcept(r, hole,
                  [&](int y, int from, int to) { BlendSpan(TargetRow(y) + from, to - from, c, c.a); });
}

bool SdlDrawer::TargetPixels(const SDL_FRect& area, SDL_Rect& o_pixels) {
    // The whole pixels SDL's software renderer fills for the rectangle.
    o_pixels = {static_cast<int>(area.x), static_cast<int>(area.y), std::max(static_cast<int>(area.w), 1),
                std::max(static_cast<int>(area.h), 1)};
    return TargetPixels(o_pixels);
}

bool SdlDrawer::TargetPixels(SDL_Rect& io_pixels) {
    const SDL_Rect surface{0, 0, _target->w, _target->h};
    if (!SDL_IntersectRect(&io_pixels, &surface, &io_pixels) ||
        (_clipOn && !SDL_IntersectRect(&io_pixels, &_clip, &io_pixels)))
        return false;
    SDL_RenderFlush(_renderer);  // what was drawn before lies under what is written now
    return true;
}

Uint32* SdlDrawer::TargetRow(int y) const { return PixelRow(*_target, y); }

bool SdlDrawer::DrawNineSlice(const DrawCommand& cmd, const MaskKey& key, float x0, float y0, SDL_Color c) {
    const auto [kind, w, h, radius4, thickness4, softness4] = key;
    if (kind != static_cast<int>(ShapeKind::RoundedBox) && kind != static_cast<int>(ShapeKind::Rect))
        return false;
    // A corner spans the radius and the edge band, and a pixel to spare; the middle row and column of
    // the mask are what every pixel between two corners looks like.
    const int corner = NineSliceCorner(radius4, softness4);
    const int side = 2 * corner + 1;
    if (side > w && side > h) return false;
    if (side > w || side > h) return DrawThinBox(key, corner, x0, y0, c);
    const CachedMask* mask = MaskFor({kind, side, side, radius4, thickness4, softness4});
    if (!mask) return false;
    SDL_SetTextureColorMod(mask->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(mask->texture, c.a);
    // The part the opaque command drawn next covers, in whole pixels inside it: a pixel it only partly
    // covers is drawn.
    SDL_Rect hole{0, 0, 0, 0};
    if (!cmd.hidden.Empty()) {
        const Vector2 ha = cmd.toPixels.Apply(cmd.hidden.min()), hb = cmd.toPixels.Apply(cmd.hidden.max());
        const int holeX = static_cast<int>(std::ceil(std::min(ha.x, hb.x))),
                  holeY = static_cast<int>(std::ceil(std::min(ha.y, hb.y)));
        hole = {holeX, holeY, static_cast<int>(std::floor(std::max(ha.x, hb.x))) - holeX,
                static_cast<int>(std::floor(std::max(ha.y, hb.y))) - holeY};
    }
    // Whole pixels, so the nine pieces meet without seams.
    const float left = std::floor(x0), top = std::floor(y0);
    if (CanBlendDirectly(*mask)) {
        BlendNineSlice(*mask, side, corner, {int(left), int(top), w, h}, c,
                       AreaOf(_above) > AreaOf(hole) ? _above : hole);
        return true;
    }
    const float k = float(corner), midW = float(w - 2 * corner), midH = float(h - 2 * corner);
    const int srcAt[3] = {0, corner, corner + 1}, srcSize[3] = {corner, 1, corner};
    const float dstX[3] = {left, left + k, left + k + midW}, dstW[3] = {k, midW, k};
    const float dstY[3] = {top, top + k, top + k + midH}, dstH[3] = {k, midH, k};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1) continue;
            const SDL_Rect src{srcAt[col], srcAt[row], srcSize[col], srcSize[row]};
            const SDL_Rect dst{int(dstX[col]), int(dstY[row]), int(dstW[col]), int(dstH[row])};
            if (row == 1 || col == 1) {
                DrawEdge(*mask, src, dst, col == 1, row == 0 || col == 0, c, hole);
            } else {
                CopyExcept(mask->texture, src, dst, hole);
            }
        }
    }
    // The middle is fully covered: a plain fill.
    FillExcept({left + k, top + k, midW, midH}, ToFloat(hole), c);
    return true;
}

bool SdlDrawer::CanBlendDirectly(const CachedMask& mask) const { return _target && !mask.coverage.empty(); }

void SdlDrawer::BlendNineSlice(const CachedMask& mask, int side, int corner, const SDL_Rect& box, SDL_Color c,
                               const SDL_Rect& hole) {
    SDL_Rect area = box;
    if (!TargetPixels(area)) return;
    EachRowExcept(area, hole, [&](int y, int from, int to) {
        // Rows as columns: the corners' as they are in the mask, its middle one repeated.
        const int dy = y - box.y;
        const int maskRow = dy < corner ? dy : dy < box.h - corner ? corner : dy - box.h + side;
        BlendMaskRow(TargetRow(y), mask, maskRow, box, from, to, c);
    });
}

void SdlDrawer::BlendMask(const CachedMask& mask, const SDL_Rect& box, SDL_Color c, const SDL_Rect& hole) {
    SDL_Rect area = box;
    if (!TargetPixels(area)) return;
    EachRowExcept(area, hole, [&](int y, int from, int to) {
        BlendMaskRow(TargetRow(y), mask, y - box.y, box, from, to, c);
    });
}

void SdlDrawer::BlendMaskRow(Uint32* pixels, const CachedMask& mask, int maskRow, const SDL_Rect& box,
                             int from, int to, SDL_Color c) {
    const Uint8* coverage = &mask.coverage[static_cast<size_t>(maskRow * mask.width)];
    const auto [runFrom, runTo] = mask.middleRuns[static_cast<size_t>(maskRow)];
    // Where the mask's columns after the run lie in the box, and where the run's pixels do.
    const int after = box.x + box.w - mask.width;
    const int spanFrom = std::clamp(box.x + runFrom, from, to),
              spanTo = std::clamp(after + runTo, spanFrom, to);
    if (Untinted(c)) {  // SDL's plain copy
        BlendWhiteCoverage(pixels + from, coverage + (from - box.x), spanFrom - from);
        BlendWhiteSpan(pixels + spanFrom, spanTo - spanFrom, coverage[runFrom]);
        BlendWhiteCoverage(pixels + spanTo, coverage + (spanTo - after), to - spanTo);
        return;
    }
    BlendCoverage(pixels + from, coverage + (from - box.x), spanFrom - from, c);
    BlendSpan(pixels + spanFrom, spanTo - spanFrom, c, Div255(coverage[runFrom] * Uint32(c.a)));
    BlendCoverage(pixels + spanTo, coverage + (spanTo - after), to - spanTo, c);
}

bool SdlDrawer::DrawThinBox(const MaskKey& key, int corner, float x0, float y0, SDL_Color c) {
    const auto [kind, w, h, radius4, thickness4, softness4] = key;
    const int side = 2 * corner + 1;
    const bool alongX = side <= w;
    const CachedMask* mask =
        MaskFor({kind, alongX ? side : w, alongX ? h : side, radius4, thickness4, softness4});
    if (!mask) return false;
    // Along the bar: the two ends and the middle, in the mask and on the screen, in whole pixels.
    const int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    if (CanBlendDirectly(*mask)) {
        // Across a bar lying down the mask's rows are the box's; standing, its middle row is repeated.
        if (alongX) {
            BlendMask(*mask, {left, top, w, h}, c, _above);
        } else {
            BlendNineSlice(*mask, side, corner, {left, top, w, h}, c, _above);
        }
        return true;
    }
    SDL_SetTextureColorMod(mask->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(mask->texture, c.a);
    const int length = alongX ? w : h;
    const int srcAt[3] = {0, corner, corner + 1}, srcSize[3] = {corner, 1, corner};
    const int dstAt[3] = {0, corner, length - corner}, dstSize[3] = {corner, length - 2 * corner, corner};
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect src =
            alongX ? SDL_Rect{srcAt[i], 0, srcSize[i], h} : SDL_Rect{0, srcAt[i], w, srcSize[i]};
        const SDL_Rect dst = alongX ? SDL_Rect{left + dstAt[i], top, dstSize[i], h}
                                    : SDL_Rect{left, top + dstAt[i], w, dstSize[i]};
        CopyStretched(mask->texture, src, dst);
    }
    return true;
}

void SdlDrawer::DrawEdge(const CachedMask& mask, SDL_Rect src, SDL_Rect dst, bool across, bool outerFirst,
                         SDL_Color c, const SDL_Rect& hole) {
    // `across`: a top or bottom edge, whose rim runs along its rows.
    int& srcAt = across ? src.y : src.x;
    int& srcSize = across ? src.h : src.w;
    int& dstAt = across ? dst.y : dst.x;
    int& dstSize = across ? dst.h : dst.w;
    const int solid = c.a == 255 ? std::max(0, srcSize - mask.rim) : 0;
    if (solid > 0) {
        SDL_Rect band = dst;
        (across ? band.y : band.x) += outerFirst ? srcSize - solid : 0;
        (across ? band.h : band.w) = solid;
        FillExcept(ToFloat(band), ToFloat(hole), c);
        if (outerFirst) {
            srcSize -= solid, dstSize -= solid;
        } else {
            srcAt += solid, dstAt += solid, srcSize -= solid, dstSize -= solid;
        }
    }
    if (srcSize > 0) CopyExcept(mask.texture, src, dst, hole);
}

void SdlDrawer::CopyExcept(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                           const SDL_Rect& hole) {
    SDL_Rect inner;
    if (!SDL_IntersectRect(&dst, &hole, &inner)) {
        CopyStretched(texture, src, dst);
        return;
    }
    // The strips around the hole: above, below, left and right of it.
    const SDL_Rect strips[4] = {{dst.x, dst.y, dst.w, inner.y - dst.y},
                                {dst.x, inner.y + inner.h, dst.w, dst.y + dst.h - inner.y - inner.h},
                                {dst.x, inner.y, inner.x - dst.x, inner.h},
                                {inner.x + inner.w, inner.y, dst.x + dst.w - inner.x - inner.w, inner.h}};
    for (const SDL_Rect& strip : strips)
        if (strip.w > 0 && strip.h > 0) CopyStretched(texture, src, dst, &strip);
}

void SdlDrawer::CopyStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                              const SDL_Rect* within) {
    SDL_Rect part = dst, cut;
    if (within && !SDL_IntersectRect(&dst, within, &part)) return;
    if (_clipOn && !SDL_IntersectRect(&part, &_clip, &cut)) return;
    if (_clipOn) part = cut;
    SDL_Rect from = src;
    if (src.w == dst.w) from.x += part.x - dst.x, from.w = part.w;
    if (src.h == dst.h) from.y += part.y - dst.y, from.h = part.h;
    SDL_RenderCopy(_renderer, texture, &from, &part);
}

SdlDrawer::CachedTexture& SdlDrawer::EntryFor(const std::shared_ptr<SDL_Surface>& surface, int w, int h) {
    const TextureKey key{surface.get(), w, h};
    auto it = _textures.find(key);
    if (it != _textures.end() && it->second.surface.lock() != surface) {
        if (it->second.texture)
            SDL_DestroyTexture(it->second.texture);  // a new surface at a freed one's address
        _texturePixels -= it->second.pixels;
        _textures.erase(it);
        it = _textures.end();
    }
    if (it == _textures.end()) {
        it = _textures.emplace(key, CachedTexture{}).first;
        it->second.surface = surface;
    }
    it->second.lastUsed = _frame;
    return it->second;
}

std::shared_ptr<SDL_Surface> SdlDrawer::SizedPicture(const std::shared_ptr<SDL_Surface>& surface,
                                                     bool premultiplied, int w, int h) {
    SDL_Surface* source = premultiplied ? Unpremultiplied(surface.get()) : surface.get();
    const bool scale = source && (w != source->w || h != source->h);
    SDL_Surface* sized = scale ? Scaled(source, w, h) : source;
    if (premultiplied && scale && source) SDL_FreeSurface(source);
    if (!sized) {
        Log::Warningf("[Render] A picture could not be sized: {}", SDL_GetError());
        return nullptr;
    }
    // Either a new surface of its own, or the drawn one as it is.
    if (sized == surface.get()) return surface;
    return std::shared_ptr<SDL_Surface>(sized, SDL_FreeSurface);
}

SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied, int w,
                                   int h) {
    CachedTexture& entry = EntryFor(surface, w, h);
    if (entry.texture) return entry.texture;
    const std::shared_ptr<SDL_Surface> sized =
        entry.picture ? entry.picture : SizedPicture(surface, premultiplied, w, h);
    entry.texture = sized ? SDL_CreateTextureFromSurface(_renderer, sized.get()) : nullptr;
    if (!entry.texture) {
        Log::Warningf("[Render] Texture could not be made: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    Hold(entry, w, h);
    return entry.texture;
}

const SDL_Surface* SdlDrawer::PictureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied,
                                         int w, int h) {
    // The drawn surface itself, where it needs neither sizing nor its colours divided by its alpha.
    if (!premultiplied && surface->w == w && surface->h == h)
        return surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface.get() : nullptr;
    CachedTexture& entry = EntryFor(surface, w, h);
    if (entry.picture) return entry.picture.get();
    entry.picture = SizedPicture(surface, premultiplied, w, h);
    if (!entry.picture) return nullptr;
    const SDL_Surface* picture = entry.picture.get();
    Hold(entry, w, h);
    return picture;
}

void SdlDrawer::Hold(CachedTexture& entry, int w, int h) {
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    entry.pixels += pixels;
    _texturePixels += pixels;
    TrimCache(_textures, _texturePixels, kMaxTexturePixels, _frame);
}

bool SdlDrawer::ApplyClip(const DrawCommand& cmd, const SDL_Rect& region) {
    SDL_Rect clip = region;
    if (cmd.clipped) {
        const SDL_Rect own = CoveringPixels(cmd.clip);
        if (!SDL_IntersectRect(&own, &region, &clip)) return false;
    }
    if (clip.w <= 0 || clip.h <= 0) return false;
    if (_clipOn && SDL_RectEquals(&clip, &_clip)) return true;
    _clip = clip;
    _clipOn = true;
    SDL_RenderSetClipRect(_renderer, &_clip);
    return true;
}

void SdlDrawer::DrawShape(const DrawCommand& cmd) {
    if (DrawUprightShape(cmd) || _turned.Draw(cmd, _frame)) return;
    _vertices.clear();
    _indices.clear();
    BuildShapeMesh(cmd, _vertices, _indices);
    if (_indices.empty()) return;
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
}

bool SdlDrawer::DrawUprightSurface(const DrawCommand& cmd) {
    const Affine2& m = cmd.toPixels;
    if (!m.IsAxisAligned() || m.a <= 0 || m.d >= 0 || cmd.local.Empty()) return false;
    // Local y runs upwards: the local minimum is the bottom-left corner.
    const Vector2 bottomLeft = m.Apply(cmd.local.min()), topRight = m.Apply(cmd.local.max());
    const int left = static_cast<int>(std::lround(bottomLeft.x)),
              top = static_cast<int>(std::lround(topRight.y));
    const int w = static_cast<int>(std::lround(topRight.x)) - left,
              h = static_cast<int>(std::lround(bottomLeft.y)) - top;
    if (w <= 0 || h <= 0) return true;
    if (w > 4096 || h > 4096) return false;
    // The filled part: from the left, or from the bottom.
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    const int fw = static_cast<int>(std::lround(float(w) * r.width / cmd.local.width)),
              fh = static_cast<int>(std::lround(float(h) * r.height / cmd.local.height));
    if (fw <= 0 || fh <= 0) return true;
    const SDL_Color c = ColorBytes(cmd.color);
    // A tinted premultiplied picture at its own size (a text at rest) is blended straight from its surface:
    // no straight-alpha texture to make when it first shows, nor SDL's modulating copy of one each frame.
    // SDL's plain copy (an untinted, opaque one) is the quicker.
    const SDL_Surface& source = *cmd.surface;
    if (_target && cmd.premultiplied && !Untinted(c) && source.w == w && source.h == h &&
        source.format->format == SDL_PIXELFORMAT_ARGB8888) {
        SDL_Rect area{left, top + h - fh, fw, fh};
        if (TargetPixels(area)) BlendPremultiplied(source, {area.x - left, area.y - top}, *_target, area, c);
        return true;
    }
    // Else its straight-alpha picture at its size, blended as SDL's copy of its texture would be.
    if (_target) {
        if (const SDL_Surface* picture = PictureFor(cmd.surface, cmd.premultiplied, w, h)) {
            SDL_Rect area{left, top + h - fh, fw, fh};
            if (TargetPixels(area)) BlendPicture(*picture, {area.x - left, area.y - top}, *_target, area, c);
            return true;
        }
    }
    SDL_Texture* texture = TextureFor(cmd.surface, cmd.premultiplied, w, h);
    if (!texture) return true;
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    CopyStretched(texture, {0, h - fh, fw, fh}, {left, top + h - fh, fw, fh});
    return true;
}

bool SdlDrawer::BlendStretched(const DrawCommand& cmd) {
    const Affine2& m = cmd.toPixels;
    const SDL_Surface* source = cmd.surface.get();
    if (!_target || !cmd.premultiplied || cmd.fillAmount < 1 || !m.IsAxisAligned() || m.a <= 0 || m.d >= 0 ||
        source->format->format != SDL_PIXELFORMAT_ARGB8888 || cmd.local.Empty())
        return false;
    const Vector2 bottomLeft = m.Apply(cmd.local.min()), topRight = m.Apply(cmd.local.max());
    const float x0 = bottomLeft.x, y0 = topRight.y, w = topRight.x - x0, h = bottomLeft.y - y0;
    // The pixels whose centres it covers, each from the source pixel under its centre.
    SDL_Rect area{static_cast<int>(std::ceil(x0 - 0.5f)), static_cast<int>(std::ceil(y0 - 0.5f)), 0, 0};
    area.w = static_cast<int>(std::ceil(x0 + w - 0.5f)) - area.x;
    area.h = static_cast<int>(std::ceil(y0 + h - 0.5f)) - area.y;
    const SDL_Rect surface{0, 0, _target->w, _target->h};
    if (!SDL_IntersectRect(&area, &surface, &area) || (_clipOn && !SDL_IntersectRect(&area, &_clip, &area)))
        return true;
    SDL_RenderFlush(_renderer);  // what was drawn before lies under it
    const SDL_Color c = ColorBytes(cmd.color);
    // Each pixel's source column, found once for every row.
    _columns.resize(static_cast<size_t>(area.w));
    for (int i = 0; i < area.w; ++i) {
        _columns[static_cast<size_t>(i)] = std::clamp(
            static_cast<int>((float(area.x + i) + 0.5f - x0) * float(source->w) / w), 0, source->w - 1);
    }
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sy =
            std::clamp(static_cast<int>((float(y) + 0.5f - y0) * float(source->h) / h), 0, source->h - 1);
        BlendPremultipliedStretchedRow(PixelRow(*source, sy), _columns.data(), TargetRow(y) + area.x, area.w,
                                       c);
    }
    return true;
}

void SdlDrawer::DrawSurface(const DrawCommand& cmd) {
    if (cmd.stretched ? BlendStretched(cmd) : DrawUprightSurface(cmd)) return;
    SDL_Texture* texture = TextureFor(cmd.surface, cmd.premultiplied, cmd.surface->w, cmd.surface->h);
    if (!texture) return;
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    if (r.Empty()) return;
    // Texture v runs downwards while local y runs upwards.
    const float u1 = cmd.local.width > 0 ? r.width / cmd.local.width : 0;
    const float v0 = cmd.local.height > 0 ? 1 - r.height / cmd.local.height : 1;
    const SDL_Color c = ColorBytes(cmd.color);
    auto vertex = [&](float x, float y, float u, float v) {
        const Vector2 p = cmd.toPixels.Apply({x, y});
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    const SDL_Vertex quad[4] = {vertex(r.xMin(), r.yMax(), 0, v0), vertex(r.xMax(), r.yMax(), u1, v0),
                                vertex(r.xMax(), r.yMin(), u1, 1), vertex(r.xMin(), r.yMin(), 0, 1)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(_renderer, texture, quad, 4, indices, 6);
}

void SdlDrawer::Sweep() {
    _turned.Sweep(_frame);
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.surface.expired() || _frame - it->second.lastUsed > kUnusedFramesBeforeRelease) {
            _texturePixels -= it->second.pixels;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _masks.begin(); it != _masks.end();) {
        if (_frame - it->second.lastUsed > kUnusedFramesBeforeRelease) {
            _maskPixels -= it->second.pixels;
            SDL_DestroyTexture(it->second.texture);
            it = _masks.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlDrawer::Draw(const DrawList& list) {
    SDL_Rect screen{0, 0, 0, 0};
    SDL_GetRendererOutputSize(_renderer, &screen.w, &screen.h);
    _bounds.clear();
    for (const DrawCommand& cmd : list.commands) _bounds.push_back(CommandBounds(cmd, screen));
    DrawRegions(list, _bounds, {screen});
}

void SdlDrawer::Draw(const DrawList& list, const DirtyRegions& changes) {
    DrawRegions(list, changes.bounds(), changes.rects());
}

void SdlDrawer::FindOccluders(const DrawList& list) {
    _fills.clear();
    _covers.clear();
    _occluders.clear();
    if (!_cullHidden) return;
    for (size_t i = 0; i < list.commands.size(); ++i) {
        _fills.push_back(FillCover(list.commands[i]));
        const bool opaque = ColorBytes(list.commands[i].color).a == 255;
        _covers.push_back(opaque ? _fills[i] : SDL_Rect{0, 0, 0, 0});
        if (int64_t(_covers[i].w) * _covers[i].h >= kMinOccluderPixels) _occluders.push_back(i);
    }
}

size_t SdlDrawer::FoldFills(const DrawList& list, const std::vector<SDL_Rect>& bounds, const SDL_Rect& region,
                            size_t next, SDL_Color& o_color) const {
    for (; next < list.commands.size(); ++next) {
        if (!SDL_HasIntersection(&bounds[next], &region)) continue;  // leaves the region as it is
        if (!Contains(_fills[next], region)) break;
        const SDL_Color c = ColorBytes(list.commands[next].color);
        const Uint32 folded =
            BlendPixel((Uint32(o_color.r) << 16) | (Uint32(o_color.g) << 8) | o_color.b, c, c.a);
        o_color = {Uint8(folded >> 16), Uint8(folded >> 8), Uint8(folded), 255};
    }
    return next;
}

void SdlDrawer::Clear(const SDL_Rect& region, SDL_Color c, const std::vector<size_t>& over, size_t from) {
    SDL_Rect r = region;
    if (!_target) {
        Paint(ToFloat(region), c);
        return;
    }
    if (!TargetPixels(r)) return;
    _holes.clear();
    for (size_t j : over) {
        SDL_Rect part;
        if (j >= from && SDL_IntersectRect(&_covers[j], &r, &part)) _holes.push_back(part);
    }
    const Uint32 pixel = SDL_MapRGBA(_target->format, c.r, c.g, c.b, c.a);
    const int right = r.x + r.w;
    for (int y = r.y; y < r.y + r.h; ++y) {
        // Each row between the covers over it, in order along the row.
        _cuts.clear();
        for (const SDL_Rect& hole : _holes)
            if (y >= hole.y && y < hole.y + hole.h) _cuts.emplace_back(hole.x, hole.x + hole.w);
        std::sort(_cuts.begin(), _cuts.end());
        Uint32* row = TargetRow(y);
        int x = r.x;
        for (const auto& [cutFrom, cutTo] : _cuts) {
            if (cutFrom > x) FillSpan(row + x, cutFrom - x, pixel);
            x = std::max(x, cutTo);
        }
        if (right > x) FillSpan(row + x, right - x, pixel);
    }
}

SDL_Rect SdlDrawer::LargestCoverFrom(const std::vector<size_t>& over, size_t from,
                                     const SDL_Rect& seen) const {
    SDL_Rect largest{0, 0, 0, 0};
    for (size_t j : over) {
        SDL_Rect part;
        if (j >= from && SDL_IntersectRect(&_covers[j], &seen, &part) && AreaOf(part) > AreaOf(largest))
            largest = part;
    }
    return largest;
}

void SdlDrawer::DrawRegions(const DrawList& list, const std::vector<SDL_Rect>& bounds,
                            const std::vector<SDL_Rect>& regions) {
    ++_frame;
    // Unseen turned shapes (about to fade in) are pictured while that costs no frame of theirs.
    for (const DrawCommand& cmd : list.commands)
        if (!cmd.surface && ColorBytes(cmd.color).a == 0 && !UprightAreaOf(cmd)) _turned.Draw(cmd, _frame);
    FindOccluders(list);
    const SDL_Color bg = ColorBytes(list.clearColor);
    std::vector<size_t> over;  // the occluders over the region, bottom first
    CutIntoBands(regions, _bands);
    for (const SDL_Rect& region : _bands) {
        over.clear();
        for (size_t j : _occluders)
            if (SDL_HasIntersection(&_covers[j], &region)) over.push_back(j);
        // What lies under the topmost item that covers the whole region is never seen.
        size_t first = 0;
        bool covered = false;
        for (auto j = over.rbegin(); j != over.rend() && !covered; ++j)
            if (Contains(_covers[*j], region)) first = *j, covered = true;
        SDL_RenderSetClipRect(_renderer, &region);
        _clip = region;
        _clipOn = true;
        // The region starts as one colour: the clear colour as it is (as a clear of the whole surface
        // leaves it), or the cover's, which paints the region plainly; on the software renderer, whose
        // blend is known to the bit, the see-through fills of the whole region that follow are folded in,
        // one plain fill instead of a blend of every pixel for each.
        SDL_Color base = covered ? ColorBytes(list.commands[first].color) : bg;
        size_t next = covered ? first + 1 : 0;
        if (_software && _cullHidden && base.a == 255) next = FoldFills(list, bounds, region, next, base);
        Clear(region, base, over, next);
        SDL_SetRenderDrawBlendMode(_renderer,
                                   SDL_BLENDMODE_BLEND);  // what follows blends: meshes, see-through fills
        for (size_t i = next; i < list.commands.size(); ++i) {
            SDL_Rect seen;
            if (!SDL_IntersectRect(&bounds[i], &region, &seen)) continue;
            if (std::any_of(over.begin(), over.end(),
                            [&](size_t j) { return j > i && Contains(_covers[j], seen); }))
                continue;
            const DrawCommand& cmd = list.commands[i];
            if (!ApplyClip(cmd, region)) continue;
            _above = LargestCoverFrom(over, i + 1, seen);
            if (cmd.surface) {
                DrawSurface(cmd);
            } else {
                DrawShape(cmd);
            }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    _above = {0, 0, 0, 0};
    Sweep();
}

}  // namespace gridlark::platform
