#pragma once
// Draws a list into a picture of its own, as the software renderer draws a frame: the area of the
// screen it covers, clear where nothing lies, its colours multiplied by its alpha (a list drawn over
// clear pixels leaves them so). A picture drawn back at its place over what lay under the list shows
// what the list would have drawn there.
#include <SDL.h>

#include <memory>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

// The picture of `area` (screen pixels) of what `list` draws; null (with a log line) when no surface
// could be made.
std::shared_ptr<SDL_Surface> DrawPicture(const DrawList& list, const SDL_Rect& area);

}  // namespace gridlark::platform
