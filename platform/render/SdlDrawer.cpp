#include "platform/render/SdlDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/ShapeMask.h"
#include "platform/render/ShapeMesh.h"

namespace gridlark::platform {
namespace {

constexpr uint64_t kUnusedFramesBeforeRelease = 120;

// A straight-alpha RGBA copy of a surface whose colours are multiplied by alpha.
SDL_Surface* Unpremultiplied(SDL_Surface* source) {
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!out) return nullptr;
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < out->w; ++x) {
            Uint8* px = row + 4 * x;
            const int a = px[3];
            if (a == 0 || a == 255) continue;
            for (int c = 0; c < 3; ++c) px[c] = static_cast<Uint8>(std::min(255, (px[c] * 255 + a / 2) / a));
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

// A copy of a surface scaled to w x h pixels (nearest pixel), or null.
SDL_Surface* Scaled(SDL_Surface* source, int w, int h) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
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

// Drops the least recently used entries not drawn in this frame until the cache holds at most `limit`
// pixels.
template <class Cache>
void Trim(Cache& cache, size_t& pixels, size_t limit, uint64_t frame) {
    while (pixels > limit) {
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (it->second.lastUsed < frame &&
                (oldest == cache.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        }
        if (oldest == cache.end()) return;
        pixels -= oldest->second.pixels;
        SDL_DestroyTexture(oldest->second.texture);
        cache.erase(oldest);
    }
}

SDL_Color ToSdl(Color c) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

SdlDrawer::~SdlDrawer() {
    for (auto& [key, entry] : _textures) SDL_DestroyTexture(entry.texture);
    for (auto& [key, entry] : _masks) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SdlDrawer::MaskFor(const MaskKey& key) {
    if (auto it = _masks.find(key); it != _masks.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture;
    }
    const auto [kind, w, h, radius4, thickness4, softness4] = key;
    SDL_Surface* mask = RasterizeShapeMask(static_cast<ShapeKind>(kind), w, h, radius4 / 4.0f,
                                           thickness4 / 4.0f, softness4 / 4.0f);
    SDL_Texture* texture = mask ? SDL_CreateTextureFromSurface(_renderer, mask) : nullptr;
    if (mask) SDL_FreeSurface(mask);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    _masks[key] = {texture, _frame, pixels};
    _maskPixels += pixels;
    Trim(_masks, _maskPixels, kMaxMaskPixels, _frame);
    return texture;
}

bool SdlDrawer::DrawUprightShape(const DrawCommand& cmd) {
    const Affine2& m = cmd.toPixels;
    if (!m.IsAxisAligned()) return false;
    if (cmd.fillMethod == FillMethod::Radial360 && cmd.fillAmount < 1) return false;
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    const Vector2 a = m.Apply(r.min()), b = m.Apply(r.max());
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int w = static_cast<int>(std::lround(std::fabs(b.x - a.x))),
              h = static_cast<int>(std::lround(std::fabs(b.y - a.y)));
    if (w <= 0 || h <= 0) return true;
    if (w > 4096 || h > 4096) return false;
    const SDL_Color c = ToSdl(cmd.color);
    const SDL_FRect dst{x0, y0, float(w), float(h)};
    if (cmd.shape.kind == ShapeKind::Rect && cmd.shape.softness <= 0) {
        SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(_renderer, &dst);
        return true;
    }
    const float scale = std::min(std::fabs(m.a), std::fabs(m.d));
    const MaskKey key{static_cast<int>(cmd.shape.kind),
                      w,
                      h,
                      static_cast<int>(std::lround(cmd.shape.radius * scale * 4)),
                      static_cast<int>(std::lround(cmd.shape.thickness * scale * 4)),
                      static_cast<int>(std::lround(cmd.shape.softness * scale * 4))};
    if (DrawSlicedBox(cmd, key, x0, y0, c)) return true;
    SDL_Texture* mask = MaskFor(key);
    if (!mask) return false;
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
            const SDL_FRect fill{x0 + hole.x, y0 + hole.y, float(hole.w), float(hole.h)};
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
            SDL_RenderFillRectF(_renderer, &fill);
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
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
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect inner;
    if (!SDL_IntersectFRect(&area, &hole, &inner)) {
        SDL_RenderFillRectF(_renderer, &area);
    } else {
        // The strips around the hole: above, below, left and right of it.
        const float right = area.x + area.w, bottom = area.y + area.h;
        const SDL_FRect strips[4] = {{area.x, area.y, area.w, inner.y - area.y},
                                     {area.x, inner.y + inner.h, area.w, bottom - inner.y - inner.h},
                                     {area.x, inner.y, inner.x - area.x, inner.h},
                                     {inner.x + inner.w, inner.y, right - inner.x - inner.w, inner.h}};
        for (const SDL_FRect& strip : strips) {
            if (strip.w > 0 && strip.h > 0) SDL_RenderFillRectF(_renderer, &strip);
        }
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

bool SdlDrawer::DrawSlicedBox(const DrawCommand& cmd, const MaskKey& key, float x0, float y0, SDL_Color c) {
    const auto [kind, w, h, radius4, thickness4, softness4] = key;
    if (kind != static_cast<int>(ShapeKind::RoundedBox) && kind != static_cast<int>(ShapeKind::Rect))
        return false;
    // A corner spans the radius and the edge band, and a pixel to spare; the middle row and column of
    // the mask are what every pixel between two corners looks like. A side too short for two corners
    // is kept whole (a thin bar is a mask of its height and its corners' width, whatever its length).
    const int corner = static_cast<int>(std::ceil(radius4 / 4.0f + std::max(1.0f, softness4 / 4.0f))) + 1;
    const int side = 2 * corner + 1;
    const bool sliceX = side <= w, sliceY = side <= h;
    if (!sliceX && !sliceY) return false;
    SDL_Texture* mask = MaskFor({kind, sliceX ? side : w, sliceY ? side : h, radius4, thickness4, softness4});
    if (!mask) return false;
    SDL_SetTextureColorMod(mask, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(mask, c.a);
    // The pieces along one side: the two corners and the stretched middle, or the whole side.
    struct Piece {
        int src, srcSize, dst, dstSize;
    };
    struct Pieces {
        std::array<Piece, 3> at;
        int count;
    };
    auto pieces = [corner](bool sliced, int start, int length) -> Pieces {
        if (!sliced) return {{{{0, length, start, length}}}, 1};
        return {{{{0, corner, start, corner},
                  {corner, 1, start + corner, length - 2 * corner},
                  {corner + 1, corner, start + length - corner, corner}}},
                3};
    };
    // Whole pixels, so the pieces meet without seams.
    const float left = std::floor(x0), top = std::floor(y0);
    const Pieces columns = pieces(sliceX, int(left), w), rows = pieces(sliceY, int(top), h);
    for (int row = 0; row < rows.count; ++row) {
        for (int col = 0; col < columns.count; ++col) {
            if (sliceX && sliceY && row == 1 && col == 1) continue;
            const Piece &x = columns.at[col], &y = rows.at[row];
            CopyStretched(mask, {x.src, y.src, x.srcSize, y.srcSize}, {x.dst, y.dst, x.dstSize, y.dstSize});
        }
    }
    if (!sliceX || !sliceY) return true;
    // The middle is fully covered: a plain fill, except where the opaque command drawn next covers it.
    SDL_FRect hole{0, 0, 0, 0};
    if (!cmd.hidden.Empty()) {
        const Vector2 ha = cmd.toPixels.Apply(cmd.hidden.min()), hb = cmd.toPixels.Apply(cmd.hidden.max());
        // Whole pixels inside it: a pixel the hole only partly covers is drawn.
        const float holeX = std::ceil(std::min(ha.x, hb.x)), holeY = std::ceil(std::min(ha.y, hb.y));
        hole = {holeX, holeY, std::floor(std::max(ha.x, hb.x)) - holeX,
                std::floor(std::max(ha.y, hb.y)) - holeY};
    }
    const float k = float(corner);
    FillExcept({left + k, top + k, float(w - 2 * corner), float(h - 2 * corner)}, hole, c);
    return true;
}

void SdlDrawer::CopyStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
    SDL_Rect part = dst;
    if (_clipOn && !SDL_IntersectRect(&dst, &_clip, &part)) return;
    SDL_Rect from = src;
    if (src.w == dst.w) from.x += part.x - dst.x, from.w = part.w;
    if (src.h == dst.h) from.y += part.y - dst.y, from.h = part.h;
    SDL_RenderCopy(_renderer, texture, &from, &part);
}

SDL_Texture* SdlDrawer::TextureFor(const std::shared_ptr<SDL_Surface>& surface, bool premultiplied, int w,
                                   int h) {
    const TextureKey key{surface.get(), w, h};
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        if (it->second.surface.lock() == surface) {
            it->second.lastUsed = _frame;
            return it->second.texture;
        }
        SDL_DestroyTexture(it->second.texture);  // a new surface at a freed one's address
        _texturePixels -= it->second.pixels;
        _textures.erase(it);
    }
    SDL_Surface* source = premultiplied ? Unpremultiplied(surface.get()) : surface.get();
    const bool scale = source && (w != source->w || h != source->h);
    SDL_Surface* sized = scale ? Scaled(source, w, h) : source;
    SDL_Texture* texture = sized ? SDL_CreateTextureFromSurface(_renderer, sized) : nullptr;
    if (scale && sized) SDL_FreeSurface(sized);
    if (premultiplied && source) SDL_FreeSurface(source);
    if (!texture) {
        Log::Warningf("[Render] Texture could not be made: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const size_t pixels = static_cast<size_t>(w) * static_cast<size_t>(h);
    _textures[key] = {surface, texture, _frame, pixels};
    _texturePixels += pixels;
    Trim(_textures, _texturePixels, kMaxTexturePixels, _frame);
    return texture;
}

bool SdlDrawer::ApplyClip(const DrawCommand& cmd, const SDL_Rect* region) {
    SDL_Rect clip{};
    if (cmd.clipped) {
        clip = CoveringPixels(cmd.clip);
        if (region && !SDL_IntersectRect(&clip, region, &clip)) return false;
    } else if (region) {
        clip = *region;
    } else {
        if (_clipOn) SDL_RenderSetClipRect(_renderer, nullptr);
        _clipOn = false;
        return true;
    }
    if (clip.w <= 0 || clip.h <= 0) return false;
    if (_clipOn && SDL_RectEquals(&clip, &_clip)) return true;
    _clip = clip;
    _clipOn = true;
    SDL_RenderSetClipRect(_renderer, &_clip);
    return true;
}

void SdlDrawer::DrawShape(const DrawCommand& cmd) {
    if (DrawUprightShape(cmd)) return;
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
    SDL_Texture* texture = TextureFor(cmd.surface, cmd.premultiplied, w, h);
    if (!texture) return true;
    // The filled part: from the left, or from the bottom.
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    const int fw = static_cast<int>(std::lround(float(w) * r.width / cmd.local.width)),
              fh = static_cast<int>(std::lround(float(h) * r.height / cmd.local.height));
    if (fw <= 0 || fh <= 0) return true;
    const SDL_Color c = ToSdl(cmd.color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    CopyStretched(texture, {0, h - fh, fw, fh}, {left, top + h - fh, fw, fh});
    return true;
}

void SdlDrawer::DrawSurface(const DrawCommand& cmd) {
    if (DrawUprightSurface(cmd)) return;
    SDL_Texture* texture = TextureFor(cmd.surface, cmd.premultiplied, cmd.surface->w, cmd.surface->h);
    if (!texture) return;
    const Rect r = FilledRect(cmd.local, cmd.fillMethod, cmd.fillAmount);
    if (r.Empty()) return;
    // Texture v runs downwards while local y runs upwards.
    const float u1 = cmd.local.width > 0 ? r.width / cmd.local.width : 0;
    const float v0 = cmd.local.height > 0 ? 1 - r.height / cmd.local.height : 1;
    const SDL_Color c = ToSdl(cmd.color);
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
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.surface.expired() || _frame - it->second.lastUsed > kUnusedFramesBeforeRelease) {
            _texturePixels -= it->second.pixels;
            SDL_DestroyTexture(it->second.texture);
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

void SdlDrawer::DrawCommands(const DrawList& list, const std::vector<SDL_Rect>* bounds,
                             const SDL_Rect* region) {
    for (size_t i = 0; i < list.commands.size(); ++i) {
        if (bounds && !SDL_HasIntersection(&(*bounds)[i], region)) continue;
        const DrawCommand& cmd = list.commands[i];
        if (!ApplyClip(cmd, region)) continue;
        if (cmd.surface) {
            DrawSurface(cmd);
        } else {
            DrawShape(cmd);
        }
    }
}

void SdlDrawer::Draw(const DrawList& list) {
    ++_frame;
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    const SDL_Color bg = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderClear(_renderer);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    DrawCommands(list, nullptr, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    Sweep();
}

void SdlDrawer::Draw(const DrawList& list, const DirtyRegions& changes) {
    if (changes.full()) {
        Draw(list);
        return;
    }
    ++_frame;
    const SDL_Color bg = ToSdl(list.clearColor);
    for (const SDL_Rect& region : changes.rects()) {
        // The clear colour as it is, as a clear of the whole surface leaves it.
        SDL_RenderSetClipRect(_renderer, &region);
        _clip = region;
        _clipOn = true;
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, bg.a);
        SDL_RenderFillRect(_renderer, &region);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        DrawCommands(list, &changes.bounds(), &region);
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clipOn = false;
    Sweep();
}

}  // namespace gridlark::platform
