#pragma once
// Soft close is the game's word for the app going to the background. The manager notes when that
// happened, tells the interested parts before the pause and after the return, and after 30 minutes or
// more away brings the game back to the dashboard as if it had just started.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace gridlark {

class SoftCloseManager final : public platform::Component {
  public:
    static constexpr const char* kSoftCloseTimerKey = "SoftCloseTimer";
    static constexpr int32_t kReturnToDashboardMinutes = 30;

    // Raised when the app is paused, after the pause time is stored.
    static inline platform::Event<> OnBeforeSoftClose;
    // Raised one frame after the app resumes, after SoftCloseMinutes is set.
    static inline platform::Event<> OnAfterSoftClose;

    // Whole minutes between the last pause and this resume.
    static int32_t SoftCloseMinutes() { return _softCloseMinutes; }

    bool useEditorSoftClose = false;  // kept for the scene; the game does not read it

    // Wired by the game's composition: the time away measured (before OnAfterSoftClose), the running
    // game to end as the return to the dashboard starts, and the dashboard to start again at its end.
    platform::Event<> OnTimeAwayMeasured;
    platform::Event<> OnLeavingGameForDashboard;
    platform::Event<> OnBackAtDashboard;

    void Awake() override;
    void OnApplicationPause(bool p_paused) override;

  private:
    platform::Routine C_Paused();
    platform::Routine C_Resumed();
    platform::Routine C_ReturnToDashboard();

    static inline int32_t _softCloseMinutes = 0;
    platform::DateTime _cachedDateTime;
};

}  // namespace gridlark
