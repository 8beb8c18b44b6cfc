#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/DrawList.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "support/SamePixels.h"

namespace gridlark::platform {
namespace {

// A window of SDL's offscreen video driver, which can put a window's surface behind an OpenGL texture
// as a desktop driver does.
class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("test", 0, 0, 64, 48, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    // Whether the window shows exactly a whole drawing of the list on a surface of the window's size.
    bool ShowsAWholeDrawing(const DrawList& list) {
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        OffscreenRenderer whole(shown->w, shown->h);
        whole.Render(list);
        SDL_Surface* converted = SDL_ConvertSurface(whole.surface(), shown->format, 0);
        const bool same = testing::SamePixels(*shown, *converted);
        SDL_FreeSurface(converted);
        return same;
    }

    SDL_Window* window = nullptr;
};

DrawCommand Square(float x, float y, Color color) {
    DrawCommand cmd;
    cmd.shape = {ShapeKind::Rect};
    cmd.local = {0, 0, 10, 10};
    cmd.toPixels = {1, 0, 0, -1, x, y + 10};  // local y up
    cmd.color = color;
    return cmd;
}

TEST_F(SdlRendererTest, SoftwareDrawingGoesStraightToTheWindowSurface) {
    SdlRenderer renderer(window, RendererKind::Software);
    ASSERT_TRUE(renderer.ok());
    EXPECT_TRUE(renderer.software());
    DrawList list;
    list.clearColor = Color::Rgba8(0, 200, 0);
    renderer.Render(list);

    // SDL keeps a texture framebuffer's renderer under this window data name; none means no GL driver.
    EXPECT_EQ(SDL_GetWindowData(window, "_SDL_WindowTextureData"), nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(static_cast<const Uint32*>(surface->pixels)[0], surface->format, &r, &g, &b);
    EXPECT_EQ(g, 200);
    EXPECT_EQ(renderer.renderedFrames(), 1);
}

// The window's surface keeps its picture between frames, so a frame draws and sends only what changed;
// a new window size brings a new surface, which must be drawn whole even when the list did not change.
TEST_F(SdlRendererTest, TheWindowShowsEveryFrameWholeThroughChangesAndANewSize) {
    SdlRenderer renderer(window, RendererKind::Software);
    ASSERT_TRUE(renderer.ok());
    DrawList list;
    list.clearColor = Color::Rgba8(20, 30, 40);
    list.commands = {Square(5, 5, Color::Rgba8(200, 0, 0)), Square(40, 20, Color::Rgba8(0, 0, 200))};
    renderer.Render(list);
    list.commands[1].toPixels.tx = 30;
    list.commands[1].toPixels.ty = 38;
    renderer.Render(list);
    EXPECT_TRUE(ShowsAWholeDrawing(list)) << "a moved square";
    EXPECT_EQ(renderer.renderedFrames(), 2);

    SDL_SetWindowSize(window, 80, 60);
    renderer.UpdateScreenSize();
    renderer.Render(list);
    ASSERT_EQ(SDL_GetWindowSurface(window)->w, 80);
    EXPECT_TRUE(ShowsAWholeDrawing(list)) << "the same list on the new surface";
    EXPECT_EQ(renderer.renderedFrames(), 3);
}

}  // namespace
}  // namespace gridlark::platform
