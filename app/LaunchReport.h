#pragma once
// Tells once how long the launch took until a frame with something on it was presented (the loading
// screen), and once until the dashboard was presented taking taps. The benchmarks read both lines.
#include <chrono>

namespace gridlark::platform {
class Renderer;
class SceneManager;
class UiSystem;
}  // namespace gridlark::platform

namespace gridlark {

// Whether the dashboard is the scene and takes taps (nothing blocks its canvas).
bool DashboardTakesTaps(const platform::SceneManager& p_scenes);

class LaunchReport {
  public:
    // After every frame.
    void AfterFrame(platform::SceneManager& p_scenes, const platform::UiSystem& p_ui,
                    const platform::Renderer* p_renderer);

  private:
    long SpentMs() const;

    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
    bool _firstFrameTold = false;
    bool _dashboardTold = false;
};

}  // namespace gridlark
