#include "foundation/ScreensManager.h"

#include "platform/core/Log.h"

namespace gridlark {

void ScreensManager::ShowScreen(E_ScreenName p_screenName) {
    platform::Log::Infof("[ScreensManager] Show screen {}", static_cast<int32_t>(p_screenName));
    _stack.push_back(p_screenName);
}

void ScreensManager::CloseAllScreens() { _stack.clear(); }

void ScreensManager::ActivateGameLoadOverlay(bool p_state) { _overlayShown = p_state; }

}  // namespace gridlark
