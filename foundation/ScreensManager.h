#pragma once
// The screen stack: every screen is known under its E_ScreenName (built from the ScreenCatalog),
// opened on top of one stack and closed from the top. Opening a full screen hides the screen directly
// beneath it and sets the main UI's mode to Other; an overlay leaves both alone. Closing shows the
// screen beneath again as it was left and sets the mode the new top needs. The game-load overlay is
// shown outside the stack.
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "foundation/E_ScreenName.h"
#include "foundation/MainUIGroups.h"
#include "foundation/ScreenBase.h"
#include "platform/core/Component.h"

namespace gridlark {

class LoadOverlayScreenController;

class ScreensManager final : public platform::Component {
  public:
    static inline ScreensManager* Instance = nullptr;
    // Where "ScreenOpen" and the opened screen's name go (the crash reporter sets it).
    static inline std::function<void(std::string_view p_key, std::string_view p_value)> SetCustomKey;

    // Set with the scene: the parent of the screens (this object when null) and the loading overlay
    // (built under the parent when null).
    platform::GameObject* screensRoot = nullptr;
    LoadOverlayScreenController* GameLoadOverlay = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void ShowScreen(E_ScreenName p_ScreenName);
    void CloseCurrentScreen();
    void CloseAllScreens();
    void CloseQueuedScreens(int p_screensAmount);
    void HideQueuedScreens();

    bool IsPlayerAtScreen(E_ScreenName p_name) const;
    bool IsScreenAtQueue(E_ScreenName p_name) const;
    bool AreAllScreensClosed() const { return _queuedScreensList.empty(); }
    // The screen most recently opened or shown again; still the last one closed once the stack is empty.
    ScreenBase* CurrentScreen() const { return _currentScreen; }
    const std::vector<ScreenBase*>& QueuedScreens() const { return _queuedScreensList; }
    // The cached names of the stacked screens, bottom first.
    std::vector<E_ScreenName> OpenScreens() const;

    void ActivateGameLoadOverlay(bool p_State);
    bool IsGameLoadOverlayShown() const;

    // The screen registered under a name, built on first use; null for a name without a screen.
    ScreenBase* GetScreen(E_ScreenName p_name);
    template <class T>
    T* GetScreen(E_ScreenName p_name) {
        return dynamic_cast<T*>(GetScreen(p_name));
    }
    // A screen built elsewhere, registered under a name (replaces the catalog's entry for this manager).
    void RegisterScreen(E_ScreenName p_name, ScreenBase* p_screen);

    // The shell's main UI around the screens, set by the shell when it builds it; null without one.
    MainUIGroups* MainUi() const { return _mainUi; }
    void SetMainUi(MainUIGroups* p_mainUi) { _mainUi = p_mainUi; }
    // Sets the main UI's group mode, where there is a main UI.
    void SetGroupMode(E_UIGroupMode p_mode);

    // Draw order: a screen pushed on the stack draws above the screens below it, two orders apart, so that
    // the main UI's bars fit between a screen and the one above it.
    static constexpr int kScreenSortingBase = 100;

  private:
    ScreenBase* Build(E_ScreenName p_name);
    platform::GameObject* Root();
    void RaiseToTop(ScreenBase& p_screen);
    // The bars draw just above the topmost screen that shows them (a full screen, which the bottom menu
    // leads between, or the game screen, whose top bar holds its back and pause buttons) and below
    // everything opened over it, so that a pop-up's dimming covers them too.
    void PlaceMainUI();

    std::vector<ScreenBase*> _queuedScreensList;
    std::map<E_ScreenName, ScreenBase*> _screensDictionary;
    ScreenBase* _currentScreen = nullptr;
    MainUIGroups* _mainUi = nullptr;
};

// The screen layer of the interface under the master canvas: a "Screens" object holding the manager and
// every screen, and the back-key manager.
ScreensManager* BuildScreenLayer(platform::GameObject* p_masterCanvas);

}  // namespace gridlark
