#pragma once
// A picture drawn on a thread of its own while the frame loop goes on. The thread draws from copies of
// the list's surfaces, so it touches nothing the frame loop draws with (a blit or a conversion changes
// a surface's blit state even where it only reads its pixels).
#include <SDL.h>

#include <future>
#include <memory>

#include "platform/render/DrawList.h"

namespace gridlark::platform {

class PictureJob {
  public:
    // Starts the picture of `area` (screen pixels) of what `list` draws; without a thread to spare it is
    // drawn when taken.
    PictureJob(const DrawList& list, const SDL_Rect& area);
    // Its end waits for the thread, as the future of an asynchronous call does.
    ~PictureJob() = default;
    PictureJob(const PictureJob&) = delete;
    PictureJob& operator=(const PictureJob&) = delete;

    // The picture, waiting for it where it is not drawn yet: null (with a log line) when none could be
    // made. Once only.
    std::shared_ptr<SDL_Surface> Take();
    // Whether Take would not wait (a picture drawn without a thread of its own is drawn by Take).
    bool Ready() const;

  private:
    std::future<std::shared_ptr<SDL_Surface>> _picture;
};

}  // namespace gridlark::platform
