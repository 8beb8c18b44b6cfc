#pragma once
// A headless engine for tests: manual clock, the UI with a null (or offscreen) renderer, and input
// helpers that go through the event system as real taps would (so hidden or covered objects are not hit).
#include <memory>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace gridlark::testing {

class TestApp {
  public:
    struct Options {
        bool offscreen = false;  // draw real pixels (for screenshots and pixel checks)
        int width = 1080;        // screen pixels
        int height = 1920;
    };
    TestApp() : TestApp(Options{}) {}
    explicit TestApp(Options options);
    ~TestApp();

    platform::Engine& engine() { return *_engine; }
    platform::ManualClock& clock() { return *_clock; }
    platform::UiSystem& ui() { return *_ui; }
    platform::EventSystem& events() { return _ui->events(); }
    platform::OffscreenRenderer* offscreen() { return _offscreen.get(); }
    platform::NullRenderer& nullRenderer() { return *_null; }

    void RunFrames(int count = 1);
    // Runs frames of the clock's frame length until at least `seconds` have passed.
    void Advance(double seconds);
    // Presses and releases at the centre of the object's rectangle; false when the centre is off screen.
    bool Click(platform::GameObject* object);
    // Presses and releases at a screen pixel, then runs a frame.
    void TapAt(float x, float y);
    // Press, move in steps and release (a drag or a swipe).
    void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 8);
    void PressBack();
    // The window resized to width x height pixels from the next frame on (a null renderer's app).
    void Resize(int width, int height);
    void Pause();
    void Resume();
    // Draws the current frame off screen and writes a PNG.
    bool Screenshot(const std::string& path);
    // The centre of an object's rectangle in screen pixels.
    platform::Vector2 ScreenCenterOf(const platform::GameObject* object) const;

  private:
    Options _options;
    platform::ManualClock* _clock;
    std::unique_ptr<platform::Engine> _engine;
    std::unique_ptr<platform::NullRenderer> _null;
    std::unique_ptr<platform::OffscreenRenderer> _offscreen;
    std::unique_ptr<platform::UiSystem> _ui;
};

}  // namespace gridlark::testing
