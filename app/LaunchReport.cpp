/*
 * Checks after a frame whether a launch milestone was reached and logs it with the time since the
 * report object was constructed. Two flags keep each line to a single appearance.
 */
#include "app/LaunchReport.h"

#include "foundation/E_SceneName.h"
#include "foundation/MasterCanvasManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

namespace gridlark {

bool DashboardTakesTaps(const platform::SceneManager& p_scenes) {
    const MasterCanvasManager* canvas = MasterCanvasManager::Instance;
    // The canvas pointer is tested before it is used, so a missing canvas counts as not taking
    // taps.
    return p_scenes.ActiveSceneName() == SceneNameText(E_SceneName::Scene_Dashboard) && canvas &&
           !canvas->IsInteractionBlocked();
}

long LaunchReport::SpentMs() const {
    const auto spent = std::chrono::steady_clock::now() - _start;
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
}

void LaunchReport::AfterFrame(platform::SceneManager& p_scenes, const platform::UiSystem& p_ui,
                              const platform::Renderer* p_renderer) {
    // An empty draw list means nothing was on the screen yet. Once the dashboard line is out,
    // later calls end here.
    if (_dashboardTold || !p_renderer || p_renderer->renderedFrames() == 0 ||
        p_ui.lastDrawList().commands.empty())
        return;
    if (!_firstFrameTold) {
        _firstFrameTold = true;
        platform::Log::Infof("[App] First frame presented after {} ms", SpentMs());
    }
    if (!DashboardTakesTaps(p_scenes)) return;
    _dashboardTold = true;
    platform::Log::Infof("[App] Dashboard interactive after {} ms", SpentMs());
}

}  // namespace gridlark
