#pragma once
// What a frame draws differently from the frame before: the list is compared item by item with the
// previous one (rectangle, picture, colour and alpha as drawn in 8 bits, clip, order); an item that
// changed, moved, came or went dirties its old and its new bounds. An item too faint to change a pixel
// draws nothing, so a fade's last steps below one 8-bit level change nothing, and bounds that lie wholly
// under a large opaque box drawn later in the same list change no pixel either (confetti falling behind a
// card). The bounds are merged into a few rectangles, so a renderer that keeps its picture between frames
// redraws only those.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

// The whole pixels a rectangle (in pixels, origin top-left) touches.
SDL_Rect CoveringPixels(const Rect& r);
// A colour as the renderers draw it.
SDL_Color ColorBytes(Color c);
// Whether a command leaves every pixel as it is (its opacity rounds to nothing).
bool DrawsNothing(const DrawCommand& cmd);
// Every pixel of a surface of `screen` size that a command may touch (empty when it draws nothing).
SDL_Rect CommandBounds(const DrawCommand& cmd, const SDL_Rect& screen);
// Pixels a command surely paints opaque, whatever lies under them: the inside of an opaque upright box
// clear of its rounded corners and soft or antialiased rim, within its clip; empty for anything else.
SDL_Rect SurelyOpaque(const DrawCommand& cmd);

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

    // An opaque box smaller than this hides too little to look for what lies under it.
    static constexpr int64_t kMinCoverPixels = 64 * 64;
    // More rectangles cost more passes over the list than the pixels they save.
    static constexpr size_t kMaxRects = 24;
    // The share of the screen above which one full redraw is the cheaper.
    static constexpr double kFullShare = 0.6;

  private:
    struct Cover {
        size_t index;  // of its command in the list
        SDL_Rect pixels;
    };
    // The large covers of a list, in its order: found when a change first needs them, most frames none.
    struct Covers {
        bool found = false;
        std::vector<Cover> list;
    };
    void Compare(const DrawList& list);
    // Adds the bounds of item `index` of `commands` unless a cover drawn after it hides them.
    void AddUnlessHidden(const SDL_Rect& r, size_t index, const std::vector<DrawCommand>& commands,
                         Covers& covers);
    void Add(const SDL_Rect& r);
    void CapCount();

    std::vector<DrawCommand> _previous;
    std::vector<SDL_Rect> _previousBounds, _bounds, _rects;
    Covers _previousCovers, _covers;
    Color _previousClear;
    int _width = 0, _height = 0;
    bool _invalid = true;
    bool _full = true;
};

}  // namespace gridlark::platform
