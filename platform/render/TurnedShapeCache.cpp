#include "platform/render/TurnedShapeCache.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/CacheTrim.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/ShapeMesh.h"

namespace gridlark::platform {
namespace {

constexpr uint64_t kUnusedFramesBeforeRelease = 120;
constexpr int kMaxSide = 2048;
// A picture costs about two draws of the mesh: it pays where the shape stays, not along a fade.
constexpr int kFramesBeforePicture = 6;

// Whether two triangles of the mesh paint one pixel, added up on the painter's clear surface: the
// screen blends such a pixel twice, where a picture holds one colour.
bool PaintsAPixelTwice(SDL_Renderer* p_painter, SDL_Surface* p_surface, std::vector<SDL_Vertex> p_vertices,
                       const std::vector<int>& p_indices) {
    constexpr Uint8 kOnce = 64;
    for (SDL_Vertex& v : p_vertices) v.color = {kOnce, kOnce, kOnce, 255};
    SDL_SetRenderDrawBlendMode(p_painter, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(p_painter, nullptr, p_vertices.data(), int(p_vertices.size()), p_indices.data(),
                       int(p_indices.size()));
    SDL_RenderFlush(p_painter);
    bool twice = false;
    for (int y = 0; y < p_surface->h && !twice; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p_surface->pixels) +
                                                          y * p_surface->pitch);
        for (int x = 0; x < p_surface->w && !twice; ++x) twice = (row[x] & 0xff) > kOnce;
    }
    SDL_FillRect(p_surface, nullptr, 0);
    return twice;
}

}  // namespace

TurnedShapeCache::TurnedShapeCache(SDL_Renderer* renderer) { _renderer = renderer; }

TurnedShapeCache::~TurnedShapeCache() {
    for (auto& [key, picture] : _pictures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
}

bool TurnedShapeCache::Draw(const DrawCommand& cmd, uint64_t frame) {
    // A blurred edge's mesh overlaps itself, blending twice where a picture holds one colour.
    if (cmd.shape.softness > 0) return false;
    const Affine2& m = cmd.toPixels;
    const SDL_Color c = ColorBytes(cmd.color);
    const Key key{float(cmd.shape.kind),
                  cmd.shape.radius,
                  cmd.shape.thickness,
                  cmd.local.x,
                  cmd.local.y,
                  cmd.local.width,
                  cmd.local.height,
                  m.a,
                  m.b,
                  m.c,
                  m.d,
                  m.tx,
                  m.ty,
                  float(cmd.fillMethod),
                  cmd.fillAmount,
                  float(c.r),
                  float(c.g),
                  float(c.b),
                  float(c.a)};
    if (frame != _frame) {
        _streaksBefore.swap(_streaks);
        if (frame != _frame + 1) _streaksBefore.clear();
        _streaks.clear();
        _frame = frame;
    }
    auto it = _pictures.find(key);
    if (it == _pictures.end()) {
        const auto before = _streaksBefore.find(key);
        const int streak = before == _streaksBefore.end() ? 1 : before->second + 1;
        if (streak < kFramesBeforePicture) {
            _streaks.try_emplace(key, streak);
            return false;
        }
        it = _pictures.emplace(key, Render(cmd)).first;
        _pixels += it->second.pixels;
        TrimCache(_pictures, _pixels, kMaxPixels, frame);
    }
    Picture& picture = it->second;
    picture.lastUsed = frame;
    if (!picture.texture) return false;
    SDL_RenderCopy(_renderer, picture.texture, nullptr, &picture.area);
    return true;
}

TurnedShapeCache::Picture TurnedShapeCache::Render(const DrawCommand& cmd) {
    Picture picture{.lastUsed = _frame};
    _vertices.clear();
    _indices.clear();
    BuildShapeMesh(cmd, _vertices, _indices);
    if (_indices.empty()) return picture;
    float x0 = _vertices[0].position.x, y0 = _vertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : _vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const int left = int(std::floor(x0)), top = int(std::floor(y0));
    const int w = int(std::ceil(x1)) - left + 1, h = int(std::ceil(y1)) - top + 1;
    if (w > kMaxSide || h > kMaxSide || size_t(w) * size_t(h) > kMaxPixels / 4) return picture;
    // SDL draws a triangle across the screen's edge with other pixels than one within it.
    SDL_Rect screen{0, 0, 0, 0};
    SDL_GetRendererOutputSize(_renderer, &screen.w, &screen.h);
    const SDL_Rect area{left, top, w, h};
    SDL_Rect within;
    if (!SDL_IntersectRect(&area, &screen, &within) || !SDL_RectEquals(&within, &area)) return picture;
    // Moved by whole pixels, which keeps every vertex's place within its pixel to the bit.
    for (SDL_Vertex& v : _vertices) v.position.x -= float(left), v.position.y -= float(top);
    // The mesh's colours written as they are (no blend) over a clear picture: what SDL blends a
    // triangle through, so that the copy blends the same.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) return picture;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> painter(
        SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    if (!painter || PaintsAPixelTwice(painter.get(), surface.get(), _vertices, _indices)) return picture;
    SDL_SetRenderDrawBlendMode(painter.get(), SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(painter.get(), nullptr, _vertices.data(), int(_vertices.size()), _indices.data(),
                       int(_indices.size()));
    SDL_RenderFlush(painter.get());
    painter.reset();
    picture.texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
    if (!picture.texture) {
        Log::Warningf("[Render] A turned shape's picture could not be made: {}", SDL_GetError());
        return picture;
    }
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    picture.area = area;
    picture.pixels = size_t(w) * size_t(h);
    return picture;
}

void TurnedShapeCache::Sweep(uint64_t frame) {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        if (frame - it->second.lastUsed > kUnusedFramesBeforeRelease) {
            _pixels -= it->second.pixels;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = _pictures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gridlark::platform
