#include "platform/render/PictureJob.h"

#include <chrono>
#include <map>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/render/PictureMaker.h"

namespace gridlark::platform {
namespace {

// A surface of its own with the same pixels, format (palette included) and blend mode; null where none
// could be made.
std::shared_ptr<SDL_Surface> CopyOf(SDL_Surface* source) {
    std::shared_ptr<SDL_Surface> copy(SDL_DuplicateSurface(source), SDL_FreeSurface);
    if (!copy) {
        Log::Warningf("[Render] A picture's surface could not be copied: {}", SDL_GetError());
        return nullptr;
    }
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(source, &mode);
    SDL_SetSurfaceBlendMode(copy.get(), mode);
    return copy;
}

// The list with each surface copied once (an item drawn twice keeps one picture of it).
DrawList WithOwnSurfaces(const DrawList& list) {
    DrawList own = list;
    std::map<const SDL_Surface*, std::shared_ptr<SDL_Surface>> copies;
    for (DrawCommand& cmd : own.commands) {
        if (!cmd.surface) continue;
        auto [it, added] = copies.try_emplace(cmd.surface.get());
        if (added) it->second = CopyOf(cmd.surface.get());
        // A surface that cannot be copied is left out rather than shared with the frame loop.
        cmd.surface = it->second;
        if (!cmd.surface) cmd.color = Color::Clear();
    }
    return own;
}

}  // namespace

PictureJob::PictureJob(const DrawList& list, const SDL_Rect& area) {
    auto own = std::make_shared<const DrawList>(WithOwnSurfaces(list));
    try {
        _picture = std::async(std::launch::async, [own, area] {
            std::shared_ptr<SDL_Surface> picture = DrawPicture(*own, area);
            SDL_TLSCleanup();  // what SDL keeps for this thread (its last error) ends with it
            return picture;
        });
    } catch (const std::system_error& e) {
        Log::Warningf("[Render] No thread for a picture ({}): it is drawn when it is shown", e.what());
        _picture = std::async(std::launch::deferred, [own, area] { return DrawPicture(*own, area); });
    }
}

bool PictureJob::Ready() const {
    return !_picture.valid() || _picture.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

std::shared_ptr<SDL_Surface> PictureJob::Take() { return _picture.valid() ? _picture.get() : nullptr; }

}  // namespace gridlark::platform
