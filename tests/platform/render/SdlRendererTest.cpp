#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"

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

    SDL_Window* window = nullptr;
};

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

}  // namespace
}  // namespace gridlark::platform
