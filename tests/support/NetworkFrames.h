#pragma once
// Frames while the real network is polled, until a condition holds or a real-time limit passes. The
// frames take no game time: the network is much slower than frames, and no time-out may expire meanwhile.
#include <chrono>
#include <functional>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"

namespace gridlark::testing {

inline bool FramesUntil(platform::Engine& p_engine, platform::ManualClock& p_clock,
                        const std::function<bool()>& p_done, std::chrono::milliseconds p_limit) {
    const double frame = p_clock.FrameDuration();
    p_clock.SetFrameDuration(0);
    const auto deadline = std::chrono::steady_clock::now() + p_limit;
    bool done = p_done();
    while (!done && std::chrono::steady_clock::now() < deadline) {
        p_engine.Frame();
        done = p_done();
    }
    p_clock.SetFrameDuration(frame);
    return done;
}

}  // namespace gridlark::testing
