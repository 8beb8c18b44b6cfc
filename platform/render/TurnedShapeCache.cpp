#include "platform/render/TurnedShapeCache.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"
#include "platform/render/CacheTrim.h"
#include "platform/render/ConvexPolygon.h"
#include "platform/render/DirtyRegions.h"
#include "platform/render/PictureBlend.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/ShapeMesh.h"

namespace gridlark::platform {
namespace {

constexpr uint64_t kUnusedFramesBeforeRelease = 120;
constexpr int kMaxSide = 2048;
// A picture costs about two draws of the mesh: it pays where the shape stays, not where it moves.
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
        const Uint32* row = PixelRow(*p_surface, y);
        for (int x = 0; x < p_surface->w && !twice; ++x) twice = (row[x] & 0xff) > kOnce;
    }
    SDL_FillRect(p_surface, nullptr, 0);
    return twice;
}

// The part of each band of a picture's rows that holds any of its shape: a turned shape fills little of
// its bounds, and a copy blends every pixel it covers, clear or not.
std::vector<SDL_Rect> HeldSpans(const SDL_Surface* p_picture) {
    constexpr int kBandRows = 16;
    std::vector<SDL_Rect> spans;
    for (int top = 0; top < p_picture->h; top += kBandRows) {
        const int bottom = std::min(p_picture->h, top + kBandRows);
        int left = p_picture->w, right = -1;
        for (int y = top; y < bottom; ++y) {
            const Uint32* row = PixelRow(*p_picture, y);
            int x = 0;
            while (x < left && (row[x] >> 24) == 0) ++x;
            left = std::min(left, x);
            x = p_picture->w - 1;
            while (x > right && (row[x] >> 24) == 0) --x;
            right = std::max(right, x);
        }
        if (right >= left) spans.push_back({left, top, right - left + 1, bottom - top});
    }
    return spans;
}

}  // namespace

TurnedShapeCache::TurnedShapeCache(SDL_Renderer* renderer, SDL_Surface* target) {
    _renderer = renderer;
    _target = target;
    _scratch = SDL_CreateRGBSurfaceWithFormat(0, kScratchWidth, kScratchHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_scratch) _scratchPainter = SDL_CreateSoftwareRenderer(_scratch);
    // Blended straight from its surface into a target; else copied through a texture.
    if (!_target) {
        _scratchTexture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            kScratchWidth, kScratchHeight);
        if (_scratchTexture) SDL_SetTextureBlendMode(_scratchTexture, SDL_BLENDMODE_BLEND);
    }
    if (_scratchPainter && (_target || _scratchTexture)) {
        SDL_SetRenderDrawBlendMode(_scratchPainter, SDL_BLENDMODE_NONE);
    } else {
        Log::Warningf("[Render] Small turned shapes go without a scratch picture: {}", SDL_GetError());
    }
}

TurnedShapeCache::~TurnedShapeCache() {
    ForgetFramePictures();
    for (auto& [key, picture] : _pictures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    if (_scratchTexture) SDL_DestroyTexture(_scratchTexture);
    if (_scratchPainter) SDL_DestroyRenderer(_scratchPainter);
    if (_scratch) SDL_FreeSurface(_scratch);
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
                  float(c.b)};
    if (frame != _frame) {
        _premadePixels = 0;
        _streaksBefore.swap(_streaks);
        if (frame != _frame + 1) _streaksBefore.clear();
        _streaks.clear();
        _frame = frame;
    }
    auto it = _pictures.find(key);
    if (it == _pictures.end()) {
        const auto before = _streaksBefore.find(key);
        const int streak = before == _streaksBefore.end() ? 1 : before->second + 1;
        // An unseen shape (one about to fade in) is pictured a few a frame, while it costs nothing to see.
        const bool waits = c.a == 0 && _premadePixels >= kPremadePixelsPerFrame;
        if (streak < kFramesBeforePicture || waits) {
            _streaks.try_emplace(key, streak);
            return c.a == 0 || DrawWithoutPicture(cmd, key);
        }
        it = _pictures.emplace(key, Render(cmd, true)).first;
        _pixels += it->second.pixels;
        if (c.a == 0) _premadePixels += it->second.pixels;
        TrimCache(_pictures, _pixels, kMaxPixels - kScratchPixels, frame);
    }
    Picture& picture = it->second;
    picture.lastUsed = frame;
    if (c.a == 0) return true;
    if (!picture.held()) return DrawWithoutPicture(cmd, key);
    Copy(picture, c.a);
    return true;
}

void TurnedShapeCache::Copy(const Picture& picture, Uint8 alpha) {
    if (picture.runs) {
        SDL_Rect area = picture.area;
        if (TargetArea(area))
            picture.runs->Blend({area.x - picture.area.x, area.y - picture.area.y}, *_target, area,
                                {255, 255, 255, alpha});
        return;
    }
    SDL_SetTextureAlphaMod(picture.texture, alpha);
    for (const SDL_Rect& span : picture.spans) {
        const SDL_Rect to{picture.area.x + span.x, picture.area.y + span.y, span.w, span.h};
        SDL_RenderCopy(_renderer, picture.texture, &span, &to);
    }
}

bool TurnedShapeCache::TargetArea(SDL_Rect& area) {
    SDL_Rect screen{0, 0, _target->w, _target->h}, clip;
    if (!SDL_IntersectRect(&area, &screen, &area)) return false;
    SDL_RenderGetClipRect(_renderer, &clip);
    if (!SDL_RectEmpty(&clip) && !SDL_IntersectRect(&area, &clip, &area)) return false;
    SDL_RenderFlush(_renderer);  // what was drawn before lies under it
    return true;
}

void TurnedShapeCache::BlendIntoTarget(const SDL_Surface& image, const SDL_Rect& from, const SDL_Rect& to,
                                       Uint8 alpha) {
    SDL_Rect area = to;
    if (!TargetArea(area)) return;
    BlendPicture(image, {from.x + area.x - to.x, from.y + area.y - to.y}, *_target, area,
                 {255, 255, 255, alpha});
}

bool TurnedShapeCache::DrawWithoutPicture(const DrawCommand& cmd, const Key& key) {
    if (BlendPolygon(cmd) || DrawThroughScratch(cmd)) return true;
    // An opaque mesh's picture holds the mesh's pixels; a see-through one's copy may differ by a level
    // from its mesh, and a plain polygon is painted, not meshed: either is drawn from a picture of its own
    // until it keeps one. That picture serves every band of the frame the shape crosses.
    const Uint8 alpha = ColorBytes(cmd.color).a;
    if (alpha == 255 && ConvexCorners(cmd).empty()) return false;
    auto it = _framePictures.find(key);
    if (it == _framePictures.end()) it = _framePictures.emplace(key, Render(cmd, false)).first;
    if (!it->second.held()) return false;
    Copy(it->second, alpha);
    return true;
}

bool TurnedShapeCache::BlendPolygon(const DrawCommand& cmd) {
    if (!_target) return false;
    _corners = ConvexCorners(cmd);
    if (_corners.empty()) return false;
    const ConvexPolygon polygon(_corners);
    const SDL_Rect& area = polygon.area();
    if (area.w > kMaxSide) return false;
    SDL_Rect seen = area;
    if (!TargetArea(seen)) return true;
    const SDL_Color c = ColorBytes(cmd.color);
    const Uint32 rgb = (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
    _row.resize(size_t(area.w));
    for (int y = seen.y; y < seen.y + seen.h; ++y) {
        const ConvexPolygon::Span span = polygon.PaintRow(y, rgb, _row.data());
        const int from = std::max(span.from, seen.x - area.x),
                  to = std::min(span.to, seen.x + seen.w - area.x);
        if (from < to)
            BlendPictureRow(_row.data() + from, PixelRow(*_target, y) + area.x + from, to - from,
                            {255, 255, 255, c.a});
    }
    return true;
}

void TurnedShapeCache::ForgetFramePictures() {
    for (auto& [key, picture] : _framePictures)
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    _framePictures.clear();
}

bool TurnedShapeCache::OnScreen(const SDL_Rect& area) const {
    // SDL draws a triangle across the screen's edge with other pixels than one within it.
    SDL_Rect screen{0, 0, 0, 0};
    SDL_GetRendererOutputSize(_renderer, &screen.w, &screen.h);
    SDL_Rect within;
    return SDL_IntersectRect(&area, &screen, &within) && SDL_RectEquals(&within, &area);
}

SDL_Rect TurnedShapeCache::Place(const DrawCommand& cmd) {
    _vertices.clear();
    _indices.clear();
    _corners = ConvexCorners(cmd);
    if (!_corners.empty()) return ConvexPolygonArea(_corners);
    DrawCommand opaque = cmd;
    opaque.color.a = 1;
    BuildShapeMesh(opaque, _vertices, _indices);
    if (_indices.empty()) return {0, 0, 0, 0};
    float x0 = _vertices[0].position.x, y0 = _vertices[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : _vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    const int left = int(std::floor(x0)), top = int(std::floor(y0));
    // Moved by whole pixels, which keeps every vertex's place within its pixel to the bit.
    for (SDL_Vertex& v : _vertices) v.position.x -= float(left), v.position.y -= float(top);
    return {left, top, int(std::ceil(x1)) - left + 1, int(std::ceil(y1)) - top + 1};
}

void TurnedShapeCache::PaintPlaced(const DrawCommand& cmd, const SDL_Rect& area, SDL_Surface& surface,
                                   SDL_Renderer* painter) {
    if (!_corners.empty()) {
        PaintConvexPolygon(_corners, ColorBytes(cmd.color), surface);
        return;
    }
    const SDL_Rect part{0, 0, area.w, area.h};
    SDL_FillRect(&surface, &part, 0);
    SDL_RenderGeometry(painter, nullptr, _vertices.data(), int(_vertices.size()), _indices.data(),
                       int(_indices.size()));
    SDL_RenderFlush(painter);
}

bool TurnedShapeCache::DrawThroughScratch(const DrawCommand& cmd) {
    if (!_scratchPainter || (!_target && !_scratchTexture)) return false;
    const SDL_Rect area = Place(cmd);
    if (area.w <= 0 || area.h <= 0) return true;
    if (area.w > kScratchWidth || area.h > kScratchHeight || (_corners.empty() && !OnScreen(area)))
        return false;
    // Written as its own picture is, over a clear scratch area.
    const SDL_Rect part{0, 0, area.w, area.h};
    PaintPlaced(cmd, area, *_scratch, _scratchPainter);
    const Uint8 alpha = ColorBytes(cmd.color).a;
    if (_target) {
        BlendIntoTarget(*_scratch, part, area, alpha);
        return true;
    }
    SDL_UpdateTexture(_scratchTexture, &part, _scratch->pixels, _scratch->pitch);
    SDL_SetTextureAlphaMod(_scratchTexture, alpha);
    SDL_RenderCopy(_renderer, _scratchTexture, &part, &area);
    return true;
}

TurnedShapeCache::Picture TurnedShapeCache::Render(const DrawCommand& cmd, bool likeTheMesh) {
    Picture picture;
    picture.lastUsed = _frame;
    const SDL_Rect area = Place(cmd);
    const int w = area.w, h = area.h;
    const bool meshed = _corners.empty();
    if ((meshed && _indices.empty()) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
        size_t(w) * size_t(h) > kMaxPixels / 4)
        return picture;
    // SDL draws a mesh's triangles across the screen's edge otherwise; a painted polygon is the same
    // anywhere.
    if (meshed && !OnScreen(area)) return picture;
    // The mesh's colours written as they are (no blend) over a clear picture: what SDL blends a
    // triangle through, so that the copy blends the same.
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!surface) return picture;
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> painter(nullptr, SDL_DestroyRenderer);
    if (meshed) {
        painter.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!painter || (likeTheMesh && PaintsAPixelTwice(painter.get(), surface.get(), _vertices, _indices)))
            return picture;
        SDL_SetRenderDrawBlendMode(painter.get(), SDL_BLENDMODE_NONE);
    }
    PaintPlaced(cmd, area, *surface, painter.get());
    painter.reset();
    if (_target) {
        picture.runs = std::make_shared<const PictureRuns>(*surface);
    } else {
        picture.spans = HeldSpans(surface.get());
        picture.texture = SDL_CreateTextureFromSurface(_renderer, surface.get());
        if (!picture.texture) {
            Log::Warningf("[Render] A turned shape's picture could not be made: {}", SDL_GetError());
            picture.spans.clear();
            return picture;
        }
        SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    }
    picture.area = area;
    picture.pixels = size_t(w) * size_t(h);
    return picture;
}

void TurnedShapeCache::Sweep(uint64_t frame) {
    ForgetFramePictures();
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
