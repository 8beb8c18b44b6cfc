#include "menus/TutorialSO.h"

namespace gridlark {

void TutorialSO::ResetData() {
    currentTutorialStep = 0;
    _lightningModeTutoShown = false;
}

}  // namespace gridlark
