#pragma once
// What a frame draws differently from the frame before: the list is compared item by item with the
// previous one (rectangle, picture, colour, alpha, clip, order); an item that changed, moved, came or
// went dirties its old and its new bounds. The bounds are merged into a few rectangles, so a renderer
// that keeps its picture between frames redraws only those.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

// The whole pixels a rectangle (in pixels, origin top-left) touches.
SDL_Rect CoveringPixels(const Rect& r);

class DirtyRegions {
  public:
    // Compares the list with the one of the previous call on a surface of width x height pixels and
    // keeps it for the next call.
    void Update(const DrawList& list, int width, int height);
    // The next update redraws everything: a new surface, a lost picture, a new layout.
    void Invalidate() { _invalid = true; }

    // Everything is to be drawn.
    bool full() const { return _full; }
    bool unchanged() const { return !_full && _rects.empty(); }
    // The rectangles to redraw when not full, apart from each other; pixels, origin top-left.
    const std::vector<SDL_Rect>& rects() const { return _rects; }
    // Every pixel each command of the last list may touch.
    const std::vector<SDL_Rect>& bounds() const { return _bounds; }
    // The pixels to redraw.
    int64_t area() const;

    // More rectangles cost more passes over the list than the pixels they save.
    static constexpr size_t kMaxRects = 8;
    // The share of the screen above which one full redraw is the cheaper.
    static constexpr double kFullShare = 0.6;

  private:
    void Compare(const DrawList& list);
    void Add(const SDL_Rect& r);
    void CapCount();

    std::vector<DrawCommand> _previous;
    std::vector<SDL_Rect> _previousBounds, _bounds, _rects;
    Color _previousClear;
    int _width = 0, _height = 0;
    bool _invalid = true;
    bool _full = true;
};

}  // namespace gridlark::platform
