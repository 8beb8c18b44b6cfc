#pragma once
// Draws a laid-out text into a premultiplied ARGB8888 surface at a canvas scale.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/render/FontLibrary.h"
#include "platform/render/TextLayout.h"

namespace gridlark::platform {

struct RasterizedText {
    std::shared_ptr<SDL_Surface> surface;  // null when nothing is drawn
    Vector2 offset;                        // the surface's top-left from the box's top-left, in units
};

RasterizedText RasterizeText(FontLibrary& fonts, const std::vector<TextLine>& lines,
                             const std::vector<TextGlyphRun>& runs, float pixelsPerUnit);

}  // namespace gridlark::platform
