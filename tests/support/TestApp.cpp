/*
 * Builds a headless engine and its UI on a manual clock and drives them frame by frame, so that a
 * test can act as a player would. The pointer helpers first run a frame if something waits to be
 * laid out, then send their events through the UI's event system and run frames, so the effects
 * are in place when they return. The random seed and the screen size are shared by the whole
 * process, and each new app sets them again.
 */
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

namespace gridlark::testing {

using namespace platform;

namespace {

constexpr uint64_t kRandomSeed = 20261226;

}  // namespace

TestApp::TestApp(Options options) : _options(options) {
    // Every run draws the same numbers (a new player's test groups, the levels picked), as the manual clock
    // gives every run the same times: a failure comes back when the test is run again.
    Random::Seed(kRandomSeed);
    // The engine takes ownership of the clock, so the raw pointer is taken before the move and is
    // good only while the engine lives.
    auto clock = std::make_unique<ManualClock>();
    _clock = clock.get();
    _engine = std::make_unique<Engine>(std::move(clock));
    _null = std::make_unique<NullRenderer>(options.width, options.height);
    if (options.offscreen) _offscreen = std::make_unique<OffscreenRenderer>(options.width, options.height);
    Screen::SetSize(options.width, options.height);
    Screen::ResetSafeArea();
    _ui = std::make_unique<UiSystem>(*_engine,
                                     _offscreen ? static_cast<Renderer*>(_offscreen.get()) : _null.get());
}

TestApp::~TestApp() {
    // The UI was built on the engine and goes first; the events are reset once both are gone.
    _ui.reset();
    _engine.reset();
    EventBase::ResetAll();
}

void TestApp::RunFrames(int count) { _engine->RunFrames(count); }

void TestApp::Resize(int width, int height) {
    EXPECT_FALSE(_offscreen) << "an offscreen app keeps its surface's size";
    _null->SetSize(width, height);
    _engine->MarkDirty();
}

void TestApp::Advance(double seconds) {
    const double step = _clock->FrameDuration();
    // Rounds up to whole frames, with at least one even for zero seconds. The tiny subtraction
    // absorbs rounding error: a quotient of 5.0000000001 gives 5 frames, while 5.2 gives 6.
    const int frames = std::max(1, static_cast<int>(std::ceil(seconds / step - 1e-9)));
    RunFrames(frames);
}

Vector2 TestApp::ScreenCenterOf(const GameObject* object) const { return Canvas::ScreenCenterOf(*object); }

bool TestApp::Click(GameObject* object) {
    if (_engine->IsDirty()) RunFrames(1);  // lay out what was just built
    const Vector2 p = ScreenCenterOf(object);
    // True means only that the tap was sent: an object covering this one may still receive it.
    if (p.x < 0 || p.y < 0 || p.x > float(Screen::width()) || p.y > float(Screen::height())) return false;
    TapAt(p.x, p.y);
    return true;
}

void TestApp::TapAt(float x, float y) {
    if (_engine->IsDirty()) RunFrames(1);
    events().PointerDown(0, {x, y});
    events().PointerUp(0, {x, y});
    RunFrames(1);
}

void TestApp::Drag(Vector2 from, Vector2 to, int steps) {
    if (_engine->IsDirty()) RunFrames(1);
    events().PointerDown(0, from);
    RunFrames(1);
    // With 8 steps the first move lands an eighth of the way along and the last exactly on the end
    // point.
    for (int i = 1; i <= steps; ++i) {
        events().PointerMove(0, Vector2::Lerp(from, to, float(i) / float(steps)));
        RunFrames(1);
    }
    events().PointerUp(0, to);
    RunFrames(1);
}

void TestApp::PressBack() {
    events().PressBack();
    RunFrames(1);
}

void TestApp::Pause() { _engine->SetApplicationPaused(true); }
void TestApp::Resume() { _engine->SetApplicationPaused(false); }

bool TestApp::Screenshot(const std::string& path) {
    std::unique_ptr<OffscreenRenderer> temporary;
    OffscreenRenderer* target = _offscreen.get();
    // The null renderer is put back before the temporary one is destroyed on return, so the UI is
    // not left pointing at it.
    if (!target) {
        temporary = std::make_unique<OffscreenRenderer>(_options.width, _options.height);
        target = temporary.get();
        _ui->SetRenderer(target);
    }
    _engine->MarkDirty();
    RunFrames(1);
    const bool ok = target->SavePng(path);
    if (temporary) _ui->SetRenderer(_null.get());
    return ok;
}

}  // namespace gridlark::testing
