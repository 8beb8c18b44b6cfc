/*
 * Renders a draw list into a new ARGB surface by shifting each command from screen to picture
 * coordinates, then running the ordinary drawer over a temporary software renderer.
 */
#include "platform/render/PictureMaker.h"

#include "platform/core/Log.h"
#include "platform/render/SdlDrawer.h"

namespace gridlark::platform {

std::shared_ptr<SDL_Surface> DrawPicture(const DrawList& list, const SDL_Rect& area) {
    std::shared_ptr<SDL_Surface> picture(
        SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    SDL_Renderer* renderer = picture ? SDL_CreateSoftwareRenderer(picture.get()) : nullptr;
    if (!renderer) {
        Log::Errorf("[Render] A picture of {}x{} pixels could not be made: {}", area.w, area.h,
                    SDL_GetError());
        return nullptr;
    }
    // The list moved so that the area's corner is the picture's.
    DrawList moved;
    moved.clearColor = Color::Clear();
    moved.commands.reserve(list.commands.size());
    const Affine2 shift = Affine2::Translate({-float(area.x), -float(area.y)});
    for (DrawCommand cmd : list.commands) {
        cmd.toPixels = shift * cmd.toPixels;
        // The clip moves by the same amount as the transform: with area.x at 100, a clip starting
        // at 130 starts at 30 in the picture.
        cmd.clip.x -= float(area.x);
        cmd.clip.y -= float(area.y);
        moved.commands.push_back(std::move(cmd));
    }
    {
        // The drawer works on this renderer, so its scope closes before the renderer is destroyed.
        SdlDrawer drawer(renderer, true, picture.get());
        drawer.Draw(moved);
        // SDL queues draw calls; presenting runs them into the surface while the renderer still
        // exists.
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return picture;
}

}  // namespace gridlark::platform
