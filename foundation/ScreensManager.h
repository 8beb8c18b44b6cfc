#pragma once
// The screen stack, reached through its scene singleton. This is the part the game rules use: opening
// a screen by its name and asking whether a screen is open.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace gridlark {

enum class E_ScreenName : int32_t {
    None = 0,
    GameOver = 12,
    WinStreakRevive = 98,
    WinStreakContinue = 98,
};

class ScreensManager final : public platform::Component {
public:
    // The manager of the running scene; null before it is created and after it is destroyed.
    static inline ScreensManager* Instance = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Opens the registered screen on top of the stack.
    void ShowScreen(E_ScreenName p_ScreenName) { _screensQueue.push_back(p_ScreenName); }
    bool IsScreenAtQueue(E_ScreenName p_ScreenName) const {
        return std::find(_screensQueue.begin(), _screensQueue.end(), p_ScreenName) != _screensQueue.end();
    }

private:
    std::vector<E_ScreenName> _screensQueue;
};

}  // namespace gridlark
