/*
 * Resets the tutorial's progress fields; the other methods here only log a one-time warning and
 * change nothing.
 */
#include "menus/TutorialSO.h"

#include "platform/core/Log.h"

namespace gridlark {

// OnEnable runs this too, so enabling the asset starts it at step 0 with the lightning mode
// tutorial unseen.
void TutorialSO::ResetData() {
    currentTutorialStep = 0;
    _lightningModeTutoShown = false;
}

void TutorialSO::IfTutorialCanProgress() {
    platform::Log::WarningOnce(
        "[Tutorial] The tutorial steps are not built yet; a won game does not move the tutorial on");
}

void TutorialSO::BombsIntroduced() {
    platform::Log::WarningOnce(
        "[Tutorial] The tutorial introductions are not built yet; the bombs introduction is not recorded");
}

void TutorialSO::CheckTutorialAvailable() {
    platform::Log::WarningOnce("[Tutorial] The tutorial introductions are not built yet; none is opened");
}

}  // namespace gridlark
