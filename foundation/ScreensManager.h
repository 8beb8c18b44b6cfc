#pragma once
// The screen stack: every screen registered under its name, one stack of the open screens (the last
// the top), the group mode of the main UI around them, and the back key acting on the top screen.
#include <map>
#include <vector>

#include "foundation/E_ScreenName.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace gridlark {

class ScreenBase;
class GameScreenController;

class ScreensManager final : public platform::Component {
public:
    // The manager of the running scene; null before it is created and after it is destroyed.
    static inline ScreensManager* Instance = nullptr;

    GameScreenController* gameScreen = nullptr;
    ScreenBase* gameOverScreen = nullptr;

    void RegisterScreen(E_ScreenName p_name, ScreenBase* p_screen);
    ScreenBase* GetScreen(E_ScreenName p_name) const;

    void ShowScreen(E_ScreenName p_screenName);
    void CloseCurrentScreen();
    void CloseAllScreens();
    void CloseQueuedScreens(int p_screensAmount);
    void ActivateGameLoadOverlay(bool p_state);

    bool IsPlayerAtScreen(E_ScreenName p_ScreenName) const;
    bool IsScreenAtQueue(E_ScreenName p_ScreenName) const;
    bool AreAllScreensClosed() const { return _stack.empty(); }
    ScreenBase* CurrentScreen() const { return _currentScreen; }
    // The names of the open screens, bottom first.
    const std::vector<E_ScreenName>& OpenScreens() const { return _stack; }
    bool IsGameLoadOverlayShown() const { return _overlayShown; }

    void Awake() override;
    void OnDestroy() override;

private:
    void BackKeyHandle();
    E_ScreenName NameOf(const ScreenBase* p_screen) const;

    std::map<E_ScreenName, ScreenBase*> _screensDictionary;
    std::vector<E_ScreenName> _stack;
    std::vector<ScreenBase*> _queuedScreensList;  // null for a name without a registered screen
    ScreenBase* _currentScreen = nullptr;
    bool _overlayShown = false;
    double _backBlockedUntil = 0;
    platform::Subscription _backKey;
};

}  // namespace gridlark
