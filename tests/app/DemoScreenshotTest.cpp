#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Runs the built game executable the way a developer would and reads back its screenshot.
class DemoScreenshotTest : public ::testing::Test {
  protected:
    std::filesystem::path binary;
    std::filesystem::path output;
    void SetUp() override {
        // One file per test: CTest runs the tests of this suite side by side.
        output = std::filesystem::temp_directory_path() /
                 (std::string("gridlark-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                  ".png");
        const char* bin = std::getenv("GRIDLARK_TEST_BIN");
        binary = std::filesystem::path(bin ? bin : "") / "gridlark";
        if (!std::filesystem::exists(binary)) GTEST_SKIP() << "no gridlark executable at " << binary;
        std::filesystem::remove(output);
        // A data folder of its own: a game process owns its folder, and tests run side by side.
        dataFolder = output;
        dataFolder.replace_extension(".data");
        setenv("GRIDLARK_DATA_DIR", dataFolder.c_str(), 1);
    }
    void TearDown() override {
        std::filesystem::remove(output);
        std::filesystem::remove_all(dataFolder);
        unsetenv("GRIDLARK_DATA_DIR");
    }
    std::filesystem::path dataFolder;
    SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
        SDL_Color c{};
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        Uint32 value = 0;
        std::memcpy(&value, p, s->format->BytesPerPixel);
        SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

void ExpectColor(SDL_Color c, int r, int g, int b) {
    EXPECT_NEAR(c.r, r, 3);
    EXPECT_NEAR(c.g, g, 3);
    EXPECT_NEAR(c.b, b, 3);
}

TEST_F(DemoScreenshotTest, BoardCellsHaveTheirColours) {
    const std::string command =
        binary.string() + " --scene demo --size 540x960 --screenshot " + output.string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    SDL_Surface* shot = IMG_Load(output.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // The selected cell (row 5, column 5) in the accent colour at the board's centre; an empty corner-box
    // cell in the plain cell colour; the page background outside the board.
    ExpectColor(PixelAt(shot, 270, 373), 79, 107, 237);
    ExpectColor(PixelAt(shot, 157, 151), 236, 240, 248);
    ExpectColor(PixelAt(shot, 4, 400), 243, 245, 250);
    SDL_FreeSurface(shot);
}

TEST_F(DemoScreenshotTest, BadOptionsFailWithoutAFile) {
    for (const char* args : {" --size 12", " --size 0x0", " --frames -1", " --scene nowhere", " --bogus"}) {
        const std::string command =
            binary.string() + args + " --screenshot " + output.string() + " 2>/dev/null";
        EXPECT_NE(std::system(command.c_str()), 0) << args;
        EXPECT_FALSE(std::filesystem::exists(output)) << args;
    }
}

}  // namespace
