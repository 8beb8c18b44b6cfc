#pragma once
// The dialog the game shows when the server says the account is now played on another device. On
// opening, this device leaves its platform sign-in, forgets the account and registers a new one; the
// player may keep playing with it (a restart) or sign in again, which recovers the account linked with
// that sign-in. It is shown directly, above every screen, and opens at most once at a time.
#include "foundation/ScreenBase.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"

namespace gridlark {

class LoggedSomewhereElseDialogController final : public ScreenBase {
  public:
    // Set in the scene.
    platform::GameObject* googleAuthButtonObject = nullptr;
    platform::GameObject* appleAuthButtonObject = nullptr;

    void Awake() override;
    void Start() override;
    void ShowScreen(bool p_Open) override;

    void AuthGoogleButton();
    void AuthAppleButton();
    void CreateNewAccountButton();

  private:
    platform::Routine C_NewAccount();

    platform::RoutineHandle _newAccountHandle;
};

LoggedSomewhereElseDialogController* BuildLoggedSomewhereElseDialog(platform::GameObject* p_parent);

}  // namespace gridlark
