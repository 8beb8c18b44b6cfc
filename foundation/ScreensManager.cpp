#include "foundation/ScreensManager.h"

#include <algorithm>

#include "foundation/ScreenBase.h"
#include "menus/MainUIGroupsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

namespace gridlark {
namespace {

constexpr double kBackKeyBlock = 0.5;

void ChangeMode(E_UIGroupMode p_mode) {
    if (MainUIGroupsManager::Instance) MainUIGroupsManager::Instance->ChangeGroupMode(p_mode);
}

double Now() { return platform::Engine::Current().clock().unscaledTime(); }

}  // namespace

void ScreensManager::Awake() {
    Instance = this;
    if (platform::UiSystem* ui = platform::UiSystem::Current())
        _backKey = ui->events().OnBackKey.Subscribe([this] { BackKeyHandle(); });
}

void ScreensManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScreensManager::RegisterScreen(E_ScreenName p_name, ScreenBase* p_screen) {
    _screensDictionary[p_name] = p_screen;
    if (p_screen && p_screen->cachedScreenName == E_ScreenName::None) p_screen->cachedScreenName = p_name;
}

ScreenBase* ScreensManager::GetScreen(E_ScreenName p_name) const {
    auto it = _screensDictionary.find(p_name);
    return it == _screensDictionary.end() ? nullptr : it->second;
}

E_ScreenName ScreensManager::NameOf(const ScreenBase* p_screen) const {
    return p_screen ? p_screen->cachedScreenName : E_ScreenName::None;
}

void ScreensManager::ShowScreen(E_ScreenName p_screenName) {
    platform::Log::Infof("[ScreensManager] Show screen {}", static_cast<int32_t>(p_screenName));
    ScreenBase* screen = GetScreen(p_screenName);
    _stack.push_back(p_screenName);
    _queuedScreensList.push_back(screen);
    if (!screen) return;  // a name whose screen this scene does not build: only recorded
    _currentScreen = screen;
    screen->ShowScreen(true);
    if (screen->screenType != E_ScreenType::Full) return;
    ChangeMode(E_UIGroupMode::Other);
    if (_queuedScreensList.size() > 1) {
        ScreenBase* beneath = _queuedScreensList[_queuedScreensList.size() - 2];
        if (beneath && beneath != screen) beneath->ActivateScreen(false);
    }
}

void ScreensManager::CloseCurrentScreen() {
    if (_stack.empty()) return;
    _backBlockedUntil = Now() + kBackKeyBlock;
    ScreenBase* top = _queuedScreensList.back();
    if (top) top->ShowScreen(false);
    _stack.pop_back();
    _queuedScreensList.pop_back();
    if (_stack.empty()) return ChangeMode(E_UIGroupMode::Dashboard);
    ScreenBase* current = _queuedScreensList.back();
    if (!current) return;
    _currentScreen = current;
    if (current->screenType == E_ScreenType::Full) ChangeMode(E_UIGroupMode::Other);
    if (!current->IsScreenOpen()) {
        if (current->cachedScreenName == E_ScreenName::Game) ChangeMode(E_UIGroupMode::Game);
        current->ActivateScreen(true);
    }
}

void ScreensManager::CloseAllScreens() {
    for (ScreenBase* screen : _queuedScreensList)
        if (screen) screen->ShowScreen(false);
    _stack.clear();
    _queuedScreensList.clear();
}

void ScreensManager::CloseQueuedScreens(int p_screensAmount) {
    const int count = std::min(std::max(p_screensAmount, 0), static_cast<int>(_stack.size()));
    for (int i = 0; i < count; ++i) CloseCurrentScreen();
}

void ScreensManager::ActivateGameLoadOverlay(bool p_state) { _overlayShown = p_state; }

bool ScreensManager::IsPlayerAtScreen(E_ScreenName p_ScreenName) const {
    return !_stack.empty() && _currentScreen && _currentScreen->cachedScreenName == p_ScreenName;
}

bool ScreensManager::IsScreenAtQueue(E_ScreenName p_ScreenName) const {
    for (size_t i = 0; i < _stack.size(); ++i) {
        const E_ScreenName name = _queuedScreensList[i] ? NameOf(_queuedScreensList[i]) : _stack[i];
        if (name == p_ScreenName) return true;
    }
    return false;
}

void ScreensManager::BackKeyHandle() {
    if (Now() < _backBlockedUntil || _queuedScreensList.empty()) return;
    ScreenBase* top = _queuedScreensList.back();
    if (top && !top->CanBackButtonCloseScreen()) return;
    _backBlockedUntil = Now() + kBackKeyBlock;
    if (top && top->OnBackButtonClose) return top->OnBackButtonClose();
    CloseCurrentScreen();
}

}  // namespace gridlark
