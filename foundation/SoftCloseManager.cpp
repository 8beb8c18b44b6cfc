/*
 * Measures how long the app was in the background and acts on it. A pause stores the UTC time in
 * Prefs; a resume reads it back, works out the whole minutes and raises the events that depend on
 * them. After a long absence it covers the view with the load overlay, closes the screens, has the
 * running game ended and hands over to the dashboard a second later.
 */
#include "foundation/SoftCloseManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "foundation/DateTimeUtils.h"
#include "foundation/E_SceneName.h"
#include "foundation/ScreensManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace gridlark {

using platform::Prefs;
using platform::Wait;

void SoftCloseManager::Awake() {
    // A pause time left from an earlier run is never used.
    Prefs::DeleteKey(kSoftCloseTimerKey);
    Prefs::Save();
}

void SoftCloseManager::OnApplicationPause(bool p_paused) {
    platform::Scheduler::Current().Start(this, p_paused ? C_Paused() : C_Resumed());
}

platform::Routine SoftCloseManager::C_Paused() {
    Prefs::SetString(kSoftCloseTimerKey, DateTimeUtils::DateToString(platform::Time::UtcNow()));
    Prefs::Save();  // the app may be killed in the background
    OnBeforeSoftClose.Raise();
    co_return;
}

platform::Routine SoftCloseManager::C_Resumed() {
    co_await Wait::Frames(1);
    const platform::DateTime now = platform::Time::UtcNow();
    // Awake deletes the key, so a resume with no pause before it in this run falls back to now and
    // counts zero minutes.
    const std::string stored = Prefs::GetString(kSoftCloseTimerKey, DateTimeUtils::DateToString(now));
    if (auto parsed = DateTimeUtils::TryStringToDate(stored)) {
        _cachedDateTime = *parsed;
    } else {
        platform::Log::Errorf("[SoftClose] The stored pause time \"{}\" is no date; counting no time away",
                              stored);
        _cachedDateTime = now;
    }
    // Cut to whole minutes: 29.9 becomes 29 and stays under the limit of 30.
    const double minutes = std::trunc((now - _cachedDateTime).TotalMinutes());
    // Limited before the cast, because converting a double outside the int32_t range is undefined.
    // A clock set back gives a negative number, which never reaches the limit.
    _softCloseMinutes = static_cast<int32_t>(std::fmax(
        std::fmin(minutes, std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::min()));
    OnTimeAwayMeasured.Raise();
    OnAfterSoftClose.Raise();

    const std::string& scene = platform::SceneManager::Current().ActiveSceneName();
    // In these scenes the time away is still measured and announced; only the return to the
    // dashboard is skipped.
    if (scene == SceneNameText(E_SceneName::Scene_Loading) || scene == SceneNameText(E_SceneName::Scene_Init))
        co_return;
    if (_softCloseMinutes >= kReturnToDashboardMinutes) co_await C_ReturnToDashboard();
}

platform::Routine SoftCloseManager::C_ReturnToDashboard() {
    if (ScreensManager* screens = ScreensManager::Instance) {
        // The overlay is not on the stack, so CloseAllScreens leaves it up while the screens close
        // behind it.
        screens->ActivateGameLoadOverlay(true);
        screens->CloseAllScreens();
    }
    OnLeavingGameForDashboard.Raise();
    co_await Wait::Seconds(1);
    // Instance is read again because the manager may have been destroyed during the wait.
    if (ScreensManager* screens = ScreensManager::Instance) screens->ActivateGameLoadOverlay(false);
    if (ScreensManager* screens = ScreensManager::Instance) screens->SetGroupMode(E_UIGroupMode::Dashboard);
    OnBackAtDashboard.Raise();
}

}  // namespace gridlark
